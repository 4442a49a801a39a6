// game/model_context.cpp: ModelContext construction and destruction.
#include "game/model_context.h"

#include "game/fen.h"
#include "game/game_record.h"

namespace varnoth {

ModelContext::ModelContext(UiServices& uiServices)
    : ui(uiServices), startBoard{}, pools(uiServices) {
    FENToBoard(kStandardStartPlacement, startBoard);
}

// Out of line: the line index deletes its records, whose type the header only names.
ModelContext::~ModelContext() = default;

} // namespace varnoth
