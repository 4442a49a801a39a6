// dialogs/core/position_composer.cpp: PositionComposer: editing the composed board through its
// selection, the castling rights kept to the pieces at home, and the composition's FEN.
#include "dialogs/core/position_composer.h"

#include "game/attacks.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/clipboard.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <vector>

namespace varnoth {

namespace {

// The board index is column + 8 * row, with row 0 at the top, so the top-left square is 0 and the
// bottom-right is 63, as SquareName's index % 8 and index / 8 read them.
constexpr int kA8 = 0, kE8 = 4, kH8 = 7, kA1 = 56, kE1 = 60, kH1 = 63;
// A piece byte is its colour ORed with its kind, which is the form PieceOfLetter builds and AtHome
// compares against.
constexpr std::uint8_t kBlackRook = kBlack | kRook, kBlackKing = kBlack | kKing;
constexpr std::uint8_t kWhiteRook = kWhite | kRook, kWhiteKing = kWhite | kKing;

// The piece kinds in the order of the "PieceInitials" letters.
constexpr std::uint8_t kInitialKinds[6] = {kKing, kQueen, kRook, kBishop, kKnight, kPawn};

// Which right a castling flag is, and the squares its king and rook need.
struct CastlingRight {
    // flag is the member of FENExtras holding this right. The right can only hold while rook is on
    // rookSquare and king on kingSquare.
    std::int32_t FENExtras::*flag;
    int rookSquare;
    std::uint8_t rook;
    int kingSquare;
    std::uint8_t king;
};

constexpr CastlingRight kBlackQueenSide{&FENExtras::castleBlackQueen, kA8, kBlackRook, kE8,
                                        kBlackKing};
constexpr CastlingRight kBlackKingSide{&FENExtras::castleBlackKing, kH8, kBlackRook, kE8,
                                       kBlackKing};
constexpr CastlingRight kWhiteQueenSide{&FENExtras::castleWhiteQueen, kA1, kWhiteRook, kE1,
                                        kWhiteKing};
constexpr CastlingRight kWhiteKingSide{&FENExtras::castleWhiteKing, kH1, kWhiteRook, kE1,
                                       kWhiteKing};
// CheckCastling and StartPosition walk every right through this list, so a new right must be added
// here.
constexpr const CastlingRight* kRights[4] = {&kBlackQueenSide, &kBlackKingSide, &kWhiteQueenSide,
                                             &kWhiteKingSide};

// Both pieces must stand on their squares: a king at home with its rook gone loses the right.
bool AtHome(const Board& board, const CastlingRight& right) {
    return board[right.rookSquare] == right.rook && board[right.kingSquare] == right.king;
}

// The right a castling box stands for: the boxes follow the sides as drawn.
const CastlingRight* RightOfBox(int boxId, bool flipped) {
    // Flipping turns the board half a turn. The top-left box then shows the far side's
    // bottom-right corner, which is why top-left maps to the white king side when flipped.
    switch (boxId) {
    case kComposeCastleTopLeft:
        return flipped ? &kWhiteKingSide : &kBlackQueenSide;
    case kComposeCastleTopRight:
        return flipped ? &kWhiteQueenSide : &kBlackKingSide;
    case kComposeCastleBottomLeft:
        return flipped ? &kBlackKingSide : &kWhiteQueenSide;
    case kComposeCastleBottomRight:
        return flipped ? &kBlackQueenSide : &kWhiteKingSide;
    default:
        return nullptr;
    }
}

// Floor division, so that pixels left of or above the board give negative squares.
int FloorDiv(int a, int b) {
    // Plain division would round -1 / 50 to 0, which would put a pixel just left of the board on
    // column 0. Floor division gives -1, and OnBoard rejects it.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The blank-separated fields of a text.
std::vector<std::string_view> Fields(std::string_view text) {
    // Runs of blanks or tabs separate the fields, so leading, trailing or doubled blanks never
    // give an empty field.
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t')
            ++at;
        if (at > start)
            fields.push_back(text.substr(start, at - start));
    }
    return fields;
}

// The integer value of a text as typed: leading blanks and a sign, then digits up to the first
// other character; 0 when there are none, held to the range of the stored field.
std::int32_t IntegerOf(const std::string& text) {
    // strtol gives 0 for "abc" and 12 for "12x". The clamp keeps a long wider than 32 bits from
    // wrapping in the cast.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

// The column is index % 8 and the row index / 8, matching the board index layout used throughout
// this file.
std::string SquareName(int index) {
    char letter = 0;
    int rank = 0;
    GetSquareName(index % 8, index / 8, &letter, &rank);
    return strformat("%c%d", letter, rank);
}

} // namespace

// The board is centred in the area. With an area 420 wide and squares of 50, the margin is 10: x =
// 9 gives column -1 (off the board), and x = 60 gives column 1.
std::optional<ScreenSquare> ComposerSquareAt(int x, int y, int areaWidth, int areaHeight,
                                             int squareSize) {
    if (squareSize <= 0)
        return std::nullopt;
    const int column = FloorDiv(x - (areaWidth - 8 * squareSize) / 2, squareSize);
    const int row = FloorDiv(y - (areaHeight - 8 * squareSize) / 2, squareSize);
    if (!OnBoard(column, row))
        return std::nullopt;
    return ScreenSquare{column, row};
}

// The checks run in priority order. F1 always maps to help, then Ctrl combinations, then whether a
// field edit has focus, and only then the plain keys.
ComposerKeyAction ComposerKeyActionOf(const ComposerKeyPress& press) {
    using Action = ComposerKeyAction;
    if (press.key == ComposerKey::F1)
        return {Action::Command, kCmdComposeHelp};
    if (press.ctrl) {
        // Only Ctrl+Shift+Delete clears the board; Ctrl+Delete alone does nothing.
        if (press.key == ComposerKey::Delete)
            return press.shift ? Action{Action::ClearKey} : Action{};
        if (press.key != ComposerKey::Character)
            return {};
        switch (std::toupper(static_cast<unsigned char>(press.character))) {
        case 'F':
            // Shift is tested before Alt, so Ctrl+Shift+Alt+F copies the FEN instead of opening
            // the FEN input.
            return {Action::Command, press.shift ? kCmdComposeFenCopy
                                     : press.alt ? kCmdComposeFenInput
                                                 : kCmdComposeGif};
        case 'G':
            return {Action::Command, kCmdComposeBitmap};
        case 'N':
            return {Action::Command, kCmdComposeStart};
        case 'U':
            return {Action::Command, press.shift ? kCmdComposeRtf : kCmdComposeEngine};
        default:
            return {};
        }
    }
    // While a field edit has focus, plain keys belong to the edit and are not taken as board
    // edits.
    if (press.inFieldEdit)
        return {};
    switch (press.key) {
    case ComposerKey::Character:
        // An Alt+letter press is left alone, while a plain letter becomes a typed piece.
        return press.alt ? Action{} : Action{Action::Type};
    case ComposerKey::Delete:
        return {Action::Delete};
    case ComposerKey::Left:
        return {Action::Arrow, 0, -1, 0};
    case ComposerKey::Right:
        return {Action::Arrow, 0, 1, 0};
    case ComposerKey::Up:
        return {Action::Arrow, 0, 0, -1};
    case ComposerKey::Down:
        return {Action::Arrow, 0, 0, 1};
    default:
        return {};
    }
}

// Board and side come from the caller. Castling, en passant and the two move counters are taken
// from fields 2 to 5 of shownFen, and a field that is missing keeps the member's default. Any side
// other than kBlack becomes white.
PositionComposer::PositionComposer(ModelContext& app, const Board& board, int sideToMove,
                                   std::string_view shownFen, bool flipped, ScreenSquare cursor)
    : app_(app), work_(std::make_unique<SGridFrame>(app)), flipped_(flipped), cursor_(cursor),
      anchor_(cursor) {
    position_.board = board;
    position_.sideToMove = sideToMove == kBlack ? kBlack : kWhite;
    // The piece letters are matched upper-cased, as typed letters are.
    initials_ = app.settings.pieceInitials;
    for (char& c : initials_)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

    // The castling rights are set only from which letters are present. They are not matched
    // against the board here.
    const std::vector<std::string_view> fields = Fields(shownFen);
    if (fields.size() > 2) {
        const std::string_view castling = fields[2];
        position_.castleBlackQueen = castling.find('q') != std::string_view::npos;
        position_.castleBlackKing = castling.find('k') != std::string_view::npos;
        position_.castleWhiteQueen = castling.find('Q') != std::string_view::npos;
        position_.castleWhiteKing = castling.find('K') != std::string_view::npos;
    }
    if (fields.size() > 3)
        enPassantText = std::string(fields[3].substr(0, 2));
    if (fields.size() > 4) {
        halfMovesText = std::string(fields[4]);
        position_.halfMoves = IntegerOf(halfMovesText);
    }
    if (fields.size() > 5) {
        fullMovesText = std::string(fields[5]);
        position_.fullMoves = IntegerOf(fullMovesText);
    }
    // The text is copied with its terminating NUL, so position_.enPassant needs room for the text
    // plus one.
    std::copy_n(enPassantText.c_str(), enPassantText.size() + 1, position_.enPassant);
}

PositionComposer::~PositionComposer() = default;

bool PositionComposer::Empty() const {
    return std::all_of(position_.board.begin(), position_.board.end(),
                       [](std::uint8_t square) { return square == 0; });
}

// Flipping mirrors both axes at once. Screen square (0, 0) becomes board index 63 when flipped.
int PositionComposer::BoardIndex(ScreenSquare square) const {
    const int index = square.column + 8 * square.row;
    return flipped_ ? 63 - index : index;
}

// The selection is the rectangle spanned by cursor and anchor in screen coordinates, whichever
// corner the anchor is at.
ScreenSquare PositionComposer::SelectionTopLeft() const {
    return {std::min(cursor_.column, anchor_.column), std::min(cursor_.row, anchor_.row)};
}

ScreenSquare PositionComposer::SelectionBottomRight() const {
    return {std::max(cursor_.column, anchor_.column), std::max(cursor_.row, anchor_.row)};
}

bool PositionComposer::IsSelected(ScreenSquare square) const {
    const ScreenSquare first = SelectionTopLeft(), last = SelectionBottomRight();
    return square.column >= first.column && square.column <= last.column &&
           square.row >= first.row && square.row <= last.row;
}

// The names are those of the rectangle's screen corners. When flipped, they are the board's
// opposite corners.
std::string PositionComposer::SelectionText() const {
    const ScreenSquare first = SelectionTopLeft(), last = SelectionBottomRight();
    std::string text = SquareName(BoardIndex(first));
    if (!(first == last))
        text += " - " + SquareName(BoardIndex(last));
    return text;
}

// A click off the board changes nothing. Shift keeps the anchor, so the selection stretches from
// it to the clicked square.
void PositionComposer::Click(ScreenSquare square, bool shift) {
    if (!OnBoard(square.column, square.row))
        return;
    cursor_ = square;
    if (!shift)
        anchor_ = cursor_;
}

// The letter's position among the first six initials picks the kind, and the piece takes the side
// to move's colour. With "KQRBNP", 'N' is at 4 and gives a knight. For a duplicated letter, find
// returns its first place.
std::uint8_t PositionComposer::PieceOfLetter(char upper) const {
    const std::size_t at = initials_.find(upper);
    if (at == std::string::npos || at >= 6)
        return 0;
    return static_cast<std::uint8_t>(kInitialKinds[at] | position_.sideToMove);
}

// A NUL character is turned away before the lookup. Castling is rechecked after the squares
// change, and stepping the cursor then collapses the selection to one square.
bool PositionComposer::Type(char c) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::uint8_t piece = upper == 0 ? 0 : PieceOfLetter(upper);
    if (piece == 0)
        return false;
    SetSquares(piece);
    CheckCastling();
    StepCursorOn();
    return true;
}

void PositionComposer::DeleteKey() {
    SetSquares(0);
    StepCursorOn();
    CheckCastling();
}

void PositionComposer::Arrow(int columns, int rows, bool shift) {
    // Moves wrap around the board: column 0 plus -1 gives ((-1 % 8) + 8) % 8 = 7.
    cursor_.column = ((cursor_.column + columns) % 8 + 8) % 8;
    cursor_.row = ((cursor_.row + rows) % 8 + 8) % 8;
    if (!shift)
        anchor_ = cursor_;
}

// The cursor stays where it is and only the anchor moves, so the selection shrinks to the cursor's
// square.
void PositionComposer::EraseSelection() {
    SetSquares(0);
    anchor_ = cursor_;
    CheckCastling();
}

void PositionComposer::ClearBoard() {
    position_.board.fill(0);
    anchor_ = cursor_;
    CheckCastling();
}

// If the selection covers more than one square, the call returns false and nothing changes.
bool PositionComposer::ClearBoardKey() {
    if (!SingleSquareSelected())
        return false;
    ClearBoard();
    return true;
}

// All four rights are switched on first. CheckCastling then drops any right whose rook and king do
// not stand at home on app_.startBoard.
void PositionComposer::StartPosition() {
    position_.board = app_.startBoard;
    position_.sideToMove = kWhite;
    for (const CastlingRight* right : kRights)
        position_.*(right->flag) = 1;
    enPassantText = "-";
    halfMovesText = "0";
    fullMovesText = "1";
    anchor_ = cursor_;
    CheckCastling();
}

// Only the side to move changes. Pieces typed afterwards take the new side's colour.
void PositionComposer::ToggleSide() {
    position_.sideToMove = position_.sideToMove == kBlack ? kWhite : kBlack;
}

int PositionComposer::CastlingBox(int boxId) const {
    const CastlingRight* right = RightOfBox(boxId, flipped_);
    return right == nullptr ? 0 : position_.*(right->flag);
}

// Switching a right on is refused while its rook or king is away, so the box reads 0 again. The
// returned value is the state the box should now show.
int PositionComposer::ToggleCastlingBox(int boxId) {
    const CastlingRight* right = RightOfBox(boxId, flipped_);
    if (right == nullptr)
        return 0;
    std::int32_t& flag = position_.*(right->flag);
    flag = flag != 0 ? 0 : 1;
    if (flag != 0 && !AtHome(position_.board, *right))
        flag = 0;
    return flag;
}

// The letter order follows the rooks as drawn. Unflipped, black is at the top with its queen-side
// rook on the left, so that label reads "Q, K".
std::string_view PositionComposer::RowLabel(int labelId) const {
    const bool top = labelId == kComposeTopLabelId;
    if (flipped_)
        return top ? "White - K, Q" : "Black - K, Q";
    return top ? "Black - Q, K" : "White - Q, K";
}

// Each right whose rook or king has left home is switched off. The return value says whether any
// right was dropped.
bool PositionComposer::CheckCastling() {
    bool dropped = false;
    for (const CastlingRight* right : kRights) {
        std::int32_t& flag = position_.*(right->flag);
        if (flag != 0 && !AtHome(position_.board, *right)) {
            flag = 0;
            dropped = true;
        }
    }
    return dropped;
}

// The FEN is built from the board, the side and the rights, but the last three fields come from
// the text members as typed, not from position_. Castling is written in K Q k q order, and no
// rights give "-".
std::string PositionComposer::Fen() const {
    std::string fen = BoardToFEN(position_.board);
    fen += position_.sideToMove == kBlack ? " b " : " w ";
    const std::size_t before = fen.size();
    if (position_.castleWhiteKing)
        fen += 'K';
    if (position_.castleWhiteQueen)
        fen += 'Q';
    if (position_.castleBlackKing)
        fen += 'k';
    if (position_.castleBlackQueen)
        fen += 'q';
    if (fen.size() == before)
        fen += '-';
    fen += ' ';
    fen += enPassantText.empty() ? std::string("-") : enPassantText;
    fen += ' ';
    fen += halfMovesText;
    fen += ' ';
    fen += fullMovesText;
    return fen;
}

// A FEN that fails the check only raises a warning, and the copy still goes ahead. Only a failed
// clipboard write returns false, and then no success message is shown.
bool PositionComposer::CopyFen(UiServices& ui, Clipboard& clipboard) const {
    const std::string fen = Fen();
    std::string reason;
    FENExtras checked;
    int fatal = 0;
    if (!CheckFEN(fen, &reason, &checked, &fatal)) {
        ui.MessageBox(
            strformat("'%s'\r\n\r\nWarning.  Bad FEN string.\r\n%s", fen.c_str(), reason.c_str()),
            "SDlgCompose()::CmGetFEN()", MB_OK | MB_ICONEXCLAMATION);
    }
    // A copy that did not happen is not reported as made.
    if (!clipboard.SetText(fen))
        return false;
    ui.MessageBox(
        strformat("FEN string has been copied to the Windows Clipboard\r\n\r\n%s", fen.c_str()),
        "SDlgCompose::CmGetFEN()", MB_OK | MB_ICONINFORMATION);
    return true;
}

// The work frame parses the text into position_ through target. The side is taken on success, or
// on a failure that is not fatal. The text members are then refilled from position_ either way, so
// the edits show what position_ now holds.
bool PositionComposer::InputFen(std::string_view text, UiServices& ui) {
    std::string reason;
    FENExtras* target = &position_;
    std::uint8_t side = position_.sideToMove;
    int fatal = 0;
    const int ok = work_->SetPositionFromFEN(text, &reason, &target, &side, &fatal);
    if (!ok) {
        // The text shown in the message stops at the first NUL, if the text contains one.
        const std::string shown(text.substr(0, text.find('\0')));
        ui.MessageBox(strformat("'%s'\r\n\r\nBad FEN string.\r\n%s", shown.c_str(), reason.c_str()),
                      "SDlgCompose::CmFEN()", MB_OK | MB_ICONEXCLAMATION);
    }
    if (ok || !fatal)
        position_.sideToMove = side == kBlack ? kBlack : kWhite;
    const std::size_t length =
        std::find(std::begin(position_.enPassant), std::end(position_.enPassant), '\0') -
        std::begin(position_.enPassant);
    // The en passant text is read up to its NUL and kept to at most two characters.
    enPassantText.assign(position_.enPassant, std::min<std::size_t>(length, 2));
    halfMovesText = strformat("%d", position_.halfMoves);
    fullMovesText = strformat("%d", position_.fullMoves);
    return ok != 0;
}

// Unlike CopyFen, a FEN that fails the check is not passed on. A running engine also blocks the
// call before the FEN is even built.
std::optional<std::string> PositionComposer::FenForEngine(UiServices& ui,
                                                          bool engineRunning) const {
    if (engineRunning) {
        ui.MessageBox("A UCI engine is already running", "SDlgCompose::CmUCI()",
                      MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    }
    const std::string fen = Fen();
    std::string reason;
    FENExtras checked;
    int fatal = 0;
    if (!CheckFEN(fen, &reason, &checked, &fatal)) {
        ui.MessageBox(
            strformat("'%s'\r\n\r\nInvalid FEN string.\r\n%s", fen.c_str(), reason.c_str()),
            "SDlgCompose()::CmUCI()", MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    return fen;
}

// The first two non-blank characters of the en passant text are kept, so " e 3" becomes "e3". The
// buffer is zeroed first, so a shorter text is still terminated.
void PositionComposer::ReadFields() {
    std::string kept;
    for (char c : enPassantText) {
        if (kept.size() == 2)
            break;
        if (c != ' ' && c != '\t')
            kept += c;
    }
    std::fill(std::begin(position_.enPassant), std::end(position_.enPassant), '\0');
    std::copy(kept.begin(), kept.end(), position_.enPassant);
    position_.halfMoves = IntegerOf(halfMovesText);
    position_.fullMoves = IntegerOf(fullMovesText);
}

// ReadFields runs before the position check, so the typed fields take part in it. A failed check
// only warns. An empty askComposition counts as cancel, and only the new-game or modification
// choice returns a result.
std::optional<ComposerResult> PositionComposer::Accept(UiServices& ui,
                                                       const std::function<int()>& askComposition) {
    if (Empty()) {
        ui.MessageBox("Empty composition", "SDlgCompose::OnOK()", MB_OK | MB_ICONEXCLAMATION);
        return std::nullopt;
    }
    ReadFields();
    std::string reason;
    int fatal = 0;
    if (!CheckPosition(position_.board, &position_, &reason, &fatal)) {
        // The user may still use the position: everything that reads a game copes with a
        // board that has no king or an impossible one.
        ui.MessageBox(strformat("Warning - invalid composition.\r\n\r\n%s", reason.c_str()),
                      "SDlgCompose()::OnOK()", MB_OK | MB_ICONEXCLAMATION);
    }
    const int choice = askComposition ? askComposition() : kCompositionCancel;
    if (choice != kCompositionNewGame && choice != kCompositionModification)
        return std::nullopt;
    return ComposerResult{position_, choice == kCompositionNewGame};
}

// Every square in the screen rectangle is set through BoardIndex, so a flipped board fills the
// matching board squares.
void PositionComposer::SetSquares(std::uint8_t piece) {
    const ScreenSquare first = SelectionTopLeft(), last = SelectionBottomRight();
    for (int row = first.row; row <= last.row; ++row)
        for (int column = first.column; column <= last.column; ++column)
            position_.board[BoardIndex({column, row})] = piece;
}

// The cursor steps right and wraps to the start of the next row, so (7, 3) goes to (0, 4). At (7,
// 7) it stays put rather than wrapping, and in every case the selection collapses onto it.
void PositionComposer::StepCursorOn() {
    if (!(cursor_.column == 7 && cursor_.row == 7)) {
        if (++cursor_.column == 8) {
            cursor_.column = 0;
            cursor_.row = (cursor_.row + 1) % 8;
        }
    }
    anchor_ = cursor_;
}

} // namespace varnoth
