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

// Maps a square name to a board index with a8 as 0 and h1 as 63; "e2" gives (8-2)*8+4 = 52. The
// name is not checked.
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
    // The file starts with the image's unpacked length in four little-endian bytes, followed by
    // the zlib stream. The cast on the top byte keeps the shift out of int's sign bit.
    const uLongf size =
        file[0] | file[1] << 8 | file[2] << 16 | static_cast<std::uint32_t>(file[3]) << 24;
    std::vector<std::uint8_t> image(size);
    uLongf unpacked = size;
    ASSERT_EQ(uncompress(image.data(), &unpacked, file.data() + 4, file.size() - 4), Z_OK);
    SIndexVP_t<SIndexIV_Data> reader(image.data(), image.size());
    // Hashes the board with the side to move, expects the image to hold that key, and decodes the
    // record's data.
    auto record = [&](const Board& board, int blackToMove) {
        SIndexIV_Data rec;
        rec.key = HashPosition(board, blackToMove);
        EXPECT_TRUE(reader.Find(rec));
        return DecodeExplorerRecord(rec.data, static_cast<std::size_t>(rec.dataLength));
    };

    Board board = app.startBoard;
    const auto start = record(board, 0);
    ASSERT_TRUE(start.has_value());
    // The three counts add up to the four games the collection gave, and the start position's
    // moves are listed in the order shown.
    EXPECT_EQ(start->whiteWins, 2);
    EXPECT_EQ(start->blackWins, 1);
    EXPECT_EQ(start->draws, 1);
    EXPECT_EQ(start->moves, (std::vector<std::uint16_t>{Move("e2", "e4"), Move("d2", "d4")}));

    // Moves a piece with no legality check, so a capture simply overwrites the target square. That
    // is enough for these plain moves, but not for castling, en passant or promotion.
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
    // After 1.e4 e5 2.Qh5 Nc6 3.Bc4 Nf6 it is White to move, and Qxf7 is the only move filed,
    // carrying the check flag.
    const auto beforeMate = record(board, 0);
    ASSERT_TRUE(beforeMate.has_value());
    EXPECT_EQ(beforeMate->moves, (std::vector<std::uint16_t>{Move("h5", "f7", /*check=*/true)}));
    play("h5", "f7");
    // The mated position is still filed with its result, though no move follows it.
    const auto mated = record(board, 1);
    ASSERT_TRUE(mated.has_value());
    EXPECT_EQ(mated->whiteWins, 1);
    EXPECT_TRUE(mated->moves.empty());
}

TEST(ExplorerDatabaseGames, PromotionsAddNoMoveButThePositionsAfterThemAreFiled) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    const std::string pgn = "[Event \"promotion\"]\n[Result \"1-0\"]\n[SetUp \"1\"]\n"
                            "[FEN \"8/P6k/8/8/8/8/8/K7 w - - 0 1\"]\n\n"
                            "1. a8=Q Kg6 2. Qb8 1-0\n";
    SExplorerDatabaseBuilder builder;
    ASSERT_EQ(AddCollectionToExplorerDatabase(app, pgn, "promotion.pgn", builder), 1);
    EXPECT_TRUE(app.readErrors.Texts().empty());

    // Board{} leaves every square empty; the three pieces placed here match the FEN.
    Board board{};
    board[Square("a7")] = kWhite | kPawn;
    board[Square("h7")] = kBlack | kKing;
    board[Square("a1")] = kWhite | kKing;
    // a8=Q cannot be told as a move word: the position before it gets no move (and, having no
    // other, is not filed, as before a pass).
    EXPECT_FALSE(builder.RecordOf(HashPosition(board, 0)).has_value());

    // The position after a8=Q has Black to move, so it is hashed with 1.
    board[Square("a7")] = 0;
    board[Square("a8")] = kWhite | kQueen;
    const auto after = builder.RecordOf(HashPosition(board, 1));
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->whiteWins, 1);
    EXPECT_EQ(after->moves, (std::vector<std::uint16_t>{Move("h7", "g6")}));
}

} // namespace
} // namespace varnoth
