// app/core/collection_document.cpp: CollectionDocument.
#include "app/core/collection_document.h"

#include "app/core/close_questions.h"
#include "game/game_record.h"
#include "game/model_context.h"

namespace varnoth {

CollectionDocument::CollectionDocument(ModelContext& model)
    : collection(std::make_unique<LoadedCollection>(model)), board(model.startBoard) {
    collection->format = kFormatEmpty;
    collection->current = &collection->Append(std::make_unique<SGridFrame>(model));
}

CollectionDocument::~CollectionDocument() = default;

bool CollectionDocument::HasUnsavedChanges() const {
    return varnoth::HasUnsavedChanges(modified, arrowsChanged, collection->format);
}

} // namespace varnoth
