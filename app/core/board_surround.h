// app/core/board_surround.h: the texts drawn around the main window's board (players, file
// name, coordinates, material, move and information line), the cache that spares redrawing the
// coordinate margins, the material balance and the window caption, without any window.
#pragma once

#include "game/board_codes.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace varnoth {

class SGridFrame;

/// The pieces one side has more of than the other.
struct MaterialStrings {
    std::string black; ///< Black's surplus
    std::string white; ///< White's surplus
};

/// Counts pawns, knights, bishops, rooks and queens of board (kings are not counted) as +1 for
/// White and -1 for Black per kind; a kind's surplus appends that many letters to the side's
/// string, queen, rook, bishop, knight, pawn in that order. The letters are entries 1 to 5 of
/// pieceLetters (the "PieceInitials" letters K Q R B N P).
MaterialStrings MaterialBalance(const Board& board, std::string_view pieceLetters);

/// The file name of path as a caption or the surround shows it: the last component, the whole
/// text when it has no '/', nothing for an empty path.
std::string ShownFileName(const std::filesystem::path& path);

/// The window caption: ShownFileName(path); "  [place/count]" when count is above 1; and, when
/// the game names White or Black, "  " White " / " Black (an absent name as "(null)"). Screen
/// text: the file name and each name are made UTF-8 by themselves (TextAsUtf8) before they are
/// joined.
std::string CaptionText(const std::filesystem::path& path, int place, int count,
                        const SGridFrame* game);

/// "Black to move" or "White to move".
std::string SideToMoveText(int sideToMove);

/// The side to move after the current node of game: 1 Black when the node's move was White's,
/// else 2 White.
int SideToMoveAt(const SGridFrame& game);

/// The width of the border around the board: max(2 x lineHeight, square) x 10 / 8.
int SurroundMargin(int square, int lineHeight);

/// A rectangle of the surround: left, top, right and bottom (exclusive) in canvas pixels.
struct SurroundRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const SurroundRect&, const SurroundRect&) = default;
};

/// Where the border and its texts lie for a board at (x, y) of square size a with text line
/// height h.
struct SurroundGeometry {
    int margin = 0;      ///< SurroundMargin(a, h)
    SurroundRect outer;  ///< the board grown by the margin (and 3h/2 more below with
                         ///< coordinates), filled with the outer border colour
    SurroundRect inner;  ///< outer less 3 pixels each side, the inner border colour
    SurroundRect top;    ///< players and file name
    SurroundRect left;   ///< rank labels or side marks
    SurroundRect bottom; ///< file labels
    SurroundRect below;  ///< material, move and information line
};

SurroundGeometry SurroundLayout(int x, int y, int a, int h, bool coordinates);

/// Which coordinate margins were last drawn: 0 nothing yet, 1 coordinates on a reversed board,
/// 2 coordinates, 3 no coordinates on a reversed board, 4 no coordinates.
int SurroundMarginState(bool coordinates, bool reversed);

/// What one drawing of the surround needs to know.
struct SurroundInput {
    const SGridFrame* game = nullptr; ///< the current game
    const Board* board = nullptr;     ///< the position at its current node
    int place = 1;                    ///< the game's 1-based place in the collection
    int count = 1;                    ///< the number of games
    std::filesystem::path path;       ///< the collection file; empty for none
    std::string infoLine;             ///< the information line
    std::string pieceLetters = "KQRBNP";
    bool showPlayers = true;  ///< "ShowPlayers"
    bool showFile = true;     ///< "ShowFile"
    bool showText = true;     ///< "ShowText"
    bool coordinates = false; ///< "Option AH"
    bool shortNotation = false;
};

/// The texts of the surround. Empty strings are not drawn.
struct SurroundTexts {
    std::string players;  ///< top strip, bottom line: "[place/count]   White / Black", each
                          ///< name made UTF-8 by itself (TextAsUtf8)
    std::string fileName; ///< top strip, one line higher
    /// Left strip, top to bottom, and bottom strip, left to right; empty without coordinates.
    std::array<std::string, 8> ranks;
    std::array<std::string, 8> files;
    /// Left strip without coordinates on a reversed board: "W " at the top, "B " at the bottom.
    bool sideMarks = false;
    std::string topMaterial;    ///< below the board, first line, left: the surplus of the side at
                                ///< the top of the board
    std::string bottomMaterial; ///< second line, left: the other side's surplus
    std::string moveText;       ///< first line, right: the current move or "( composed )"
    std::string infoLine;       ///< second line, right
};

/// The surround's texts for input.
SurroundTexts BuildSurroundTexts(const SurroundInput& input);

/// The surround cache: which coordinate margins are on screen, so that the margins are drawn
/// again only when the coordinate/reversal combination changed or the frame was repainted.
class SurroundCache {
  public:
    /// The board frame was painted: the next drawing redraws the margins.
    void FramePainted() { reset_ = true; }
    /// Whether the margins must be drawn for state (SurroundMarginState) and records that they
    /// are; the caller then draws them.
    bool NeedsMargins(int state) {
        if (reset_) {
            cached_ = 0;
            reset_ = false;
        }
        const bool needed = cached_ != state;
        cached_ = state;
        return needed;
    }
    int Cached() const { return cached_; }

  private:
    int cached_ = 0;
    bool reset_ = false;
};

} // namespace varnoth
