// analysis/explorer_moves.h: the Explorer's continuations of a position: the text of a database
// move, the moves recorded from a position with the results after each, and the rows and caption
// the Explorer window shows for them.
#pragma once

#include "game/board_codes.h"
#include "game/opening_lookup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class EcoDatabase;
class SExplorerGames;

/// The text of a database move word on board (the position before the move), after which the move
/// has been played on board. King two files toward the h-file "O-O", toward the a-file "O-O-O";
/// otherwise the piece letter (initials: the letters of king, queen, rook, bishop and knight, in
/// that order; none for a pawn), from square, "-" for a quiet move or ":" when the to square is
/// occupied or a pawn changes file, to square, "+" when the word's check bit is set, and " ep" for
/// a pawn changing file onto an empty square. Castling also moves the rook; an en-passant capture
/// removes the pawn passed (on the to file, on the from rank).
std::string ExplorerMoveText(std::uint16_t word, Board& board, std::string_view initials);

/// One continuation: the move and the games of the position after it.
struct SExplorerMove {
    std::uint32_t total = 0; ///< whiteWins + blackWins + draws
    std::uint32_t whiteWins = 0;
    std::uint32_t blackWins = 0;
    std::uint32_t draws = 0;
    int from = 0; ///< 0 = a8 ... 63 = h1
    int to = 0;
    std::string text; ///< as ExplorerMoveText gives it
    /// The opening the move leads into (code and name, copied from the opening table).
    std::optional<std::string> openingCode;
    std::optional<std::string> openingName;
};

/// The opening of a position by the opening table's position index, checked against the position
/// the line really reaches (so that a key shared by two positions names no wrong opening).
std::optional<OpeningLine> ExplorerOpening(const EcoDatabase& eco, const Board& board,
                                           bool blackToMove);

/// The continuations of the position on board (blackToMove: Black is to move). Each move word
/// the database records for the position is played on a copy of the board; the counts are those
/// of the position after it (zeros when the database has none), the opening that of that position.
/// The list is in falling order of totals, equal totals in database order. eco may be null (no
/// openings).
std::vector<SExplorerMove> BuildContinuations(const Board& board, bool blackToMove,
                                              const SExplorerGames& games, const EcoDatabase* eco,
                                              std::string_view initials);

/// A whole percentage of n among total: (n x 200 + total) / (total x 2), in unsigned arithmetic.
/// total must not be 0.
std::uint32_t ExplorerPercent(std::uint32_t n, std::uint32_t total);

/// The cells of one row: Move, Games, White%, Draw%, Black%, Opening.
using ExplorerRow = std::array<std::string, 6>;

/// The rows shown for the continuations of a position with board and side to move: only moves
/// whose from square holds a piece of the side to move, each put on top of the ones before (so
/// the list order shows reversed). The shares are empty when the total is 0; the opening is
/// "  <code>   <name>" or empty. Without any row, one row of "0" in the first five cells.
std::vector<ExplorerRow> ExplorerRows(const std::vector<SExplorerMove>& moves, const Board& board,
                                      bool blackToMove);

/// The window caption for the shown position's opening: " <code> <name>", or empty.
std::string ExplorerCaption(const std::optional<OpeningLine>& opening);

} // namespace varnoth
