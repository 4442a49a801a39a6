// Tests of EcoDatabase: the lookups by move order and by position, checked hits, the position
// index image, and the failures of building and unpacking.
#include "analysis/eco_database.h"
#include "analysis/position_hash.h"
#include "game/fen.h"
#include "support/hashes.h"
#include "tests/analysis/eco_test_table.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

using testing::EcoFixture;

// Starts from a zeroed board and lets FENToBoard fill it from a placement-only FEN field, so each
// constant below is a bare piece layout whose side to move is given separately at each lookup.
Board BoardOf(const char* placement) {
    Board board{};
    FENToBoard(placement, board);
    return board;
}

const Board kAfterE4 = BoardOf("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
// Reached by both C44 and C46 after four plies, so White is to move here; the castled Berlin board
// comes after an odd number of plies, with Black to move.
const Board kTwoKnights = BoardOf("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R");
const Board kBerlinCastled = BoardOf("r1bqkb1r/pppp1ppp/2n2n2/1B2p3/4P3/5N2/PPPP1PPP/RNBQ1RK1");

TEST(EcoDatabase, LookupsByMovesAndByPosition) {
    EcoFixture fixture;
    EcoDatabase db(fixture.model.app, fixture.packed, fixture.positionIndex);
    EXPECT_FALSE(db.IsBuilt());
    EXPECT_FALSE(db.LineForMoves("e2e4"));
    ASSERT_TRUE(db.Build());
    EXPECT_TRUE(fixture.model.ui.boxes.empty());
    EXPECT_EQ(db.Text(), testing::kSmallTable);

    struct MovesCase {
        const char* moves;
        const char* code; // null: no line
    };
    // "aba88" shares its HashBytes key with "abbdg", so it finding no line shows that a hit by key
    // is confirmed by comparing the moves; "e2e4e7e5g1f3" is a prefix of table lines but no line
    // of its own.
    for (const MovesCase& c : {MovesCase{"e2e4", "B00"}, MovesCase{"e2e4e7e5g1f3b8c6", "C44"},
                               MovesCase{"g1f3b8c6e2e4e7e5", "C46"},
                               MovesCase{"e2e4e7e5g1f3b8c6f1b5", "C60"}, // tab runs around moves
                               MovesCase{"e2e4e7e5g1f3", nullptr}, MovesCase{"", nullptr},
                               MovesCase{"aba88", nullptr}, // HashBytes("abbdg"), other moves
                               MovesCase{"abbdg", "X99"}}) {
        const auto line = db.LineForMoves(c.moves);
        ASSERT_EQ(line.has_value(), c.code != nullptr) << c.moves;
        if (line) {
            EXPECT_EQ(line->code, c.code) << c.moves;
        }
    }
    // Proves the collision the "aba88" case relies on, so that case cannot pass merely because the
    // keys differ.
    ASSERT_EQ(HashBytes("aba88", 5), HashBytes("abbdg", 5));
    EXPECT_EQ(db.LineForMoves("e2e4e7e5g1f3b8c6f1b5")->name, "Ruy Lopez");

    // 1.e4 with Black to move is B00; the same board with White to move is no line.
    EXPECT_EQ(db.LineForPosition(kAfterE4, true)->moves, "e2e4");
    // The side to move is part of the position key: the same board with the other side to move
    // misses.
    EXPECT_FALSE(db.LineForPosition(kAfterE4, false));
    // Two lines reach one position: the later line of the table answers.
    EXPECT_EQ(db.LineForPosition(kTwoKnights, false)->code, "C46");
    // Castling is written as the king's move and moves the rook too.
    EXPECT_EQ(db.LineForPosition(kBerlinCastled, true)->code, "C65");
}

// A hit by key whose line does not lead to the position asked for is passed over.
TEST(EcoDatabase, PositionHitIsCheckedAgainstTheLine) {
    EcoFixture fixture;
    // With no position index image, ByPosition is the index StartECODatabase built from the table,
    // which can take the false entries inserted below.
    EcoDatabase db(fixture.model.app, fixture.packed, {});
    ASSERT_EQ(db.StartECODatabase(), 1);
    // Payloads are offsets into Text: b00 is where the B00 line starts, and offset 0 is the first
    // line, A04.
    const std::uint32_t b00 = static_cast<std::uint32_t>(db.Text().find("B00"));
    const Board empty{};
    // B00's moves do not lead to an empty board, so this entry's line fails the check and the
    // lookup misses.
    db.ByPosition()->Insert({HashPosition(empty, 1), b00});
    EXPECT_FALSE(db.LineForPosition(empty, true));
    // The same check lets the true line through behind a false entry of its key.
    db.ByPosition()->Insert({HashPosition(kAfterE4, 1), 0});
    EXPECT_EQ(db.LineForPosition(kAfterE4, true)->code, "B00");
}

TEST(EcoDatabase, PositionIndexImageHoldsEveryLinesFinalPosition) {
    EcoFixture fixture;
    EcoDatabase db(fixture.model.app, fixture.packed, fixture.positionIndex);
    ASSERT_EQ(db.StartECODatabase(), 1);
    ASSERT_EQ(db.StartExplorerECODatabase(), 1);
    const SIndexP_t<SIndexIIData>* reader = db.PositionIndex();
    ASSERT_NE(reader, nullptr);
    int lines = 0;
    // Each offset is the start of a line; adding one to the offset of a line's newline gives the
    // start of the next line.
    for (std::size_t at = 0; at < db.Text().size(); at = db.Text().find('\n', at) + 1) {
        const auto position = db.FinalPosition(static_cast<std::uint32_t>(at));
        // "abbdg" is not a sequence of square pairs, so X99 has no final position to index.
        if (db.LineAt(static_cast<std::uint32_t>(at)).code == "X99") {
            EXPECT_FALSE(position) << "moves that are no squares have no position";
            continue;
        }
        ASSERT_TRUE(position) << at;
        SIndexPEntry found;
        ASSERT_TRUE(reader->Find({HashPosition(position->first, position->second), 0}, found));
        // C44 and C46 share a position, so the entry found may carry the other line's offset; the
        // two are compared by position, not by offset.
        EXPECT_EQ(db.FinalPosition(found.data.payload), position);
        ++lines;
    }
    // All eight table lines but X99.
    EXPECT_EQ(lines, 7);
}

TEST(EcoDatabase, BuildFailuresAreToldAndBuildNothing) {
    struct Case {
        const char* quirk;
        std::vector<std::uint8_t> packed;
        const char* message;
    };
    const std::vector<std::uint8_t> good = testing::PackText(testing::kSmallTable);
    const Case cases[] = {
        {"no resource", {}, "FindResource() could not find ECO database"},
        {"cut before the end code", std::vector<std::uint8_t>(good.begin(), good.begin() + 40),
         "Fatal error during code expansion"},
    };
    for (const Case& c : cases) {
        testing::TestModel model;
        EcoDatabase db(model.app, c.packed, {});
        EXPECT_EQ(db.StartECODatabase(), 0) << c.quirk;
        EXPECT_FALSE(db.IsBuilt());
        // A failed start leaves nothing built, and Build fails too.
        EXPECT_FALSE(db.Build());
        ASSERT_FALSE(model.ui.boxes.empty()) << c.quirk;
        EXPECT_EQ(model.ui.boxes[0].text, c.message) << c.quirk;
        EXPECT_EQ(model.ui.boxes[0].caption, "StartECODatabase()");
        EXPECT_FALSE(db.LineForMoves("e2e4"));
    }
}

TEST(EcoDatabase, DamagedPositionIndexIsRefused) {
    EcoFixture fixture;
    const std::vector<std::uint8_t>& good = fixture.positionIndex;
    // Writes size, low byte first, over the 4-byte size field and keeps the stream after it
    // unchanged.
    const auto withSize = [&](std::uint32_t size) {
        std::vector<std::uint8_t> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<std::uint8_t>(size >> (8 * i));
        return bytes;
    };
    // Reads the declared size from its three low bytes only.
    const std::uint32_t real = good[0] | good[1] << 8 | good[2] << 16;
    struct Case {
        const char* quirk;
        std::vector<std::uint8_t> packed;
        const char* reason; // part of the message
    };
    const Case cases[] = {
        {"no resource", {}, "FindResource() could not find Explorer database"},
        {"shorter than its size field", {1, 2}, "fewer than the 4 of the size field"},
        {"declared size too small", withSize(real - 1), "zlib reports error -5"},
        {"declared size too large", withSize(real + 1), "not the"},
        {"declared size beyond any stream", withSize(0xFFFFFFF0u), "cannot come from"},
        {"stream cut", std::vector<std::uint8_t>(good.begin(), good.end() - 10),
         "zlib reports error"},
        {"stream damaged",
         [&] {
             std::vector<std::uint8_t> bytes = good;
             // Inverts every bit of one byte past the size field, inside the compressed stream.
             bytes[6] ^= 0xFF;
             return bytes;
         }(),
         "zlib reports error"},
    };
    for (const Case& c : cases) {
        testing::TestModel model;
        // The table is the good one, so only the index start may fail, and the single message box
        // comes from it.
        EcoDatabase db(model.app, fixture.packed, c.packed);
        EXPECT_EQ(db.StartExplorerECODatabase(), 0) << c.quirk;
        EXPECT_EQ(db.PositionIndex(), nullptr);
        ASSERT_EQ(model.ui.boxes.size(), 1u) << c.quirk;
        EXPECT_NE(model.ui.boxes[0].text.find(c.reason), std::string::npos)
            << c.quirk << ": " << model.ui.boxes[0].text;
        EXPECT_EQ(model.ui.boxes[0].caption, "StartExplorerECODatabase()");
    }
}

} // namespace
} // namespace varnoth
