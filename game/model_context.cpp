// game/model_context.cpp: ModelContext construction.
#include "game/model_context.h"

#include "game/fen.h"

namespace varnoth {

ModelContext::ModelContext(UiServices& uiServices)
    : ui(uiServices), startBoard{}, pools(uiServices) {
    FENToBoard(kStandardStartPlacement, startBoard);
}

} // namespace varnoth
