// dialogs/core/position_composer.h: the position composer without its window: the composed
// position with its side to move, castling rights, en passant and clocks, the selection on the
// board as drawn, the editing keys, the castling check after every change, the FEN of the
// composition read and written, and what Accept hands back.
#pragma once

#include "game/board_codes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnoth {

class Clipboard;
class ModelContext;
class SGridFrame;
class UiServices;

// Control ids of the composer dialog.
inline constexpr int kComposeBoardId = 310;
inline constexpr int kComposeSampleId = 320;
inline constexpr int kComposeSelectionId = 322;
inline constexpr int kComposeColourId = 330;
inline constexpr int kComposeEnPassantId = 360;
inline constexpr int kComposeHalfMovesId = 371;
inline constexpr int kComposeFullMovesId = 372;
/// The castling boxes: two for the side shown at the top, two for the side at the bottom, each
/// pair from left to right.
inline constexpr int kComposeCastleTopLeft = 373;
inline constexpr int kComposeCastleTopRight = 374;
inline constexpr int kComposeCastleBottomLeft = 375;
inline constexpr int kComposeCastleBottomRight = 376;
inline constexpr int kComposeTopLabelId = 380;
inline constexpr int kComposeBottomLabelId = 381;

// Commands of the composer's menu, keys and right-button menu.
inline constexpr int kCmdComposeErase = 1528;
inline constexpr int kCmdComposeHelp = 1530;
inline constexpr int kCmdComposeBitmap = 1526;
inline constexpr int kCmdComposeGif = 1534;
inline constexpr int kCmdComposeStart = 1536;
inline constexpr int kCmdComposeRtf = 1538;
inline constexpr int kCmdComposeFenInput = 1544;
inline constexpr int kCmdComposeFenCopy = 1546;
inline constexpr int kCmdComposeClear = 1548;
inline constexpr int kCmdComposeEngine = 1554;

/// One entry of the composer's menus; id 0 is a separator.
struct ComposerMenuItem {
    int id;
    const char* label;
};

/// The "&Actions" menu.
inline constexpr ComposerMenuItem kComposerActionsMenu[] = {
    {kCmdComposeErase, "&Erase Square\tDelete"},
    {kCmdComposeClear, "Clear &Board\tShift+Ctrl+Delete"},
    {kCmdComposeStart, "Set Pieces in the &Starting Position\tCtrl+N"},
    {kCmdComposeFenInput, "Input a &FEN String\tCtrl+Alt+F"},
    {0, ""},
    {kCmdComposeGif, "Save Board Position as GIF &Image\tCtrl+F"},
    {kCmdComposeBitmap, "Copy &BMP Image to Clipboard\tCtrl+G"},
    {kCmdComposeFenCopy, "Copy FE&N String to Clipboard\tShift+Ctrl+F"},
    {kCmdComposeRtf, "Copy to Clipboard ( MS &Word Format )\tShift+Ctrl+U"},
    {0, ""},
    {kCmdComposeEngine, "Analyse Position using &UCI engine\tCtrl+U"},
    {0, ""},
    {kCmdComposeHelp, "&Help"},
};

/// The menu of the right button on a board with one square selected.
inline constexpr ComposerMenuItem kComposerSquareMenu[] = {
    {kCmdComposeClear, "Clear &Board\tShift+Ctrl+Delete"},
    {0, ""},
    {kCmdComposeGif, "Save Board Position as &GIF Image\tCtrl+F"},
    {kCmdComposeBitmap, "Copy &Board Image to Clipboard\tCtrl+G"},
    {kCmdComposeStart, "Set Pieces in the &Starting Position\tCtrl+N"},
    {kCmdComposeFenCopy, "Copy FE&N String to Clipboard\tShift+Ctrl+F"},
    {kCmdComposeFenInput, "Input a &FEN String\tCtrl+Alt+F"},
    {0, ""},
    {kCmdComposeEngine, "Evaluate Position using &UCI Engine\tCtrl+U"},
    {0, ""},
    {kCmdComposeHelp, "&Help\tF1"},
};

/// A square of the board as drawn: column 0 at the left, row 0 at the top.
struct ScreenSquare {
    int column = 0;
    int row = 0;
    friend bool operator==(const ScreenSquare&, const ScreenSquare&) = default;
};

/// The screen square under pixel (x, y) of a board area areaWidth x areaHeight pixels whose 8 x 8
/// squares of squareSize pixels are centred in it; nothing outside the squares.
std::optional<ScreenSquare> ComposerSquareAt(int x, int y, int areaWidth, int areaHeight,
                                             int squareSize);

/// The keys the composer looks at; letters, digits and punctuation come as their characters.
enum class ComposerKey { Character, Delete, Left, Right, Up, Down, F1, Other };

/// A key pressed in the composer: which, its character (a Character key), and the modifiers.
struct ComposerKeyPress {
    ComposerKey key = ComposerKey::Other;
    char character = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    /// The focus is in the en passant, half-move or full-move edit.
    bool inFieldEdit = false;
};

/// What a key does: a command of the menus, a typed character (to PositionComposer::Type), the
/// Delete key, an arrow's move, the Shift+Ctrl+Delete clearing, or default handling.
struct ComposerKeyAction {
    enum Kind { Default, Command, Type, Delete, Arrow, ClearKey } kind = Default;
    int command = 0;
    int columns = 0;
    int rows = 0;
};

/// The composer's keys, the first matching rule winning: F1 help; with Ctrl, Shift+Delete
/// clears, Shift+F copies the FEN, Alt+F inputs one, F the GIF, G the bitmap, N the start
/// position, Shift+U the diagram and U the engine (other Ctrl keys by default); keys in the field
/// edits go to the edit; characters are typed; Delete erases; arrows move the cursor.
ComposerKeyAction ComposerKeyActionOf(const ComposerKeyPress& press);

/// What an accepted composition hands back: the position with its other FEN fields, and
/// whether it starts a new game (else it modifies the current one).
struct ComposerResult {
    FENExtras position;
    bool newGame = false;
};

/// The choices of the composition question, in the order of its radio buttons.
inline constexpr int kCompositionNewGame = 0;
inline constexpr int kCompositionModification = 1;
inline constexpr int kCompositionCancel = 2;

class PositionComposer {
  public:
    /// The composer over board and sideToMove (1 Black, 2 White), with the castling rights,
    /// en passant and clocks taken from shownFen (the FEN of the position shown; its placement
    /// and side are not read). flipped: the board is drawn from Black's side. The piece letters
    /// are the model's "PieceInitials" (king, queen, rook, bishop, knight, pawn). app must
    /// outlive the composer; a work game of it reads typed FEN text.
    PositionComposer(ModelContext& app, const Board& board, int sideToMove,
                     std::string_view shownFen, bool flipped, ScreenSquare cursor = {});
    ~PositionComposer();

    PositionComposer(const PositionComposer&) = delete;
    PositionComposer& operator=(const PositionComposer&) = delete;

    // The position
    /// The board, castling rights and side to move as composed; its en passant and clocks are
    /// those last read back (ReadFields) or set.
    const FENExtras& Position() const { return position_; }
    const Board& GetBoard() const { return position_.board; }
    int SideToMove() const { return position_.sideToMove; }
    bool Flipped() const { return flipped_; }
    /// True when no square holds a piece.
    bool Empty() const;
    /// The board index of a screen square: column + 8 row, or 63 - column - 8 row when flipped.
    int BoardIndex(ScreenSquare square) const;

    /// The three text fields as the user edits them.
    std::string enPassantText;
    std::string halfMovesText;
    std::string fullMovesText;

    // The selection
    ScreenSquare Cursor() const { return cursor_; }
    ScreenSquare Anchor() const { return anchor_; }
    /// The selection's corners: the smaller and the larger column and row of cursor and anchor.
    ScreenSquare SelectionTopLeft() const;
    ScreenSquare SelectionBottomRight() const;
    bool IsSelected(ScreenSquare square) const;
    bool SingleSquareSelected() const { return cursor_ == anchor_; }
    /// The selection edit's text: the top-left square's name ("a8"), or both corners joined by
    /// " - " ("a8 - c6") when the selection is larger.
    std::string SelectionText() const;

    // Editing
    /// A left click on square: the cursor moves there; without shift the anchor follows (with
    /// shift the selection grows from the anchor). Squares off the board are ignored.
    void Click(ScreenSquare square, bool shift);
    /// A typed character: upper-cased and looked up in the piece letters; when it is one, every
    /// selected square receives that piece in the colour of the side to move, the castling check
    /// runs and the cursor steps on (SteppedOn) with the anchor on it. False for any other
    /// character, which changes nothing.
    bool Type(char c);
    /// The Delete key: the selection emptied, then the cursor steps on with the anchor on it.
    void DeleteKey();
    /// An arrow key: the cursor moves by columns and rows on the screen, wrapping round the
    /// board; without shift the anchor follows.
    void Arrow(int columns, int rows, bool shift);
    /// "Erase Square": the selection emptied; the anchor follows the cursor.
    void EraseSelection();
    /// "Clear Board": every square emptied; the anchor follows the cursor.
    void ClearBoard();
    /// The Shift+Ctrl+Delete key: clears the board when the selection is one square; false (and
    /// nothing changed) otherwise.
    bool ClearBoardKey();
    /// "Set Pieces in the Starting Position": the model's start board, White to move, every
    /// castling right, en passant "-", half moves "0", full moves "1"; the anchor follows.
    void StartPosition();
    /// The side to move toggled between Black and White.
    void ToggleSide();

    // Castling
    /// The castling flag a box (kComposeCastleTopLeft..kComposeCastleBottomRight) is bound to,
    /// in the board's orientation; 0 for any other id.
    int CastlingBox(int boxId) const;
    /// A click on a box: its bound right toggled, then set back to 0 when it is set but its king
    /// and rook are not at home. Returns the box's new state.
    int ToggleCastlingBox(int boxId);
    /// The row labels of the boxes, by orientation: kComposeTopLabelId or kComposeBottomLabelId.
    std::string_view RowLabel(int labelId) const;
    /// Drops every right whose king and rook are not at home; true when one was dropped.
    bool CheckCastling();

    // FEN
    /// The FEN of the composition with the three text fields as they stand: placement, "b" or
    /// "w", the castling letters (KQkq order, "-" for none), the en passant text ("-" when
    /// empty), the half-move text and the full-move text, separated by blanks.
    std::string Fen() const;
    /// "Copy FEN String": the FEN copied to clipboard, after a warning when CheckFEN rejects it;
    /// the copy is confirmed only when it was made. True when it was copied.
    bool CopyFen(UiServices& ui, Clipboard& clipboard) const;
    /// Typed FEN text read into the composition through the work game: unless the text is fatally
    /// wrong the board, side, castling rights and the other fields follow it; a text that is
    /// not valid is reported ("Bad FEN string."). The three text fields then show the position's
    /// en passant and numbers. True when the text was valid.
    bool InputFen(std::string_view text, UiServices& ui);
    /// The FEN for an engine: nothing, after a message, when an engine is running already or
    /// when CheckFEN rejects the FEN.
    std::optional<std::string> FenForEngine(UiServices& ui, bool engineRunning) const;

    // Accept
    /// The text fields read back into the position: en passant at most its first two non-blank
    /// characters, half and full moves the integer values of their texts.
    void ReadFields();
    /// Accept: an empty board is refused ("Empty composition"); otherwise the fields are read
    /// back, an illegal position is warned about but may be used all the same, and
    /// askComposition (the composition question, returning a kComposition... choice) decides:
    /// a new game, a modification, or back to the composer (nothing).
    std::optional<ComposerResult> Accept(UiServices& ui,
                                         const std::function<int()>& askComposition);

  private:
    void SetSquares(std::uint8_t piece);
    void StepCursorOn();
    std::uint8_t PieceOfLetter(char upper) const;

    ModelContext& app_;
    std::unique_ptr<SGridFrame> work_;
    FENExtras position_;
    bool flipped_;
    std::string initials_;
    ScreenSquare cursor_;
    ScreenSquare anchor_;
};

} // namespace varnoth
