// app/core/board_surround.cpp: MaterialBalance, the caption and the surround texts.
#include "app/core/board_surround.h"

#include "game/game_record.h"
#include "game/move_notation.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <algorithm>

namespace varnoth {

namespace {

// A header name as the caption and the surround show it, as screen text: an absent one as
// "(null)".
std::string ShownName(std::string_view name) {
    // Only reached through PlayerNames when at least one of the two names is present, so "(null)"
    // marks the single missing side, as in "(null) / Black".
    return name.empty() ? std::string("(null)") : TextAsUtf8(name);
}

// "White / Black" when the game names either, else empty. Each name is made screen text by
// itself, so that a name of UTF-8 beside one of Windows-1252 both read as they were meant.
std::string PlayerNames(const SGridFrame& game) {
    const std::string_view white = game.header[SSGFDetails::White];
    const std::string_view black = game.header[SSGFDetails::Black];
    if (white.empty() && black.empty())
        return {};
    return ShownName(white) + " / " + ShownName(black);
}

} // namespace

// For each kind the whole board is scanned, a White piece counting +1 and a Black one -1. For
// example, three White pawns against five Black pawns give -2, so "PP" goes to Black's string.
MaterialStrings MaterialBalance(const Board& board, std::string_view pieceLetters) {
    // Kinds in the order their letters are written, with their place in "KQRBNP".
    struct Kind {
        std::uint8_t bit;
        std::size_t letter;
    };
    constexpr std::array<Kind, 5> kKinds = {
        {{kQueen, 1}, {kRook, 2}, {kBishop, 3}, {kKnight, 4}, {kPawn, 5}}};
    // Only entries 1 to 5 of the normalised letters are read, so the king's letter at entry 0 is
    // never used.
    const std::string letters = NormalisePieceInitials(pieceLetters);
    MaterialStrings out;
    for (const Kind& kind : kKinds) {
        int balance = 0;
        for (const std::uint8_t square : board) {
            // The colour bits are masked off first, so a White and a Black piece of the same kind
            // both match kind.bit.
            if ((square & kKindBits) != kind.bit)
                continue;
            // A square with neither colour bit adds 0, so only coloured pieces move the balance.
            balance += (square & kWhite) != 0 ? 1 : (square & kBlack) != 0 ? -1 : 0;
        }
        // A balance of 0 also selects Black's string, but appends zero letters, so an even kind
        // shows nowhere.
        std::string& side = balance > 0 ? out.white : out.black;
        side.append(static_cast<std::size_t>(std::abs(balance)), letters[kind.letter]);
    }
    return out;
}

std::string ShownFileName(const std::filesystem::path& path) {
    // filename() keeps only the last component; an empty path gives an empty string rather than
    // calling it.
    return path.empty() ? std::string() : path.filename().string();
}

std::string CaptionText(const std::filesystem::path& path, int place, int count,
                        const SGridFrame* game) {
    std::string caption = TextAsUtf8(ShownFileName(path));
    // A single game adds no counter; place 3 of 12 adds "  [3/12]".
    if (count > 1)
        caption += strformat("  [%d/%d]", place, count);
    if (game != nullptr) {
        const std::string names = PlayerNames(*game);
        if (!names.empty())
            caption += "  " + names;
    }
    return caption;
}

std::string SideToMoveText(int sideToMove) {
    // Any value other than kBlack, including 0, reads as White.
    return strformat("%s ", sideToMove == kBlack ? "Black" : "White") + "to move";
}

int SideToMoveAt(const SGridFrame& game) {
    // A game with no current node has had no move yet, so White is to move.
    if (game.current() == kNoNode)
        return kWhite;
    return game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
}

int SurroundMargin(int square, int lineHeight) {
    // The margin is 10/8 of the larger of two text lines and one square, truncated. For square 40
    // and line height 16 this is max(32, 40) = 40, and 400 / 8 = 50.
    return std::max(2 * lineHeight, square) * 10 / 8;
}

SurroundGeometry SurroundLayout(int x, int y, int a, int h, bool coordinates) {
    SurroundGeometry g;
    const int m = SurroundMargin(a, h);
    // With coordinates the frame grows by one and a half text lines below the board, for example
    // 24 pixels when h is 16, to hold the file labels above the material lines.
    const int extra = coordinates ? 3 * h / 2 : 0;
    g.margin = m;
    g.outer = {x - m, y - m, x + 8 * a + m, y + 8 * a + m + extra};
    g.inner = {g.outer.left + 3, g.outer.top + 3, g.outer.right - 3, g.outer.bottom - 3};
    // The top strip stops 6 pixels above the board and starts 4 inside the outer edge.
    g.top = {x, y - m + 4, x + 8 * a, y - 6};
    g.left = {x - m + 4, y, x - 8, y + 8 * a};
    g.bottom = {x, y + 8 * a + 4, x + 8 * a, y + 8 * a + m - 3};
    // The below strip is the bottom strip pushed down by extra; without coordinates extra is 0 and
    // the two coincide.
    g.below = g.bottom;
    g.below.top += extra;
    g.below.bottom += extra;
    return g;
}

int SurroundMarginState(bool coordinates, bool reversed) {
    // The result is 1 to 4 and never 0, so a cache that is still at 0 always asks for the margins
    // to be drawn.
    if (coordinates)
        return reversed ? 1 : 2;
    return reversed ? 3 : 4;
}

SurroundTexts BuildSurroundTexts(const SurroundInput& input) {
    SurroundTexts out;
    const SGridFrame* game = input.game;
    // A null game counts as not reversed, so the labels and the material take the normal
    // orientation.
    const bool reversed = game != nullptr && game->flipped != 0;

    if (input.showPlayers) {
        if (input.count > 1)
            out.players = strformat("[%d/%d]", input.place, input.count);
        const std::string names = game != nullptr ? PlayerNames(*game) : std::string();
        if (!names.empty())
            out.players += (out.players.empty() ? "" : "   ") + names;
    }
    if (input.showFile)
        out.fileName = ShownFileName(input.path);

    if (input.coordinates) {
        for (int i = 0; i < 8; ++i) {
            // For i = 0 a normal board gives rank '8' and file 'A', and a reversed board gives '1'
            // and 'H'. Files are upper-case letters.
            out.ranks[i] = std::string(1, static_cast<char>(reversed ? '1' + i : '8' - i));
            out.files[i] = std::string(1, static_cast<char>(reversed ? 'H' - i : 'A' + i));
        }
    } else {
        // Side marks are requested only when the board is reversed and coordinates are off.
        out.sideMarks = reversed;
    }

    if (input.board != nullptr) {
        MaterialStrings material = MaterialBalance(*input.board, input.pieceLetters);
        // The first string belongs to the side at the top of the board.
        out.topMaterial = reversed ? material.white : material.black;
        out.bottomMaterial = reversed ? material.black : material.white;
    }
    if (game != nullptr && game->current() != kNoNode) {
        // The root node gets no move text unless it is a composed position; a plain root leaves
        // moveText empty.
        if (game->current() != game->root())
            out.moveText =
                GetNumberedMoveText(game->app, game->current(), input.shortNotation ? 1 : 0);
        else if (game->Node(game->root()).composed())
            out.moveText = "( composed )";
    }
    if (input.showText)
        out.infoLine = input.infoLine;
    return out;
}

} // namespace varnoth
