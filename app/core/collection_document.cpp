// app/core/collection_document.cpp: CollectionDocument.
#include "app/core/collection_document.h"

#include "app/core/close_questions.h"
#include "game/game_record.h"
#include "game/model_context.h"

namespace varnoth {

CollectionDocument::CollectionDocument(ModelContext& model)
    : board(model.startBoard), model_(model), games_(std::make_unique<LoadedCollection>(model)) {
    games_->format = kFormatEmpty;
    // The one new game is made current, so Collection() always has at least one game.
    games_->current = &games_->Append(std::make_unique<SGridFrame>(model));
}

CollectionDocument::~CollectionDocument() = default;

bool CollectionDocument::HasUnsavedChanges() const {
    return varnoth::HasUnsavedChanges(modified, arrowsChanged, games_->format);
}

CollectionDocument::LoadResult CollectionDocument::Load(const std::filesystem::path& path) {
    // The stamp is taken first: a change while the file is read makes it differ, never the
    // other way round.
    const std::optional<FileStamp> stamp = GetFileStamp(path);
    // The file is read into a separate collection, so a failure returns at 541 with the shown
    // games, path, flags and model lists untouched.
    auto fresh = std::make_unique<LoadedCollection>(model_);
    LoadResult result;
    result.games = LoadCollectionFromFile(*fresh, path, {}, &result.failure);
    if (!result.games) {
        return result;
    }
    model_.commentNodes.Clear();
    model_.branchEnds.Clear();
    fileCurrentSerial = 0;
    // A file without games gets one new game. Otherwise the game the ECH file named is current and
    // its serial is kept for Write, and with no such mark the first game is current.
    if (*result.games == 0)
        fresh->current = &fresh->Append(std::make_unique<SGridFrame>(model_));
    else if (fresh->current != nullptr)
        fileCurrentSerial = fresh->current->serial;
    else
        fresh->current = &(*fresh)[0];
    games_ = std::move(fresh); // the old collection and its games go here
    // Empty pools are freed only once the old collection's games have been destroyed by the move
    // above.
    model_.pools.FreeEmptyPools();
    games_->PackKeptText();

    // The stamp is kept even for a file without games, but with path_ cleared the stamped path
    // differs from it, so ChangedOnDisk and SaveFailed ignore it.
    stampedPath_ = path;
    stamp_ = stamp;
    if (*result.games > 0)
        path_ = path;
    else
        path_.clear();
    modified = false;
    arrowsChanged = false;
    return result;
}

void CollectionDocument::Replace(std::unique_ptr<LoadedCollection> games) {
    // The old collection and its games go before the new one is taken.
    games_.reset();
    games_ = std::move(games);
}

std::optional<CollectionSaved> CollectionDocument::Write(ByteSink& out,
                                                         const WriteRequest& request) {
    // Emptied first, so after the write the list holds only errors from games read while writing.
    model_.readErrors.RemoveAll();
    // Unchanged games go from the kept text straight to out.
    return SaveCollection(*games_, out,
                          {.format = request.format,
                           .selectedOnly = request.selectedOnly,
                           .longAlgebraic = request.longAlgebraic,
                           .lineEndsOfFile = true,
                           .nameCurrentGame = true,
                           .fileCurrentSerial = fileCurrentSerial});
}

void CollectionDocument::Written(const std::filesystem::path& path) {
    stampedPath_ = path;
    stamp_ = GetFileStamp(path);
}

void CollectionDocument::ChangesSaved() {
    modified = false;
    arrowsChanged = false;
}

void CollectionDocument::SavedAs(const std::filesystem::path& path) {
    // The stamp is taken first, then the path set, so stampedPath_ equals path_ and ChangedOnDisk
    // checks the new file.
    Written(path);
    path_ = path;
    ChangesSaved();
}

bool CollectionDocument::ChangedOnDisk() const {
    // No stamp, or a stamp taken of another file than the collection's, gives false; so does a
    // file that can no longer be stamped.
    if (!stamp_ || stampedPath_ != path_)
        return false;
    const std::optional<FileStamp> now = GetFileStamp(path_);
    return now && *now != *stamp_;
}

void CollectionDocument::SaveFailed() {
    if (!stamp_ || stampedPath_ != path_)
        return;
    const std::optional<FileStamp> now = GetFileStamp(path_);
    // The new stamp is taken only when it differs from the old one in the change time alone; any
    // other difference keeps the old stamp, so ChangedOnDisk still reports it.
    if (now && stamp_->SameButChangeTime(*now))
        stamp_ = now;
}

} // namespace varnoth
