// Move generation as a user would do it, checked against published perft counts: every
// (from, to) pair, and every promotion piece, is tried with IsMoveValid and entered with
// EnterMove; the tree grows a node for each legal move.
#include "game/move_entry.h"
#include "game_builder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

struct Perft {
    testing::TestModel model;
    ModelContext& app = model.app;
    SGridFrame game{model.app};
    std::int16_t changed = 0;

    std::uint64_t Count(const Board& board, int depth) {
        if (depth == 0)
            return 1;
        const NodeRef here = game.current;
        const int side = game.Node(here).whiteMoved() ? kBlack : kWhite;
        std::uint64_t total = 0;
        for (int from = 0; from < 64; ++from) {
            if (!(board[from] & side))
                continue;
            for (int to = 0; to < 64; ++to) {
                if (to == from)
                    continue;
                game.current = here;
                game.FindKings(board);
                std::string message;
                const FileRow f{from % 8, from / 8}, t{to % 8, to / 8};
                if (!game.IsMoveValid(board, side, f, t, &message))
                    continue;
                const bool promotes = (board[from] & kPawn) && (t.row == 0 || t.row == 7);
                for (std::uint8_t piece : {kQueen, kRook, kBishop, kKnight}) {
                    Board after = board;
                    game.current = here;
                    game.FindKings(board);
                    app.entry.from = f;
                    app.entry.to = t;
                    const std::uint8_t promotion = promotes ? piece : kNoPromotion;
                    if (EnterMove(app, after, game, &changed, kEntryInteractive,
                                  static_cast<std::uint8_t>(side), promotion) == 1) {
                        game.FindKings(after);
                        total += Count(after, depth - 1);
                    }
                    if (!promotes)
                        break;
                }
            }
        }
        game.current = here;
        return total;
    }
};

struct PerftCase {
    const char* name;
    const char* fen; // nullptr: a new game from the standard start
    int depth;
    std::uint64_t nodes;
};

constexpr PerftCase kPerft[] = {
    {"start position", nullptr, 3, 8902},
    {"castling both ways and en passant",
     "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2, 2039},
    {"rook endgame with en passant", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
    {"promotions and pins", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
     9467},
    {"promotion with capture and castling",
     "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2, 1486},
};

TEST(EnterMove, GeneratesThePublishedPerftCounts) {
    for (const PerftCase& c : kPerft) {
        SCOPED_TRACE(c.name);
        Perft perft;
        if (c.fen != nullptr)
            testing::ComposeRoot(perft.game, c.fen);
        Board board;
        GetBoardAtNode(perft.app, perft.game.root, board);
        EXPECT_EQ(perft.Count(board, c.depth), c.nodes);
    }
}

} // namespace
} // namespace varnoth
