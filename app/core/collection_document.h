// app/core/collection_document.h: CollectionDocument, the main window's open collection: its
// games, the file they came from, whether they hold unsaved changes, and the position shown at
// the current game's current node.
#pragma once

#include "game/board_codes.h"
#include "game/loaded_collection.h"

#include <filesystem>
#include <memory>

namespace varnoth {

class ModelContext;

class CollectionDocument {
  public:
    /// A collection of one new game, which is current: no file, nothing changed, the standard
    /// start position with White to move.
    explicit CollectionDocument(ModelContext& model);
    ~CollectionDocument();
    CollectionDocument(const CollectionDocument&) = delete;
    CollectionDocument& operator=(const CollectionDocument&) = delete;

    /// Unsaved changes: the modified flag, or arrows changed in an ECH collection.
    bool HasUnsavedChanges() const;

    std::unique_ptr<LoadedCollection> collection; ///< never empty
    std::filesystem::path path;                   ///< the collection file; empty for none
    bool modified = false;
    /// Arrows were drawn or removed; only an ECH file keeps them.
    bool arrowsChanged = false;
    Board board{};           ///< the position at the current node
    int sideToMove = kWhite; ///< 1 Black, 2 White
};

} // namespace varnoth
