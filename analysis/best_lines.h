// analysis/best_lines.h: SBestLines, what the engine analysis window shows without the window:
// the best lines of the analysed position (updated in place by line index, or kept as a history
// of the search with one line), the best move of the last completed depth, the current move,
// node count, time and hash fill, and the line the user picks.
#pragma once

#include "analysis/engine_reports.h"
#include "analysis/position_mailbox.h"
#include "game/board_codes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// One line of the best-lines list: its three cells, its UCI moves and the position it is about.
struct SUCISequence {
    std::string depth;
    std::string score;
    std::string san;            ///< the moves in short algebraic notation, each with a blank
    std::string uci;            ///< the same moves as UCI words, each with a blank
    SPositionIdentity analysed; ///< serial, node and hash of the analysed position
    std::string fen;            ///< the analysed position's FEN

    /// Whether the list shows the same cells for both.
    bool SameCells(const SUCISequence& other) const {
        return depth == other.depth && score == other.score && san == other.san;
    }
};

/// The analysed position as the window knows it.
struct SAnalysedPosition {
    SPositionIdentity identity;
    std::string fen;
    Board board{};
    int side = kWhite;     ///< to move: 1 Black, 2 White
    std::string moveLabel; ///< the numbered move that led there (following only), else empty
};

/// The texts of the window's labels and best-line box.
struct SEngineTexts {
    std::string bestLabel = "Best Move";
    std::string bestLine;
    std::string current = "Current Analysis";
    std::string nodes;
    std::string time;
    std::string hash;
    std::string moveLabel;
};

/// The position the main window shows, as the analysis window takes it.
struct SEngineShown {
    SFollowedPosition followed; ///< what the engine thread is handed
    Board board{};              ///< the position's board
    int side = kWhite;          ///< to move: 1 Black, 2 White
    std::string moveLabel;      ///< the numbered move that led there; empty at the root
};

class SBestLines {
  public:
    /// multiPvWanted: the number of lines asked of the engine (1: one line, kept as a history);
    /// held to 1..32. pieceInitials: the user's letters for king, queen, rook, bishop, knight.
    SBestLines(int multiPvWanted, std::string pieceInitials);

    int MultiPvWanted() const { return wanted_; }

    /// A new analysed position: the maxima, the line-index flag, the stored best line, every
    /// text and every row are cleared; the move label is the position's.
    void NewState(const SAnalysedPosition& position);
    /// The engine cannot analyse the position (kind kCopyBadFen, kCopyCheckmate or
    /// kCopyStalemate): the texts say so, and one row shows the FEN.
    void BadPosition(int kind, const std::string& fen);
    /// The engine analyses no more (it ended, or was given up): the texts are cleared and the
    /// rows show message, its lines that are not empty, each broken into rows for which
    /// fits holds (after a blank where one fits, else between characters; a row holds at least
    /// one character). Without fits, one row a line.
    void EngineMessage(std::string_view message,
                       const std::function<bool(std::string_view)>& fits = {});
    /// One "info" line about the analysed position; see the window's rules in the source.
    void InfoLine(std::string_view line);

    const std::vector<SUCISequence>& Rows() const { return rows_; }
    const SEngineTexts& Texts() const { return texts_; }
    const SAnalysedPosition& Position() const { return position_; }

    /// The line of row, when the row holds moves.
    std::optional<SUCISequence> Pick(std::size_t row) const;

  private:
    void TakeBest(const SUCISequence& line);

    int wanted_;
    std::string initials_;
    SAnalysedPosition position_;
    SEngineTexts texts_;
    std::vector<SUCISequence> rows_;
    std::int64_t maxTimeSeconds_ = 0;
    std::int64_t maxNodes_ = 0;
    std::int64_t maxHash_ = 0;
    int maxDepth_ = 0;
    bool multipvSeen_ = false;
    std::string bestScore_;
    std::string bestLine_;
    std::string bestUci_;
};

} // namespace varnoth
