// Tests of gathering a PGN collection into the Explorer games database.
#include "analysis/explorer_database_games.h"
#include "analysis/position_hash.h"
#include "game/model_context.h"
#include "index/varlen_image.h"
#include "support/load_file.h"
#include "support/ui_services_recorder.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace varnoth {
namespace {

int Square(const char* name) {
    return (8 - (name[1] - '0')) * 8 + (name[0] - 'a');
}

std::uint16_t Move(const char* from, const char* to, bool check = false) {
    return ExplorerMoveWord(Square(from), Square(to), check);
}

TEST(ExplorerDatabaseGames, FixtureCollectionBuildsAFileWithEveryPosition) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    const auto text = LoadFile(ui, std::string(VARNOTH_TESTDATA) + "pgn/explorer-four-games.pgn");
    ASSERT_TRUE(text.has_value());
    SExplorerDatabaseBuilder builder;
    EXPECT_EQ(AddCollectionToExplorerDatabase(app, *text, "explorer-four-games.pgn", builder), 4);
    EXPECT_TRUE(app.readErrors.Texts().empty());

    // Unpack the file as the Explorer does and look positions up in the image.
    const std::vector<std::uint8_t> file = builder.FileBytes();
    ASSERT_GT(file.size(), 4u);
    const uLongf size =
        file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24;
    std::vector<std::uint8_t> image(size);
    uLongf unpacked = size;
    ASSERT_EQ(uncompress(image.data(), &unpacked, file.data() + 4, file.size() - 4), Z_OK);
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    auto record = [&](const Board& board, int blackToMove) {
        SIndexIV_Data rec;
        rec.key = HashPosition(board, blackToMove);
        EXPECT_TRUE(reader.Find(rec));
        return DecodeExplorerRecord(rec.data, static_cast<std::size_t>(rec.dataLength));
    };

    Board board = app.startBoard;
    const auto start = record(board, 0);
    ASSERT_TRUE(start.has_value());
    EXPECT_EQ(start->whiteWins, 2);
    EXPECT_EQ(start->blackWins, 1);
    EXPECT_EQ(start->draws, 1);
    EXPECT_EQ(start->moves, (std::vector<std::uint16_t>{Move("e2", "e4"), Move("d2", "d4")}));

    auto play = [&](const char* from, const char* to) {
        board[Square(to)] = board[Square(from)];
        board[Square(from)] = 0;
    };
    play("e2", "e4");
    const auto afterE4 = record(board, 1);
    ASSERT_TRUE(afterE4.has_value());
    EXPECT_EQ(afterE4->moves, (std::vector<std::uint16_t>{Move("e7", "e5"), Move("c7", "c5")}));
    play("e7", "e5");
    play("d1", "h5");
    play("b8", "c6");
    play("f1", "c4");
    play("g8", "f6");
    const auto beforeMate = record(board, 0);
    ASSERT_TRUE(beforeMate.has_value());
    EXPECT_EQ(beforeMate->moves, (std::vector<std::uint16_t>{Move("h5", "f7", /*check=*/true)}));
    play("h5", "f7");
    const auto mated = record(board, 1);
    ASSERT_TRUE(mated.has_value());
    EXPECT_EQ(mated->whiteWins, 1);
    EXPECT_TRUE(mated->moves.empty());
}

} // namespace
} // namespace varnoth
