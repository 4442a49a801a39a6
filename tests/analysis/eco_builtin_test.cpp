// Tests of the built-in opening table: every line classifies to its own code, the position index
// image finds every line's position, and transpositions are recognised.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "analysis/position_hash.h"
#include "game/opening_classify.h"
#include "tests/game/game_builder.h"

#include <gtest/gtest.h>
#include <string>

namespace varnoth {
namespace {

using testing::Play;
using testing::TestModel;

// Plays a table line's moves ("e2e4e7e5...") on game, telling castling and en passant apart as
// the table writes them (a king's two-square move, a pawn's capture onto an empty square).
void PlayMoves(SGridFrame& game, std::string_view moves) {
    for (std::size_t at = 0; at + 4 <= moves.size(); at += 4) {
        const std::string from(moves.substr(at, 2)), to(moves.substr(at + 2, 2));
        Board board;
        GetBoardAtNode(game.app, game.link(), board);
        const std::uint8_t piece = board[testing::Sq(from.c_str())];
        int kind = kOrdinaryMove;
        if ((piece & kKing) && std::abs(from[0] - to[0]) == 2)
            kind = kCastling;
        else if ((piece & kPawn) && from[0] != to[0] && board[testing::Sq(to.c_str())] == 0)
            kind = kEnPassant;
        Play(game, from.c_str(), to.c_str(), kind);
    }
}

struct BuiltIn {
    TestModel model;
    EcoDatabase db{model.app, EcoTableResource(), EcoPositionIndexResource()};
    BuiltIn() { model.app.openings = &db; }
};

TEST(BuiltInOpeningTable, EveryLineClassifiesToItsOwnCode) {
    BuiltIn t;
    ASSERT_TRUE(t.db.Build());
    const std::string& text = t.db.Text();
    int lines = 0, sharedPositions = 0;
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1, ++lines) {
        const OpeningLine line = t.db.LineAt(static_cast<std::uint32_t>(at));
        SGridFrame game(t.model.app);
        PlayMoves(game, line.moves);
        t.model.app.settings.ecoByTransposition = false;
        ASSERT_TRUE(FetchECO(game).changed) << line.moves;
        EXPECT_EQ(game.header[SSGFDetails::ECO], line.code) << line.moves;
        EXPECT_EQ(game.header[SSGFDetails::Opening], line.name) << line.moves;

        // By position: the same line, unless a later line reaches the same position.
        t.model.app.settings.ecoByTransposition = true;
        FetchECO(game);
        if (game.header[SSGFDetails::Opening] != line.name) {
            ++sharedPositions;
            const auto position = t.db.FinalPosition(static_cast<std::uint32_t>(at));
            const auto other = t.db.LineForPosition(position->first, position->second);
            ASSERT_TRUE(other);
            EXPECT_NE(other->moves, line.moves);
            EXPECT_GT(other->moves.data(), line.moves.data()) << "the later line answers";
        }
    }
    EXPECT_EQ(lines, 2014);
    EXPECT_EQ(sharedPositions, 4);
    EXPECT_TRUE(t.model.ui.boxes.empty());
}

TEST(BuiltInOpeningTable, PositionIndexImage) {
    BuiltIn t;
    ASSERT_EQ(t.db.StartECODatabase(), 1);
    ASSERT_EQ(t.db.StartExplorerECODatabase(), 1);
    const SIndexP_t<SIndexIIData>& reader = *t.db.PositionIndex();
    // A root of 37 entries over 38 leaves that start right after it.
    ASSERT_EQ(reader.Length(), 16494u);
    EXPECT_EQ(reader.Image()[0], 37);
    EXPECT_EQ(reader.Image()[1], 1);
    EXPECT_EQ(reader.Image()[2] | reader.Image()[3] << 8, 450);

    const std::string& text = t.db.Text();
    for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        const auto position = t.db.FinalPosition(static_cast<std::uint32_t>(at));
        ASSERT_TRUE(position);
        SIndexPEntry found;
        ASSERT_TRUE(reader.Find({HashPosition(position->first, position->second), 0}, found));
        EXPECT_EQ(t.db.FinalPosition(found.data.payload), position) << at;
    }

    // 1.e4, Black to move: the line whose moves are e2e4 alone.
    Board board = t.model.app.startBoard;
    board[testing::Sq("e4")] = board[testing::Sq("e2")];
    board[testing::Sq("e2")] = 0;
    SIndexPEntry found;
    ASSERT_TRUE(reader.Find({HashPosition(board, 1), 0}, found));
    EXPECT_EQ(t.db.LineAt(found.data.payload).moves, "e2e4");
}

// 1.Nf3 d5 2.d4 is the position of 1.d4 d5 2.Nf3: found by position, not by move order.
TEST(BuiltInOpeningTable, TranspositionsAreRecognisedByPosition) {
    BuiltIn t;
    SGridFrame game(t.model.app);
    PlayMoves(game, "g1f3d7d5d2d4");
    ASSERT_TRUE(LoadECOAndFetch(game).value_or(OpeningFetch{}).changed);
    const std::string byOrder(game.header[SSGFDetails::Opening]);
    t.model.app.settings.ecoByTransposition = true;
    ASSERT_TRUE(FetchECO(game).changed);
    const auto direct = t.db.LineForMoves("d2d4d7d5g1f3");
    ASSERT_TRUE(direct);
    EXPECT_EQ(game.header[SSGFDetails::ECO], direct->code);
    EXPECT_EQ(game.header[SSGFDetails::Opening], direct->name);
    EXPECT_NE(byOrder, direct->name);
}

} // namespace
} // namespace varnoth
