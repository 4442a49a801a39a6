// game/collection_reader.cpp: CollectionReader.
#include "game/collection_reader.h"

#include "game/ech_reader.h"
#include "game/loaded_collection.h"
#include "game/model_context.h"
#include "game/pgn_reader.h"

#include <utility>

namespace varnoth {

// Seeds line counting at the start of the text and records how many errors app.readErrors already
// holds, so that ErrorsSeen counts only problems reported after this point.
CollectionReader::CollectionReader(ModelContext& app, std::string_view text, int format,
                                   std::string fileName, PgnReaderSession& session)
    : app_(app), text_(text), format_(format), fileName_(std::move(fileName)), session_(session),
      lines_(text.data()), errorsBefore_(app.readErrors.Texts().size()) {}

bool CollectionReader::ErrorsSeen() const {
    // Problems arrive two ways: the PGN reader counts them in errorsSeen_, and any reader may add
    // texts to app.readErrors beyond the recorded baseline.
    return errorsSeen_ != 0 || app_.readErrors.Texts().size() != errorsBefore_;
}

void CollectionReader::GoOnFrom(std::size_t cursor, int gamesBefore) {
    cursor_ = cursor;
    count_ = gamesBefore;
}

void CollectionReader::CountLinesFrom(std::size_t cursor) {
    if (cursor <= text_.size())
        lines_.Seed(text_.data() + cursor, 1);
}

void CollectionReader::ForgetErrors() {
    errorsSeen_ = 0;
    // Moves the baseline to the current error count, so errors already listed no longer count as
    // seen.
    errorsBefore_ = app_.readErrors.Texts().size();
}

void CollectionReader::SkipBlanks() {
    while (cursor_ < text_.size() && (text_[cursor_] == ' ' || text_[cursor_] == '\t' ||
                                      text_[cursor_] == '\r' || text_[cursor_] == '\n'))
        ++cursor_;
}

std::unique_ptr<SGridFrame> CollectionReader::Next(bool full) {
    SkipBlanks();
    const std::size_t start = cursor_;
    // Cleared first, so only NextEch can set it for this game.
    lastSelected_ = false;
    std::unique_ptr<SGridFrame> game;
    if (format_ == kFormatPgn)
        game = NextPgn(full);
    else if (format_ == kFormatEch)
        game = NextEch(full);
    // A reader that did not move on would be asked for the same game forever.
    if (!game || cursor_ <= start) {
        // Every later call then starts at the end of the text.
        cursor_ = text_.size();
        return nullptr;
    }
    game->textOffset = static_cast<std::uint32_t>(start);
    // The length runs up to the cursor, so it includes the blanks after the game, which the next
    // call skips: start 10 and cursor 50 give length 40.
    game->textLength = static_cast<std::uint32_t>(cursor_ - start);
    game->SetChangeFlags(kTextCurrent);
    return game;
}

std::unique_ptr<SGridFrame> CollectionReader::NextPgn(bool full) {
    // The reader is called at the end of the text too: that call reports text hidden behind an
    // end mark.
    auto game = std::make_unique<SGridFrame>(app_);
    // The board is reset per game, so LastBoard reflects only this game.
    board_ = app_.startBoard;
    // The PGN reader moves cursor_ and count_ and adds to errorsSeen_ through these pointers; for
    // ECH, count_ is raised in NextEch instead.
    if (!Do_FilePGN(*game, board_, full ? kPgnFullRead : kPgnScan, &changed_, fileName_, text_,
                    &cursor_, &count_, &errorsSeen_, session_))
        return nullptr;
    return game;
}

std::unique_ptr<SGridFrame> CollectionReader::NextEch(bool full) {
    if (cursor_ >= text_.size())
        return nullptr;
    auto game = std::make_unique<SGridFrame>(app_);
    board_ = app_.startBoard;
    SGridFrame* selected = nullptr;
    if (!Do_FileSGF(*game, board_, full ? kEchFullRead : kEchScan, &changed_, text_, &cursor_,
                    fileName_.empty() ? nullptr : &fileName_, count_ + 1, &selected, &lines_))
        return nullptr;
    // selected_ is kept across games, so a later marked game replaces an earlier one.
    if (selected != nullptr) {
        selected_ = selected;
        lastSelected_ = true;
    }
    ++count_;
    return game;
}

} // namespace varnoth
