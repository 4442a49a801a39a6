// Random legal games for the PGN writer's tests: a main line and side lines played through
// EnterMove, with comments, pre-move texts, glyphs, results and the program's codes attached.
#pragma once

#include "game/move_entry.h"
#include "game_builder.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace varnoth::testing {

class RandomGames {
  public:
    explicit RandomGames(unsigned seed) : rng_(seed) {}

    /// Plays a random legal move at the game's current node; kNoNode when there is none.
    NodeRef PlayRandomMove(SGridFrame& game) {
        ModelContext& app = game.app;
        Board board;
        GetBoardAtNode(app, game.current(), board);
        game.FindKings(board);
        const std::uint8_t side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < 64; ++from) {
            if (!(board[from] & side))
                continue;
            for (int to = 0; to < 64; ++to) {
                std::string message;
                if (to != from &&
                    game.IsMoveValid(board, side, {from % 8, from / 8}, {to % 8, to / 8}, &message))
                    moves.emplace_back(from, to);
            }
        }
        std::shuffle(moves.begin(), moves.end(), rng_);
        constexpr std::uint8_t kPieces[] = {kQueen, kRook, kBishop, kKnight};
        for (auto [from, to] : moves) {
            Board after = board;
            const bool promotes = (board[from] & kPawn) && (to / 8 == 0 || to / 8 == 7);
            const MoveRequest move{
                {from % 8, from / 8}, {to % 8, to / 8}, promotes ? kPieces[Pick(4)] : kNoPromotion};
            if (EnterMove(app, after, game, move, kEntryInteractive, side).entered)
                return game.current();
        }
        return kNoNode;
    }

    /// Every node of the game, the root first.
    static std::vector<NodeRef> AllNodes(const SGridFrame& game) {
        std::vector<NodeRef> nodes, todo{game.root()};
        while (!todo.empty()) {
            NodeRef ref = todo.back();
            todo.pop_back();
            for (; ref != kNoNode; ref = game.Node(ref).next()) {
                nodes.push_back(ref);
                for (const SBranchDetails* branch : game.app.branches.FindAll(ref))
                    todo.push_back(branch->first);
            }
        }
        return nodes;
    }

    /// Fills game with a main line of up to plies moves and up to branches side lines; with
    /// details, also comments, pre-move texts at the starts of side lines, ratings,
    /// assessments, a result on the last main-line move (and in the Result tag), and with
    /// codes diagrams, bookmarks, stored positions, arrows, the primary position and the board
    /// side.
    void Fill(SGridFrame& game, int plies, int branches, bool details, bool codes) {
        for (int i = 0; i < plies && PlayRandomMove(game) != kNoNode; ++i) {
        }
        const NodeRef mainEnd = game.current();
        for (int b = 0; b < branches; ++b) {
            const std::vector<NodeRef> nodes = AllNodes(game);
            const NodeRef at = nodes[Pick(static_cast<int>(nodes.size()))];
            if (at == mainEnd)
                continue;
            game.SetCurrent(at);
            game.SetLink(at);
            game.SetCurrentLine(game.GetLineRecord(at));
            const int length = 1 + Pick(6);
            for (int i = 0; i < length && PlayRandomMove(game) != kNoNode; ++i) {
            }
        }
        if (!details)
            return;
        ModelContext& app = game.app;
        const std::vector<NodeRef> nodes = AllNodes(game);
        for (NodeRef ref : nodes) {
            SMoveNode& node = game.Node(ref);
            if (ref != game.root()) {
                if (Pick(4) == 0)
                    node.setRating(Pick(7));
                if (Pick(5) == 0)
                    node.setAssessment(Pick(6));
            }
            if (Pick(6) == 0) {
                std::string text = Words();
                game.SetComment(SGridFrame::kCommentText, 1, ref, &text);
            }
            const NodeRef prev = node.prev();
            if (prev != kNoNode && game.Node(prev).next() != ref && Pick(3) == 0) {
                std::string text = Words();
                game.SetComment(SGridFrame::kPreMoveText, 1, ref, &text);
            }
            if (codes) {
                if (Pick(12) == 0)
                    node.setDiagram(true);
                if (Pick(15) == 0)
                    game.SetBookmark(ref, 1 + Pick(20));
                if (Pick(20) == 0)
                    game.StorePosition('0' + Pick(10), ref);
                if (Pick(15) == 0) {
                    app.arrows.Insert(ref, std::make_unique<std::string>("Ge2e4,Rd1d8"));
                    node.setHasArrows(true);
                }
            }
        }
        // The main line's end (found again: side lines may have taken its place).
        NodeRef end = game.root();
        while (game.Node(end).next() != kNoNode)
            end = game.Node(end).next();
        if (end != game.root() && Pick(3) != 0) {
            const int result = 1 + Pick(3);
            game.Node(end).setResult(result);
            constexpr const char* kTags[] = {"", "1-0", "0-1", "1/2-1/2"};
            game.header.Set(SSGFDetails::Result, kTags[result]);
        }
        if (codes) {
            game.SetPrimary(nodes[Pick(static_cast<int>(nodes.size()))]);
            game.flipped = static_cast<std::uint8_t>(Pick(2));
        }
        // Header values that read back as written (an empty slot comes back as "?").
        SSGFDetails& h = game.header;
        h.Set(SSGFDetails::White, "White " + std::to_string(Pick(1000)));
        h.Set(SSGFDetails::Black, "Black " + std::to_string(Pick(1000)));
        h.Set(SSGFDetails::Event, "Random \"event\" C:\\games");
        h.Set(SSGFDetails::EventDate, "2024.??.??");
        h.Set(SSGFDetails::Site, "Here");
        h.Set(SSGFDetails::Date, "2024.05.01");
        h.Set(SSGFDetails::Round, std::to_string(1 + Pick(9)));
        if (h[SSGFDetails::Result].empty())
            h.Set(SSGFDetails::Result, "*");
    }

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  private:
    // A comment of a few words: no braces, no "%" and no blanks at either end, so that it
    // reads back as written.
    std::string Words() {
        constexpr const char* kWords[] = {
            "good",          "bad", "the knight", "(idea)", "with;semi",
            "line\r\nbreak", "$1",  "1-0",        "draw?",  "!"};
        std::string text = kWords[Pick(10)];
        for (int n = Pick(4); n > 0; --n) {
            text += ' ';
            text += kWords[Pick(10)];
        }
        return text;
    }

    std::mt19937 rng_;
};

} // namespace varnoth::testing
