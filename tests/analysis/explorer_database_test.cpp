// Tests of the Explorer's position records and of gathering games into the games database file.
#include "analysis/explorer_database.h"
#include "index/varlen_image.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <zlib.h>

namespace varnoth {
namespace {

using Ply = SExplorerDatabaseBuilder::Ply;

// The bytes hold three little-endian counters (1, 2, 3), a count byte 0x83 whose low seven bits
// give three moves, then three little-endian move words. So 0x7E, 0x0B reads as 0x0B7E.
TEST(ExplorerRecord, MoveCountIsTheLowSevenBits) {
    const std::uint8_t data[] = {1, 0, 2, 0, 3, 0, 0x83, 0x7E, 0x0B, 0x24, 0x07, 0x01, 0x10};
    const auto record = DecodeExplorerRecord(data, sizeof data);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->whiteWins, 1);
    EXPECT_EQ(record->blackWins, 2);
    EXPECT_EQ(record->draws, 3);
    EXPECT_EQ(record->moves, (std::vector<std::uint16_t>{0x0B7E, 0x0724, 0x1001}));
    // Knight g1-f3: from 62, to 45.
    EXPECT_EQ(record->moves[0], ExplorerMoveWord(62, 45, false));
    // Every shorter prefix, the empty one included, must be refused. That covers a count byte that
    // promises more words than remain.
    for (std::size_t cut = 0; cut < sizeof data; ++cut)
        EXPECT_FALSE(DecodeExplorerRecord(data, cut).has_value()) << cut;
}

TEST(ExplorerRecord, EncodesTheLayoutAndRoundTrips) {
    SExplorerRecord record{0x1234, 5, 0xFFFF, {ExplorerMoveWord(52, 36, true)}};
    const std::vector<std::uint8_t> bytes = EncodeExplorerRecord(record);
    // The count byte is written as plain 1. The word 0x1934 is from 52 in the low six bits, plus
    // 36 × 64 for the target, plus 0x1000 for the check flag.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x34, 0x12, 5, 0, 0xFF, 0xFF, 1, 0x34, 0x19}));
    EXPECT_EQ(DecodeExplorerRecord(bytes.data(), bytes.size()), record);
}

TEST(ExplorerBuilder, CountsEachGameOncePerPositionAndOrdersMovesByUse) {
    SExplorerDatabaseBuilder builder;
    const std::uint16_t e4 = ExplorerMoveWord(52, 36, false);
    const std::uint16_t d4 = ExplorerMoveWord(51, 35, false);
    const std::uint16_t nf3 = ExplorerMoveWord(62, 45, false);
    // The first game passes position 1 twice (a repetition).
    builder.AddGame({{1, nf3}, {2, 100}, {1, nf3}, {2, 101}}, 3, SGameOutcome::WhiteWins);
    // d4 is used in two games and so sorts ahead of Nf3. That ordering shows Nf3's repeat inside
    // game one counted only once.
    builder.AddGame({{1, d4}}, 4, SGameOutcome::Draw);
    builder.AddGame({{1, d4}}, 4, SGameOutcome::BlackWins);
    // An unknown outcome still files the move but changes no counter. A missing final key files no
    // final position.
    builder.AddGame({{1, e4}}, std::nullopt, SGameOutcome::Unknown);
    const auto start = builder.RecordOf(1);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->whiteWins, 1);
    EXPECT_EQ(start->blackWins, 1);
    EXPECT_EQ(start->draws, 1);
    EXPECT_EQ(start->moves, (std::vector<std::uint16_t>{d4, nf3, e4}));
    // Position 2 keeps its two moves in the order they were added, one use each.
    EXPECT_EQ(builder.RecordOf(2)->moves, (std::vector<std::uint16_t>{100, 101}));
    // The final position of game one takes the outcome but gets no moves.
    EXPECT_EQ(builder.RecordOf(3)->whiteWins, 1);
    EXPECT_TRUE(builder.RecordOf(3)->moves.empty());
    EXPECT_EQ(builder.RecordOf(4)->draws, 1);
    EXPECT_FALSE(builder.RecordOf(9).has_value());
}

TEST(ExplorerBuilder, CountersStopAtTheirLimitAndMovesAtTheEntryLimit) {
    SExplorerDatabaseBuilder builder;
    // 65,540 draws stop at 65,535 instead of wrapping to 4.
    for (int i = 0; i < 65540; ++i)
        builder.AddGame({{7, 1}}, std::nullopt, SGameOutcome::Draw);
    EXPECT_EQ(builder.RecordOf(7)->draws, 65535);
    // Distinct moves beyond kExplorerMaxMoves are dropped.
    for (int m = 0; m < kExplorerMaxMoves + 6; ++m)
        builder.AddGame({{8, static_cast<std::uint16_t>(m)}}, std::nullopt, SGameOutcome::Draw);
    EXPECT_EQ(builder.RecordOf(8)->moves.size(), static_cast<std::size_t>(kExplorerMaxMoves));
    // Every record fits the index: the image holds both positions.
    const std::vector<std::uint8_t> image = builder.Image();
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    SIndexIV_Data rec;
    rec.key = 8;
    ASSERT_TRUE(reader.Find(rec));
    // Seven bytes hold the three 16-bit counters and the count byte, followed by two bytes per
    // move.
    EXPECT_EQ(rec.dataLength, 7 + 2 * kExplorerMaxMoves);
}

TEST(ExplorerBuilder, FileUnpacksToAnImageThatFindsEveryRecord) {
    SExplorerDatabaseBuilder builder;
    for (std::uint32_t g = 0; g < 300; ++g) {
        std::vector<Ply> plies;
        for (std::uint32_t p = 0; p < 40; ++p)
            plies.push_back({p * 1000 + g % 17, static_cast<std::uint16_t>(g % 5)});
        builder.AddGame(plies, 999999, g % 3 == 0 ? SGameOutcome::WhiteWins : SGameOutcome::Draw);
    }
    const std::vector<std::uint8_t> file = builder.FileBytes();
    ASSERT_GT(file.size(), 4u);
    const std::uint32_t size =
        file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24;
    std::vector<std::uint8_t> image(size);
    uLongf unpacked = size;
    ASSERT_EQ(uncompress(image.data(), &unpacked, file.data() + 4, file.size() - 4), Z_OK);
    ASSERT_EQ(unpacked, size);
    EXPECT_EQ(image, builder.Image());
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    // Key 0 is ply 0 of game 0. Key 16 is ply 0 of game 16. Key 39016 is ply 39 of game 16. Key
    // 999999 is the shared final position.
    for (std::uint32_t key : {0u, 16u, 39016u, 999999u}) {
        SIndexIV_Data rec;
        rec.key = key;
        ASSERT_TRUE(reader.Find(rec)) << key;
        EXPECT_EQ(DecodeExplorerRecord(rec.data, static_cast<std::size_t>(rec.dataLength)),
                  builder.RecordOf(key));
    }

    const testing::ScratchFolder scratch;
    const std::filesystem::path& dir = scratch.path();
    // WriteFile gives an empty optional on success and a value when the folder does not exist.
    EXPECT_FALSE(builder.WriteFile((dir / "Varnoth.db").string()).has_value());
    EXPECT_EQ(std::filesystem::file_size(dir / "Varnoth.db"), file.size());
    EXPECT_TRUE(builder.WriteFile((dir / "missing" / "Varnoth.db").string()).has_value());
}

} // namespace
} // namespace varnoth
