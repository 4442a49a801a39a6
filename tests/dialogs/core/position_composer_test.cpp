// tests/dialogs/core/position_composer_test.cpp: the position composer without its window: pieces
// typed into selections in either orientation, the selection and its text, castling boxes bound
// to the sides as drawn and kept to the pieces at home, the FEN assembled for a table of
// positions against CheckFEN's verdicts, typed FEN, and what Accept hands back.
#include "dialogs/core/position_composer.h"
#include "game/fen.h"
#include "support/clipboard_recorder.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::BoardOf;
using testing::Sq;

// Only the two kings, on e8 and e1: with no rook at home, no castling box can be ticked.
constexpr const char* kKingsOnly = "4k3/8/8/8/8/8/8/4K3";
// Kings and all four rooks on their home squares and nothing else, so every castling right has its
// pieces in place.
constexpr const char* kCastlingHome = "r3k2r/8/8/8/8/8/8/R3K2R";

class ComposerTest : public ::testing::Test {
  protected:
    // The FEN passed beside the placement has an empty board, so the board comes from the
    // placement alone, while side, castling, en passant and clocks come from fields. The default
    // cursor is the top-left screen square, a8 unflipped.
    std::unique_ptr<PositionComposer> Make(const char* placement, int side = kWhite,
                                           const char* fields = "w - - 0 1", bool flipped = false,
                                           ScreenSquare cursor = {}) {
        return std::make_unique<PositionComposer>(app, BoardOf(placement), side,
                                                  std::string("8/8/8/8/8/8/8/8 ") + fields, flipped,
                                                  cursor);
    }

    // Message boxes raised through ui are recorded, so tests can count them and read their
    // captions and texts.
    UiServicesRecorder ui;
    ModelContext app{ui};
};

// Screen squares are column then row from the top left: unflipped {0, 0} is a8, flipped it is h1.
// The colour comes from the side passed to Make, never from the letter's case, so N with Black
// gives a black knight. After typing, cursor and anchor both move one square right of the cursor,
// wrapping to the next row's start, while the last screen square, {7, 7}, stays put.
TEST_F(ComposerTest, TypedLettersFillTheSelectionInTheSideToMoveAndStepTheCursorOn) {
    struct Case {
        const char* name;
        bool flipped;
        int side;
        ScreenSquare anchor, cursor;
        char typed;
        std::vector<const char*> filled; // squares that receive the piece
        std::uint8_t piece;
        ScreenSquare after; // the cursor (and anchor) after typing
    };
    const Case cases[] = {
        {"white queen on a8", false, kWhite, {0, 0}, {0, 0}, 'q', {"a8"}, kWhite | kQueen, {1, 0}},
        {"either case", false, kBlack, {2, 3}, {2, 3}, 'N', {"c5"}, kBlack | kKnight, {3, 3}},
        {"end of a row wraps", false, kWhite, {7, 3}, {7, 3}, 'p', {"h5"}, kWhite | kPawn, {0, 4}},
        {"h1 is the last square",
         false,
         kWhite,
         {7, 7},
         {7, 7},
         'k',
         {"h1"},
         kWhite | kKing,
         {7, 7}},
        {"flipped: h1 at the top left",
         true,
         kBlack,
         {0, 0},
         {0, 0},
         'r',
         {"h1"},
         kBlack | kRook,
         {1, 0}},
        {"a rectangle, cursor at its far corner",
         false,
         kWhite,
         {0, 0},
         {1, 1},
         'b',
         {"a8", "b8", "a7", "b7"},
         kWhite | kBishop,
         {2, 1}},
        {"a flipped rectangle",
         true,
         kWhite,
         {6, 7},
         {7, 6},
         'n',
         {"a8", "b8", "a7", "b7"},
         kWhite | kKnight,
         {0, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto composer = Make("8/8/8/8/8/8/8/8", c.side, "w - - 0 1", c.flipped);
        // The plain click sets anchor and cursor together; the Shift click moves only the cursor,
        // so the selection is the rectangle between the two.
        composer->Click(c.anchor, false);
        composer->Click(c.cursor, true);
        ASSERT_TRUE(composer->Type(c.typed));
        // Board{} holds empty squares only, so every square outside filled must stay empty.
        Board expected{};
        for (const char* square : c.filled)
            expected[Sq(square)] = c.piece;
        EXPECT_EQ(composer->GetBoard(), expected);
        EXPECT_EQ(composer->Cursor(), c.after);
        EXPECT_EQ(composer->Anchor(), c.after);
    }
}

// Only letters among the setting's initials place a piece; 'x', 'Z', a digit, a space and NUL
// return false and touch neither board nor cursor.
TEST_F(ComposerTest, OnlyThePieceLettersOfTheSettingPlacePieces) {
    // Letters that are not piece letters change nothing, the cursor included.
    auto composer = Make(kKingsOnly);
    composer->Click({3, 4}, false);
    for (char c : {'x', 'Z', '1', ' ', '\0'})
        EXPECT_FALSE(composer->Type(c)) << int(c);
    EXPECT_EQ(composer->GetBoard(), BoardOf(kKingsOnly));
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{3, 4}));

    // Other letters, stored in either case, name the pieces in their order.
    app.settings.pieceInitials = "kdtlsb";
    // In these initials d is the second letter, the queen, and s the fifth, the knight, while q no
    // longer names any piece.
    auto german = Make("8/8/8/8/8/8/8/8");
    EXPECT_FALSE(german->Type('q'));
    // The first letter lands on a8 and steps the cursor to b8, where the second one lands.
    EXPECT_TRUE(german->Type('d'));
    EXPECT_TRUE(german->Type('S'));
    EXPECT_EQ(german->GetBoard()[Sq("a8")], kWhite | kQueen);
    EXPECT_EQ(german->GetBoard()[Sq("b8")], kWhite | kKnight);
}

// The anchor starts on the cursor at a8, so the Shift click on c6 spans nine squares, named by
// their two corners.
TEST_F(ComposerTest, TheSelectionGrowsWithShiftAndNamesItsCorners) {
    auto composer = Make(kKingsOnly);
    EXPECT_EQ(composer->SelectionText(), "a8");
    composer->Click({2, 2}, true); // a8 - c6, from the anchor left at a8
    EXPECT_EQ(composer->SelectionText(), "a8 - c6");
    composer->DeleteKey();
    // Nine squares emptied: the black king on e8 is outside, so nothing else changes.
    EXPECT_EQ(composer->GetBoard(), BoardOf(kKingsOnly));
    // Anchor c6, cursor a8: typing fills the nine squares and steps on from the cursor, a8 to b8,
    // not from the rectangle's far corner.
    composer->Click({2, 2}, false);
    composer->Click({0, 0}, true);
    composer->Type('P');
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{1, 0}));
    // Deleting the same nine squares removes the typed pawns; Delete also steps the cursor one
    // square on, c6 to d6, and brings the anchor with it.
    composer->Click({0, 0}, false);
    composer->Click({2, 2}, true);
    composer->DeleteKey();
    EXPECT_EQ(composer->GetBoard(), BoardOf(kKingsOnly));
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{3, 2}));
    EXPECT_EQ(composer->Anchor(), (ScreenSquare{3, 2}));

    // Arrows wrap round the board; with Shift the anchor stays.
    composer->Click({0, 0}, false);
    // Left from column 0 wraps to column 7 on the same row.
    composer->Arrow(-1, 0, false);
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{7, 0}));
    // Up from row 0 wraps to row 7; Shift keeps the anchor on h8, so the whole h file is selected.
    composer->Arrow(0, -1, true);
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{7, 7}));
    EXPECT_EQ(composer->Anchor(), (ScreenSquare{7, 0}));
    EXPECT_EQ(composer->SelectionText(), "h8 - h1");
    // The diagonal step from {7, 7} wraps both coordinates to {0, 0}; without Shift the anchor
    // follows, leaving a single square.
    composer->Arrow(1, 1, false);
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{0, 0}));
    EXPECT_TRUE(composer->SingleSquareSelected());

    // Flipped, the names follow the squares as drawn; a click off the board changes nothing.
    auto flipped = Make(kKingsOnly, kWhite, "w - - 0 1", true);
    // Flipped, screen {0, 0} is h1 and {2, 2} is f3.
    flipped->Click({2, 2}, true);
    EXPECT_EQ(flipped->SelectionText(), "h1 - f3");
    flipped->Click({8, 0}, false);
    flipped->Click({0, -1}, false);
    EXPECT_EQ(flipped->SelectionText(), "h1 - f3");
}

// The clearing key, Ctrl+Shift+Delete in the key table, acts only on a single-square selection;
// the menu command clears regardless and leaves one square selected.
TEST_F(ComposerTest, ClearingTheBoardByKeyNeedsASingleSquareSelection) {
    auto composer = Make(kKingsOnly);
    composer->Click({1, 1}, true);
    EXPECT_FALSE(composer->ClearBoardKey());
    EXPECT_EQ(composer->GetBoard(), BoardOf(kKingsOnly));
    composer->ClearBoard(); // the menu command always clears
    EXPECT_TRUE(composer->Empty());
    EXPECT_TRUE(composer->SingleSquareSelected());

    // The start position brings back the castling rights, which clearing then drops along with the
    // kings and rooks.
    composer->StartPosition();
    EXPECT_TRUE(composer->ClearBoardKey());
    EXPECT_TRUE(composer->Empty());
    EXPECT_EQ(composer->Fen(), "8/8/8/8/8/8/8/8 w - - 0 1"); // the rights went with the pieces

    // Erasing the selection from the menu keeps the cursor where it is.
    composer->StartPosition();
    // Screen {4, 7} is e1: erasing the white king drops K and Q, leaving kq, and erasing from the
    // menu, unlike Delete, does not step the cursor.
    composer->Click({4, 7}, false);
    composer->EraseSelection();
    EXPECT_EQ(composer->GetBoard()[Sq("e1")], 0);
    EXPECT_EQ(composer->Cursor(), (ScreenSquare{4, 7}));
    EXPECT_EQ(composer->Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1BNR w kq - 0 1");
}

// Unflipped, the top row is Black's with the queen's side on the left; flipped, the top row is
// White's with the king's side on the left, so each box means a different right in each
// orientation.
TEST_F(ComposerTest, CastlingBoxesFollowTheSidesAsDrawn) {
    struct Case {
        bool flipped;
        int box;
        std::int32_t FENExtras::*flag;
    };
    const Case cases[] = {
        {false, kComposeCastleTopLeft, &FENExtras::castleBlackQueen},
        {false, kComposeCastleTopRight, &FENExtras::castleBlackKing},
        {false, kComposeCastleBottomLeft, &FENExtras::castleWhiteQueen},
        {false, kComposeCastleBottomRight, &FENExtras::castleWhiteKing},
        {true, kComposeCastleTopLeft, &FENExtras::castleWhiteKing},
        {true, kComposeCastleTopRight, &FENExtras::castleWhiteQueen},
        {true, kComposeCastleBottomLeft, &FENExtras::castleBlackKing},
        {true, kComposeCastleBottomRight, &FENExtras::castleBlackQueen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipped " << c.flipped << " box " << c.box);
        auto composer = Make(kCastlingHome, kWhite, "w - - 0 1", c.flipped);
        // ToggleCastlingBox returns the box's new state: 1 on the first toggle, since king and
        // rooks are home, 0 on the second.
        EXPECT_EQ(composer->ToggleCastlingBox(c.box), 1);
        EXPECT_EQ(composer->Position().*c.flag, 1);
        EXPECT_EQ(composer->CastlingBox(c.box), 1);
        // Only that right is set.
        const FENExtras& p = composer->Position();
        EXPECT_EQ(p.castleBlackQueen + p.castleBlackKing + p.castleWhiteQueen + p.castleWhiteKing,
                  1);
        EXPECT_EQ(composer->ToggleCastlingBox(c.box), 0);
        EXPECT_EQ(composer->Position().*c.flag, 0);

        // Without its rook at home the box cannot be checked.
        auto noRooks = Make(kKingsOnly, kWhite, "w - - 0 1", c.flipped);
        EXPECT_EQ(noRooks->ToggleCastlingBox(c.box), 0);
        EXPECT_EQ(noRooks->Position().*c.flag, 0);
    }
    auto plain = Make(kKingsOnly);
    auto flipped = Make(kKingsOnly, kWhite, "w - - 0 1", true);
    // Each label names the rights in the order its boxes lie, left to right: Q then K unflipped, K
    // then Q flipped.
    EXPECT_EQ(plain->RowLabel(kComposeTopLabelId), "Black - Q, K");
    EXPECT_EQ(plain->RowLabel(kComposeBottomLabelId), "White - Q, K");
    EXPECT_EQ(flipped->RowLabel(kComposeTopLabelId), "White - K, Q");
    EXPECT_EQ(flipped->RowLabel(kComposeBottomLabelId), "Black - K, Q");
    // An id that names no castling box toggles nothing and returns 0.
    EXPECT_EQ(plain->ToggleCastlingBox(999), 0);
}

TEST_F(ComposerTest, RightsAreDroppedWhenTheirPiecesLeaveHome) {
    // Anything placed on e1 drops both White rights; a rook leaving h8 drops only k.
    auto composer = Make(kCastlingHome, kWhite, "w KQkq - 0 1");
    EXPECT_EQ(composer->Fen(), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    // {4, 7} is e1: a white queen typed over the king drops both K and Q.
    composer->Click({4, 7}, false);
    composer->Type('Q');
    EXPECT_EQ(composer->Fen(), "r3k2r/8/8/8/8/8/8/R3Q2R w kq - 0 1");
    // {7, 0} is h8: deleting that rook drops only k, leaving q.
    composer->Click({7, 0}, false);
    composer->DeleteKey();
    EXPECT_EQ(composer->Fen(), "r3k3/8/8/8/8/8/8/R3Q2R w q - 0 1");
    // Putting the pieces back does not give the rights back.
    composer->Click({4, 7}, false);
    composer->Type('K');
    EXPECT_EQ(composer->Fen(), "r3k3/8/8/8/8/8/8/R3K2R w q - 0 1");
    EXPECT_FALSE(composer->CheckCastling());
    // A black king typed on e1 is not White's king.
    composer->ToggleSide();
    composer->Click({4, 7}, false);
    composer->Type('k');
    EXPECT_EQ(composer->ToggleCastlingBox(kComposeCastleBottomLeft), 0);
}

// Each case assembles a FEN from placement, side and shown fields, then checks it: valid means
// CheckFEN returned 1, fatal means it set its fatal flag to 1.
TEST_F(ComposerTest, TheAssembledFenAgreesWithCheckFen) {
    struct Case {
        const char* placement;
        int side;
        const char* shownFields; // castling, en passant and clocks of the shown position
        const char* fen;
        bool valid;
        bool fatal;
    };
    // A white pawn on a8 is refused without being fatal; kings side by side on d2 and e2 are
    // fatal.
    const Case cases[] = {
        {kStandardStartPlacement, kWhite, "w KQkq - 0 1",
         "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", true, false},
        {kKingsOnly, kBlack, "b - - 3 40", "4k3/8/8/8/8/8/8/4K3 b - - 3 40", true, false},
        // No rights and no en passant: both fields "-".
        {kKingsOnly, kWhite, "w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", true, false},
        {"4k3/8/8/8/4P3/8/8/4K3", kBlack, "b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", true,
         false},
        // An en passant square with no pawn that could just have moved there.
        {kKingsOnly, kBlack, "b - e3 0 1", "4k3/8/8/8/8/8/8/4K3 b - e3 0 1", false, false},
        // A missing king is warned about, not fatal.
        {"4k3/8/8/8/8/8/8/8", kWhite, "w - - 0 1", "4k3/8/8/8/8/8/8/8 w - - 0 1", false, false},
        {"8/8/8/8/8/8/3kK3/8", kWhite, "w - - 0 1", "8/8/8/8/8/8/3kK3/8 w - - 0 1", false, true},
        // The side not to move in check is fatal; the side to move in check is not.
        {"4k3/8/8/8/8/8/8/4RK2", kWhite, "w - - 0 1", "4k3/8/8/8/8/8/8/4RK2 w - - 0 1", false,
         true},
        {"4k3/8/8/8/8/8/8/4RK2", kBlack, "b - - 0 1", "4k3/8/8/8/8/8/8/4RK2 b - - 0 1", true,
         false},
        {"P3k3/8/8/8/8/8/8/4K3", kWhite, "w - - 0 1", "P3k3/8/8/8/8/8/8/4K3 w - - 0 1", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        auto composer = Make(c.placement, c.side, c.shownFields);
        const std::string fen = composer->Fen();
        EXPECT_EQ(fen, c.fen);
        std::string reason;
        FENExtras out;
        int fatal = 0;
        EXPECT_EQ(CheckFEN(fen, &reason, &out, &fatal) == 1, c.valid) << reason;
        EXPECT_EQ(fatal == 1, c.fatal) << reason;
        // The engine is offered only what CheckFEN accepts.
        UiServicesRecorder messages;
        // The second argument says whether an engine is already running; with false, only
        // CheckFEN's verdict decides, and a refusal shows exactly one box.
        EXPECT_EQ(composer->FenForEngine(messages, false).has_value(), c.valid);
        EXPECT_EQ(messages.boxes.size(), c.valid ? 0u : 1u);
    }

    // Empty en passant text is written "-"; clock texts are written as typed.
    auto composer = Make(kKingsOnly);
    composer->enPassantText = "";
    composer->halfMovesText = "7";
    composer->fullMovesText = "12";
    EXPECT_EQ(composer->Fen(), "4k3/8/8/8/8/8/8/4K3 w - - 7 12");
}

// A typed FEN with no fault replaces board, side, castling boxes and the en passant and clock
// texts, and returns true; one with a fatal fault changes nothing; one with a lesser fault returns
// false yet is still taken.
TEST_F(ComposerTest, TypedFenSetsTheCompositionOrIsRefusedWhole) {
    auto composer = Make(kKingsOnly);
    EXPECT_TRUE(composer->InputFen("r3k2r/8/8/8/4Pp2/8/8/R3K2R b KQk e3 0 30", ui));
    // The streamed text is built only when the expectation fails, so boxes[0] is read only when
    // the list is not empty.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    EXPECT_EQ(composer->GetBoard(), BoardOf("r3k2r/8/8/8/4Pp2/8/8/R3K2R"));
    EXPECT_EQ(composer->SideToMove(), kBlack);
    EXPECT_EQ(composer->enPassantText, "e3");
    EXPECT_EQ(composer->halfMovesText, "0");
    EXPECT_EQ(composer->fullMovesText, "30");
    // The top-left box is Black's queen side, unset because the FEN gives k alone; the top-right
    // is k, set.
    EXPECT_EQ(composer->CastlingBox(kComposeCastleTopLeft), 0);
    EXPECT_EQ(composer->CastlingBox(kComposeCastleTopRight), 1);
    EXPECT_EQ(composer->Fen(), "r3k2r/8/8/8/4Pp2/8/8/R3K2R b KQk e3 0 30");

    // A fatal fault changes nothing; the fields show the position as it stays.
    EXPECT_FALSE(composer->InputFen("8/8/8/8/8/8/3kK3/8 w - - 0 1", ui));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "SDlgCompose::CmFEN()");
    // rfind from position 0 checks that the message starts with the quoted FEN followed by "Bad
    // FEN string.".
    EXPECT_EQ(
        ui.boxes[0].text.rfind("'8/8/8/8/8/8/3kK3/8 w - - 0 1'\r\n\r\nBad FEN string.\r\n", 0), 0u);
    EXPECT_EQ(composer->Fen(), "r3k2r/8/8/8/4Pp2/8/8/R3K2R b KQk e3 0 30");

    // A usable text with a fault is reported and taken.
    ui.boxes.clear();
    EXPECT_FALSE(composer->InputFen("4k3/8/8/8/8/8/8/4K3 w - e3 0 1", ui));
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(composer->GetBoard(), BoardOf(kKingsOnly));
    EXPECT_EQ(composer->SideToMove(), kWhite);
}

// A board with no white king is still copied: the first box warns that the FEN is bad, the second
// confirms the copy and repeats the text.
TEST_F(ComposerTest, CopyingTheFenWarnsAboutABadOneAndConfirmsOnlyACopyMade) {
    ClipboardRecorder clipboard;
    auto composer = Make("4k3/8/8/8/8/8/8/8");
    EXPECT_TRUE(composer->CopyFen(ui, clipboard));
    EXPECT_EQ(clipboard.text, "4k3/8/8/8/8/8/8/8 w - - 0 1");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "SDlgCompose()::CmGetFEN()");
    EXPECT_NE(ui.boxes[0].text.find("Warning.  Bad FEN string."), std::string::npos);
    EXPECT_EQ(ui.boxes[1].text, "FEN string has been copied to the Windows Clipboard\r\n\r\n"
                                "4k3/8/8/8/8/8/8/8 w - - 0 1");

    // Every write refuses, so CopyFen returns false and shows no confirmation, and no warning
    // either since this FEN is good.
    struct RefusingClipboard final : Clipboard {
        bool SetText(std::string_view) override { return false; }
        bool SetBitmap(const ClipboardImage&) override { return false; }
        bool SetRichText(std::string_view, std::string_view) override { return false; }
    } refusing;
    ui.boxes.clear();
    auto good = Make(kKingsOnly);
    EXPECT_FALSE(good->CopyFen(ui, refusing));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ComposerTest, AcceptRefusesAnEmptyBoardWarnsAboutAnIllegalOneAndHandsBackTheChoice) {
    auto composer = Make("8/8/8/8/8/8/8/8");
    int asked = 0;
    // choose(n) makes a chooser that counts its calls in asked and returns n; Accept calls it to
    // learn what to do with the position.
    const auto choose = [&asked](int choice) {
        return [&asked, choice] {
            ++asked;
            return choice;
        };
    };
    // An empty board is refused with a message before the chooser is asked, so asked stays 0.
    EXPECT_FALSE(composer->Accept(ui, choose(kCompositionNewGame)));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Empty composition");
    EXPECT_EQ(ui.boxes[0].caption, "SDlgCompose::OnOK()");
    EXPECT_EQ(asked, 0);

    // A board without a white king: warned about, then used as chosen.
    ui.boxes.clear();
    // The cursor is on a8 and White is to type, so this puts a white king there with no black king
    // on the board; ToggleSide then makes Black the side to move.
    composer->Type('k');
    composer->ToggleSide();
    // Accept reads only what it can use from these texts: " e 3x" gives e3, "12abc" gives 12 and
    // an empty full-move text 0.
    composer->enPassantText = " e 3x";
    composer->halfMovesText = "12abc";
    composer->fullMovesText = "";
    // The composition is invalid, so a warning box is shown first, and the chooser still decides.
    const auto result = composer->Accept(ui, choose(kCompositionNewGame));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "SDlgCompose()::OnOK()");
    EXPECT_EQ(ui.boxes[0].text.rfind("Warning - invalid composition.\r\n\r\n", 0), 0u);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->newGame);
    EXPECT_EQ(result->position.board[Sq("a8")], kWhite | kKing);
    EXPECT_EQ(result->position.sideToMove, kBlack);
    EXPECT_STREQ(result->position.enPassant, "e3");
    EXPECT_EQ(result->position.halfMoves, 12);
    EXPECT_EQ(result->position.fullMoves, 0);

    // A legal position asks no warning; the cancel choice keeps the composer open.
    ui.boxes.clear();
    auto legal = Make(kKingsOnly, kWhite, "w - - 0 1");
    // A legal position shows no warning, and the modification choice hands it back with newGame
    // false.
    const auto modification = legal->Accept(ui, choose(kCompositionModification));
    ASSERT_TRUE(modification);
    EXPECT_FALSE(modification->newGame);
    EXPECT_EQ(modification->position.board, BoardOf(kKingsOnly));
    // The cancel choice hands back nothing, which keeps the composer open.
    EXPECT_FALSE(legal->Accept(ui, choose(kCompositionCancel)));
    EXPECT_TRUE(ui.boxes.empty());
    // Three askings: the invalid board, the modification and the cancel; the empty board asked
    // none.
    EXPECT_EQ(asked, 3);
}

// With an engine running, FenForEngine gives no FEN and shows one message; without, it returns the
// assembled FEN.
TEST_F(ComposerTest, AnEngineIsNotStartedBesideARunningOne) {
    auto composer = Make(kKingsOnly);
    EXPECT_FALSE(composer->FenForEngine(ui, true));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "A UCI engine is already running");
    EXPECT_EQ(composer->FenForEngine(ui, false), "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
}

// Each press lists key, character, then Ctrl, Shift, Alt and whether focus is in a field edit, and
// the first matching rule wins: Ctrl+F goes to the FEN copy with Shift, to FEN input with Alt and
// to the GIF command alone, and Ctrl+U splits the same way on Shift.
TEST(ComposerKeys, KeysMapToTheirActionsFirstRuleFirst) {
    using A = ComposerKeyAction;
    using K = ComposerKey;
    struct Case {
        ComposerKeyPress press;
        A::Kind kind;
        // command, columns and rows default to 0, which is what an action without them must
        // report.
        int command = 0;
        int columns = 0;
        int rows = 0;
    };
    const Case cases[] = {
        {{K::F1}, A::Command, kCmdComposeHelp},
        {{K::F1, 0, false, false, false, true}, A::Command, kCmdComposeHelp},
        {{K::Delete, 0, true, true}, A::ClearKey},
        {{K::Delete, 0, true, false}, A::Default},
        {{K::Character, 'F', true, true}, A::Command, kCmdComposeFenCopy},
        {{K::Character, 'f', true, false, true}, A::Command, kCmdComposeFenInput},
        {{K::Character, 'F', true}, A::Command, kCmdComposeGif},
        {{K::Character, 'G', true}, A::Command, kCmdComposeBitmap},
        {{K::Character, 'N', true}, A::Command, kCmdComposeStart},
        {{K::Character, 'U', true, true}, A::Command, kCmdComposeRtf},
        {{K::Character, 'U', true}, A::Command, kCmdComposeEngine},
        {{K::Character, 'X', true}, A::Default},
        {{K::Left, 0, true}, A::Default},
        // Ctrl keys work from the field edits; everything else goes to the edit there.
        {{K::Character, 'N', true, false, false, true}, A::Command, kCmdComposeStart},
        {{K::Character, 'Q', false, false, false, true}, A::Default},
        {{K::Delete, 0, false, false, false, true}, A::Default},
        {{K::Left, 0, false, false, false, true}, A::Default},
        {{K::Character, 'Q'}, A::Type},
        {{K::Character, '7', false, true}, A::Type},
        {{K::Character, 'C', false, false, true}, A::Default}, // Alt: the button's mnemonic
        {{K::Delete}, A::Delete},
        {{K::Left}, A::Arrow, 0, -1, 0},
        {{K::Right, 0, false, true}, A::Arrow, 0, 1, 0},
        {{K::Up}, A::Arrow, 0, 0, -1},
        {{K::Down}, A::Arrow, 0, 0, 1},
        {{K::Other}, A::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.press.key) << " '" << c.press.character << "' ctrl " << c.press.ctrl
                     << " shift " << c.press.shift << " alt " << c.press.alt << " edit "
                     << c.press.inFieldEdit);
        const A action = ComposerKeyActionOf(c.press);
        EXPECT_EQ(action.kind, c.kind);
        EXPECT_EQ(action.command, c.command);
        EXPECT_EQ(action.columns, c.columns);
        EXPECT_EQ(action.rows, c.rows);
    }
}

// The board is centred in the area: with 100 pixels and 10-pixel squares it starts at (100 - 80) /
// 2 = 10, so x 19 is column 0 and 89 column 7, while 9 and 90 lie outside it.
TEST(ComposerSquareAt, PixelsMapToTheCentredSquaresOnly) {
    // A 100 x 100 area holding an 80 x 80 board of 10-pixel squares, 10 pixels in.
    struct Case {
        int x, y;
        std::optional<ScreenSquare> square;
    };
    const Case cases[] = {
        {10, 10, ScreenSquare{0, 0}}, {19, 89, ScreenSquare{0, 7}}, {89, 20, ScreenSquare{7, 1}},
        {5, 50, std::nullopt},        {9, 10, std::nullopt},        {90, 10, std::nullopt},
        {50, 95, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposerSquareAt(c.x, c.y, 100, 100, 10), c.square) << c.x << "," << c.y;
    // A square size of 0 gives no square.
    EXPECT_EQ(ComposerSquareAt(10, 10, 100, 100, 0), std::nullopt);
}

} // namespace
} // namespace varnoth
