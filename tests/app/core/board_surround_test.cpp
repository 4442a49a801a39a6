// tests/app/core/board_surround_test.cpp: the material balance, the caption, the texts around
// the board with their geometry, and the cache of the coordinate margins.
#include "app/core/board_surround.h"
#include "game/fen.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

Board FromPlacement(std::string_view placement) {
    Board board{};
    std::size_t square = 0;
    for (const char c : placement) {
        if (c == '/')
            continue;
        if (c >= '1' && c <= '8')
            square += static_cast<std::size_t>(c - '0');
        else
            board[square++] = PieceFromLetter(c);
    }
    return board;
}

// Each case gives a placement, the six letters the pieces are written with (king first, then queen
// to pawn), and the surplus expected for each side. A piece type's surplus repeats its letter, so
// "RRPPP" is two rooks and three pawns more. The German set "KDTLSB" shows that the second letter
// stands for the queen.
TEST(MaterialBalance, SurplusLettersPerSideInQueenToPawnOrder) {
    struct Case {
        const char* placement;
        const char* letters;
        const char* black;
        const char* white;
    };
    const Case cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", "KQRBNP", "", ""},
        // White has an extra queen, Black an extra knight and pawn.
        {"4k3/pp2n3/8/8/8/8/P7/3QK3", "KQRBNP", "NP", "Q"},
        {"4k3/8/8/8/8/8/PPP5/RR2K3", "KQRBNP", "", "RRPPP"},
        {"q3k3/8/8/8/8/8/8/4K3", "KDTLSB", "D", ""},
        // Kings are never counted.
        {"4k3/8/8/8/8/8/8/4KK2", "KQRBNP", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        // FromPlacement fills a bare board, so only the pieces count here; nothing about castling
        // or the side to move is involved.
        const MaterialStrings strings = MaterialBalance(FromPlacement(c.placement), c.letters);
        EXPECT_EQ(strings.black, c.black);
        EXPECT_EQ(strings.white, c.white);
    }
}

// Members are built in declaration order, so the recorder exists before the model context that
// takes it, and the context before the game frame.
class SurroundTest : public ::testing::Test {
  protected:
    UiServicesRecorder ui_;
    ModelContext model_{ui_};
    SGridFrame game_{model_};
};

// The "[place/count]" part appears only when count is above one, and the players only once a name
// is set. A side without a name, or with an empty one, shows as "(null)".
TEST_F(SurroundTest, CaptionShowsFileNamePlaceAndPlayers) {
    EXPECT_EQ(CaptionText("", 1, 1, &game_), "");
    EXPECT_EQ(CaptionText("/home/user/games/one.pgn", 1, 1, &game_), "one.pgn");
    EXPECT_EQ(CaptionText("/home/user/games/many.pgn", 2, 5, &game_), "many.pgn  [2/5]");
    game_.header.Set(SSGFDetails::White, "Anna");
    EXPECT_EQ(CaptionText("a.pgn", 1, 1, &game_), "a.pgn  Anna / (null)");
    game_.header.Set(SSGFDetails::White, "");
    game_.header.Set(SSGFDetails::Black, "Bert");
    EXPECT_EQ(CaptionText("", 3, 4, &game_), "  [3/4]  (null) / Bert");
}

// Names and file names of UTF-8 and of Windows-1252 side by side: the caption and the heading
// above the board are screen text, each stored text read by itself as UTF-8 when it is, else as
// Windows-1252, so that neither garbles the other.
TEST_F(SurroundTest, TextsOfDifferentEncodingsEachShowAsMeant) {
    struct Case {
        const char* name;
        const char* file;
        const char* white;
        const char* black;
        const char* caption;
        const char* players;
    };
    const Case cases[] = {
        {"UTF-8 White, Windows-1252 Black", "/g/a.pgn", "W\xC3\xBC", "M\xFCller",
         "a.pgn  [2/3]  W\xC3\xBC / M\xC3\xBCller", "[2/3]   W\xC3\xBC / M\xC3\xBCller"},
        {"Windows-1252 White, UTF-8 Black", "/g/a.pgn", "\x80 M\xFCller", "Ren\xC3\xA9",
         "a.pgn  [2/3]  \xE2\x82\xAC M\xC3\xBCller / Ren\xC3\xA9",
         "[2/3]   \xE2\x82\xAC M\xC3\xBCller / Ren\xC3\xA9"},
        {"a Windows-1252 file name beside a UTF-8 name", "/g/B\xE4ren.pgn", "W\xC3\xBC", "",
         "B\xC3\xA4ren.pgn  [2/3]  W\xC3\xBC / (null)", "[2/3]   W\xC3\xBC / (null)"},
        {"a UTF-8 file name beside a Windows-1252 name", "/g/B\xC3\xA4ren.pgn", "", "M\xFCller",
         "B\xC3\xA4ren.pgn  [2/3]  (null) / M\xC3\xBCller", "[2/3]   (null) / M\xC3\xBCller"},
    };
    // Both names are set anew on each pass, so a name from an earlier case cannot carry over into
    // this one through the shared fixture game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_.header.Set(SSGFDetails::White, c.white);
        game_.header.Set(SSGFDetails::Black, c.black);
        EXPECT_EQ(CaptionText(c.file, 2, 3, &game_), c.caption);
        // The other inputs keep their defaults, and the players line alone is checked: place,
        // three spaces, then White / Black.
        SurroundInput input;
        input.game = &game_;
        input.place = 2;
        input.count = 3;
        input.path = c.file;
        EXPECT_EQ(BuildSurroundTexts(input).players, c.players);
    }
}

// On the unreversed board Black's surplus (knight and pawn) is at the top and White's queen at the
// bottom.
TEST_F(SurroundTest, TextsFollowTheSettingsAndTheSideAtTheTop) {
    const Board board = FromPlacement("4k3/pp2n3/8/8/8/8/P7/3QK3");
    game_.header.Set(SSGFDetails::White, "Anna");
    SurroundInput input;
    input.game = &game_;
    input.board = &board;
    input.place = 2;
    input.count = 3;
    input.path = "/x/y.pgn";
    input.infoLine = "White to move";
    SurroundTexts texts = BuildSurroundTexts(input);
    EXPECT_EQ(texts.players, "[2/3]   Anna / (null)");
    EXPECT_EQ(texts.fileName, "y.pgn");
    EXPECT_EQ(texts.topMaterial, "NP");
    EXPECT_EQ(texts.bottomMaterial, "Q");
    EXPECT_EQ(texts.infoLine, "White to move");
    // Coordinates are off by default, so no rank labels are made. The side marks stay off while
    // the board is not reversed.
    EXPECT_TRUE(texts.ranks[0].empty());
    EXPECT_FALSE(texts.sideMarks);
    EXPECT_EQ(texts.moveText, ""); // the root of a game that starts normally

    // Reversed: the surplus of the side now at the top comes first, and without coordinates
    // the side marks are drawn.
    game_.flipped = 1;
    texts = BuildSurroundTexts(input);
    EXPECT_EQ(texts.topMaterial, "Q");
    EXPECT_EQ(texts.bottomMaterial, "NP");
    EXPECT_TRUE(texts.sideMarks);
    // Turning coordinates on gives the labels for the reversed board: the first rank label is "1"
    // and the first file label is "H".
    input.coordinates = true;
    texts = BuildSurroundTexts(input);
    EXPECT_EQ(texts.ranks[0], "1");
    EXPECT_EQ(texts.files[0], "H");
    // Unreversed, the first rank label becomes "8" and "H" moves to the last file slot.
    game_.flipped = 0;
    texts = BuildSurroundTexts(input);
    EXPECT_EQ(texts.ranks[0], "8");
    EXPECT_EQ(texts.files[7], "H");

    // With the three texts switched off and a single game, the players line, the file name and the
    // info line all come out empty.
    input.showPlayers = input.showFile = input.showText = false;
    input.count = 1;
    texts = BuildSurroundTexts(input);
    EXPECT_EQ(texts.players, "");
    EXPECT_EQ(texts.fileName, "");
    EXPECT_EQ(texts.infoLine, "");
}

// The board starts at (100, 80) with 40-pixel squares, so its eight squares span 100 to 420 across
// and 80 to 400 down. The outer frame reaches 50 past the board on each side, and the inner frame
// is 3 inside the outer one. A labelled layout lowers the outer bottom edge and the strip below by
// 24.
TEST(SurroundGeometry, MarginsAndStripsAroundTheBoard) {
    EXPECT_EQ(SurroundMargin(42, 17), 52); // the square is wider than two lines
    EXPECT_EQ(SurroundMargin(24, 17), 42); // two lines are wider than the square
    const SurroundGeometry plain = SurroundLayout(100, 80, 40, 16, false);
    EXPECT_EQ(plain.outer, (SurroundRect{50, 30, 470, 450}));
    EXPECT_EQ(plain.inner, (SurroundRect{53, 33, 467, 447}));
    EXPECT_EQ(plain.top, (SurroundRect{100, 34, 420, 74}));
    EXPECT_EQ(plain.left, (SurroundRect{54, 80, 92, 400}));
    EXPECT_EQ(plain.below, plain.bottom);
    const SurroundGeometry labelled = SurroundLayout(100, 80, 40, 16, true);
    EXPECT_EQ(labelled.outer.bottom, plain.outer.bottom + 24);
    EXPECT_EQ(labelled.below.top, plain.bottom.top + 24);
}

// SurroundMarginState gives each pairing of its two flags its own number from 1 to 4. NeedsMargins
// is true only when the state differs from the one it last saw, and each call records the state.
// FramePainted makes the next call true even for the same state.
TEST(SurroundCache, MarginsAreDrawnWhenTheirKindChangesOrTheFrameWasPainted) {
    SurroundCache cache;
    const int normal = SurroundMarginState(true, false);
    const int reversed = SurroundMarginState(true, true);
    EXPECT_EQ(normal, 2);
    EXPECT_EQ(reversed, 1);
    EXPECT_EQ(SurroundMarginState(false, true), 3);
    EXPECT_EQ(SurroundMarginState(false, false), 4);
    EXPECT_TRUE(cache.NeedsMargins(normal));
    EXPECT_FALSE(cache.NeedsMargins(normal));
    EXPECT_TRUE(cache.NeedsMargins(reversed));
    cache.FramePainted();
    EXPECT_TRUE(cache.NeedsMargins(reversed));
    EXPECT_FALSE(cache.NeedsMargins(reversed));
}

} // namespace
} // namespace varnoth
