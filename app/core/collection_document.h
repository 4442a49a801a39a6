// app/core/collection_document.h: CollectionDocument, the main window's open collection: its
// games, the file they came from, whether they hold unsaved changes and the position shown at
// the current game's current node; reading a file as the collection and writing the collection
// out answer what happened, and the file commands turn the answers into messages.
#pragma once

#include "game/board_codes.h"
#include "game/collection_io.h"
#include "game/loaded_collection.h"
#include "support/file_queries.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace varnoth {

class ByteSink;
class ModelContext;

class CollectionDocument {
  public:
    /// A collection of one new game, which is current: no file, nothing changed, the standard
    /// start position with White to move.
    explicit CollectionDocument(ModelContext& model);
    ~CollectionDocument();
    CollectionDocument(const CollectionDocument&) = delete;
    CollectionDocument& operator=(const CollectionDocument&) = delete;

    ModelContext& Model() const { return model_; }
    /// The games; there is always at least one.
    LoadedCollection& Collection() const { return *games_; }

    /// The collection file; empty for none.
    const std::filesystem::path& Path() const { return path_; }
    /// Names the collection's file without reading or writing it (the start-up file, named
    /// before it is read); empty for none.
    void SetPath(const std::filesystem::path& path) { path_ = path; }

    /// Unsaved changes: the modified flag, or arrows changed in an ECH collection.
    bool HasUnsavedChanges() const;

    // Loading
    struct LoadResult {
        /// The number of games read (0 for a file without games); nothing when the file was
        /// not read, for the reason in failure.
        std::optional<int> games;
        CollectionFileFailure failure = CollectionFileFailure::None;
    };
    /// Reads the file at path beside the collection, which it then replaces; nothing of the
    /// collection changes when the file cannot be read (the failure reported itself) or is no
    /// collection. A file without games leaves one new game and no path; otherwise the game the
    /// ECH file named, else the first, is current and path is the collection's file. The flags
    /// are cleared, the model's comment and branch-end lists emptied, the reading errors left in
    /// the model for the caller to show.
    LoadResult Load(const std::filesystem::path& path);
    /// Takes games, which must be made with this document's model, as the collection in place
    /// of the one held, which goes with its games first; path, flags and position stay. For a
    /// collection that comes from no file; games must hold a game before it is shown.
    void Replace(std::unique_ptr<LoadedCollection> games);

    // Saving
    struct WriteRequest {
        int format = kFormatPgn;
        bool selectedOnly = false; ///< the selected games only (an export)
        bool longAlgebraic = false;
    };
    /// Writes the games to out as the program saves them: in the file's line ends, the ECH
    /// current-game mark on the current game. The model's reading errors are emptied first and
    /// hold those of the games read on the way. Nothing when out failed.
    std::optional<CollectionSaved> Write(ByteSink& out, const WriteRequest& request);
    /// The collection was just written whole to the file at path: its stamp is taken.
    void Written(const std::filesystem::path& path);
    /// The changes are saved: the flags are cleared.
    void ChangesSaved();
    /// The collection was just written whole to the file at path, which becomes its file.
    void SavedAs(const std::filesystem::path& path);
    /// Whether the collection's file is not as it was read or last written here: its stamp is
    /// known and the file now has another (another file put in its place, another size, or
    /// another time of its last change of contents or of any kind, a change of its permissions
    /// included). A file that has gone counts as unchanged.
    bool ChangedOnDisk() const;
    /// A save of the collection's file, found unchanged on disk, failed: the backup it made of
    /// the file (a hard link, taken away again) changed the file's time of last change of any
    /// kind and nothing else, so that time is taken as the file's own.
    void SaveFailed();

    bool modified = false;
    /// Arrows were drawn or removed; only an ECH file keeps them.
    bool arrowsChanged = false;
    Board board{};           ///< the position at the current node
    int sideToMove = kWhite; ///< 1 Black, 2 White
    /// The serial number of the game the last ECH file read named as current (0 for none).
    std::uint32_t fileCurrentSerial = 0;

  private:
    ModelContext& model_;
    std::unique_ptr<LoadedCollection> games_;
    std::filesystem::path path_;
    // The collection file as it was read or last written here.
    std::filesystem::path stampedPath_;
    std::optional<FileStamp> stamp_;
};

} // namespace varnoth
