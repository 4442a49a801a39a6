// game/collection_reader.h: CollectionReader, which reads the games of a collection text one by
// one as loading a file does, with either game reader, recording each game's place in the text.
#pragma once

#include "game/board_codes.h"
#include "game/game_record.h"
#include "game/pgn_reader_session.h"
#include "support/line_count.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnoth {

class CollectionReader {
  public:
    /// Reads text (the whole collection text, which must outlive the reader) in format
    /// (kFormatPgn or kFormatEch; kFormatEmpty reads nothing). fileName ("" for none) names the
    /// file in error messages. session carries what the PGN reader knows of text from game to
    /// game; a collection hands in its own, so that its later re-reads go on from the load.
    CollectionReader(ModelContext& app, std::string_view text, int format, std::string fileName,
                     PgnReaderSession& session);

    /// Goes on from cursor as if gamesBefore games had been read: the next game read is number
    /// gamesBefore + 1. What was counted so far (line numbers, problems seen, the selected game)
    /// stays.
    void GoOnFrom(std::size_t cursor, int gamesBefore);
    /// Counts line numbers from cursor on as if the text began there, so that reading never looks
    /// at the text before it: for a reader whose problems are never shown.
    void CountLinesFrom(std::size_t cursor);
    /// Counts no problem as seen so far (ErrorsSeen is false until the next one).
    void ForgetErrors();

    /// The next game of the text, read in full (full) or scanned (header and extent only; an ECH
    /// game that carries the selected mark is still read in full), or null when no game follows.
    /// Blanks, tabs and line ends before a game are not part of it. The game's textOffset and
    /// textLength give its place in the text (up to where the next game begins) and its change
    /// flags are kTextCurrent. Problems go to app.readErrors.
    std::unique_ptr<SGridFrame> Next(bool full);

    /// The number of games read so far.
    int Count() const { return count_; }
    /// True when a problem was reported since the reader was made.
    bool ErrorsSeen() const;
    /// The ECH game that carries the selected mark, among those read; null when there is none.
    SGridFrame* Selected() const { return selected_; }
    /// True when the last game Next gave carries the selected mark.
    bool LastSelected() const { return lastSelected_; }
    /// Where reading goes on: after the last game read (blanks after it not skipped yet).
    std::size_t Cursor() const { return cursor_; }
    /// The work board after the last game read: the position at its current node.
    const Board& LastBoard() const { return board_; }

  private:
    std::unique_ptr<SGridFrame> NextPgn(bool full);
    std::unique_ptr<SGridFrame> NextEch(bool full);
    void SkipBlanks();

    ModelContext& app_;
    std::string_view text_;
    int format_;
    std::string fileName_;
    PgnReaderSession& session_;
    LineCounter lines_;
    Board board_{};
    std::size_t cursor_ = 0;
    int count_ = 0;
    int errorsSeen_ = 0;
    std::size_t errorsBefore_;
    std::int16_t changed_ = 0;
    SGridFrame* selected_ = nullptr;
    bool lastSelected_ = false;
};

} // namespace varnoth
