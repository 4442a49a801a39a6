// tests/app/core/tree_edit_sequences_test.cpp: long random sequences of the edits a user makes to
// the games of a collection (moves entered, side lines brought forward, turned round, promoted and
// deleted, truncation, texts, arrows, bookmarks, stored positions, the primary position, another
// game shown) checked after every step against a plain model of each tree: the lines at every
// node in their order, each node's details, the tree walks' orders, the current node, the detail
// indexes' sizes and the pools' used slots. Once the collection goes, every node, detail and line
// record must have been given back.
#include "app/core/board_input.h"
#include "app/core/branch_commands.h"
#include "app/core/comment_search.h"
#include "app/core/compose_command.h"
#include "app/core/navigation_commands.h"
#include "game/branch_order.h"
#include "game/ech_saving.h"
#include "game/fen.h"
#include "game/move_entry.h"
#include "game/node_positions.h"
#include "game/slot_pool.h"
#include "game/tree_walks.h"
#include "tests/app/core/collection_fixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace varnoth {
namespace {

// Three games: the first read at once, the others only scanned until shown.
constexpr const char* kGames =
    "[Event \"One\"]\r\n\r\n"
    "1. e4 {Open} e5 (1... c5 {Sicilian} 2. Nf3 (2. c3) d6) 2. Nf3 Nc6 3. Bb5 *\r\n\r\n"
    "[Event \"Two\"]\r\n\r\n"
    "1. d4 d5 2. c4 (2. Nf3 Nf6 (2... c5)) e6 {Declined} *\r\n\r\n"
    "[Event \"Three\"]\r\n\r\n"
    "1. Nf3 *\r\n\r\n";

// The same games as an ECH collection.
std::string EchGames() {
    UiServicesRecorder ui;
    ModelContext app{ui};
    LoadedCollection games(app);
    LoadCollection(games, FileBytes(kGames), "games.pgn", {.readAll = true, .format = kFormatPgn});
    MemorySink out;
    for (std::size_t i = 0; i < games.size(); ++i) {
        games[i].MarkChanged(kTreeChanged | kHeaderChanged);
        WriteEchGameForSave(games[i], "", out);
    }
    return out.bytes;
}

// One node as the model sees it: its lines in the order the program keeps them, the continuation
// first and then the side lines the newest first (as the branch index lists them).
struct ModelNode {
    NodeRef parent = kNoNode;
    std::vector<NodeRef> lines;
    std::string comment, preText, arrows;
    bool composed = false; // with its one position record
};

struct ModelGame {
    NodeRef root = kNoNode;
    NodeRef current = kNoNode;
    NodeRef primary = kNoNode;
    std::map<NodeRef, ModelNode> nodes;
    std::array<NodeRef, 10> slots{};
    std::vector<std::pair<NodeRef, int>> bookmarks; // in list order
};

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class TreeEditSequences : public ::testing::Test, protected testing::ShownCollection {
  protected:
    // ---- the model taken from the program where it is not predicted -------------------------

    /// The game as it stands, in the model's terms.
    ModelGame Snapshot(const SGridFrame& game) {
        ModelGame out;
        out.root = game.root();
        out.current = game.current();
        out.primary = game.primary();
        std::vector<NodeRef> pending{game.root()};
        while (!pending.empty()) {
            const NodeRef first = pending.back();
            pending.pop_back();
            for (NodeRef at = first; at != kNoNode; at = game.Node(at).next()) {
                ModelNode& node = out.nodes[at];
                node.parent = game.Node(at).prev();
                if (game.Node(at).next() != kNoNode)
                    node.lines.push_back(game.Node(at).next());
                for (const SBranchDetails* side : model.branches.FindAll(at)) {
                    node.lines.push_back(side->first);
                    pending.push_back(side->first);
                }
                if (const std::string* text = model.comments.FindFirst(at))
                    node.comment = *text;
                if (const std::string* text = model.preTexts.FindFirst(at))
                    node.preText = *text;
                if (const std::string* text = model.arrows.FindFirst(at))
                    node.arrows = *text;
                node.composed = game.Node(at).composed() && model.composed.FindAll(at).size() == 1;
            }
        }
        for (int i = 0; i < 10; ++i)
            out.slots[i] = game.GetStoredPosition('0' + i);
        for (const SBookmarkDetails& bookmark : game.bookmarks)
            out.bookmarks.emplace_back(bookmark.node, bookmark.number);
        return out;
    }

    static std::string Describe(const ModelGame& game) {
        std::ostringstream out;
        out << "current " << game.current << " primary " << game.primary << "\n";
        std::vector<NodeRef> pending{game.root};
        while (!pending.empty()) {
            const NodeRef at = pending.back();
            pending.pop_back();
            const auto it = game.nodes.find(at);
            if (it == game.nodes.end()) {
                out << at << " missing\n";
                continue;
            }
            const ModelNode& node = it->second;
            out << at << " <" << node.parent << " [";
            for (NodeRef line : node.lines)
                out << " " << line;
            out << " ] c'" << node.comment << "' p'" << node.preText << "' a'" << node.arrows << "'"
                << (node.composed ? " composed" : "") << "\n";
            for (auto line = node.lines.rbegin(); line != node.lines.rend(); ++line)
                pending.push_back(*line);
        }
        out << "slots";
        for (NodeRef slot : game.slots)
            out << " " << slot;
        out << "\nbookmarks";
        for (const auto& [node, number] : game.bookmarks)
            out << " " << node << "#" << number;
        return out.str();
    }

    // ---- the model's own changes -------------------------------------------------------------

    ModelGame& Expected() { return expected[Game().serial]; }

    void DropSubtree(ModelGame& game, NodeRef top) {
        std::vector<NodeRef> pending{top};
        while (!pending.empty()) {
            const NodeRef at = pending.back();
            pending.pop_back();
            for (NodeRef line : game.nodes[at].lines)
                pending.push_back(line);
            game.nodes.erase(at);
            for (NodeRef& slot : game.slots)
                if (slot == at)
                    slot = kNoNode;
            std::erase_if(game.bookmarks, [&](const auto& b) { return b.first == at; });
            if (game.primary == at)
                game.primary = kNoNode;
        }
    }
    /// Removes line (a node directly below parent) with everything under it.
    void DropLine(ModelGame& game, NodeRef parent, NodeRef line) {
        std::erase(game.nodes[parent].lines, line);
        DropSubtree(game, line);
    }
    void DropSideLines(ModelGame& game, NodeRef junction) {
        std::vector<NodeRef>& lines = game.nodes[junction].lines;
        while (lines.size() > 1)
            DropLine(game, junction, lines.back());
    }
    void DropAllLines(ModelGame& game, NodeRef node) {
        while (!game.nodes[node].lines.empty())
            DropLine(game, node, game.nodes[node].lines.back());
    }
    /// The nodes of the main line (the root first).
    std::vector<NodeRef> MainLineNodes(const ModelGame& game) {
        std::vector<NodeRef> out;
        for (NodeRef at = game.root; at != kNoNode;) {
            out.push_back(at);
            const auto& lines = game.nodes.at(at).lines;
            at = lines.empty() ? kNoNode : lines.front();
        }
        return out;
    }
    std::vector<NodeRef> AllNodes(const ModelGame& game) {
        std::vector<NodeRef> out;
        for (const auto& [ref, node] : game.nodes)
            out.push_back(ref);
        return out;
    }
    /// Makes every line on the way from the root to node its junction's continuation, each
    /// exchanged with the continuation in its place among the side lines.
    bool Promote(ModelGame& game, NodeRef node) {
        bool changed = false;
        for (NodeRef at = node; game.nodes[at].parent != kNoNode; at = game.nodes[at].parent) {
            std::vector<NodeRef>& lines = game.nodes[game.nodes[at].parent].lines;
            const auto it = std::find(lines.begin(), lines.end(), at);
            if (it != lines.begin()) {
                std::iter_swap(lines.begin(), it);
                changed = true;
            }
        }
        return changed;
    }
    /// The model's order of the comment-node walk (a node, the side lines at it the newest first,
    /// then the rest of its line) or of the branch-end walk (the side lines the oldest first,
    /// then the line's end).
    void WalkOrder(const ModelGame& game, NodeRef start, bool comments, std::vector<NodeRef>& out) {
        for (NodeRef at = start; at != kNoNode;) {
            const ModelNode& node = game.nodes.at(at);
            if (comments && (!node.comment.empty() || !node.preText.empty()))
                out.push_back(at);
            if (comments) {
                for (std::size_t i = 1; i < node.lines.size(); ++i)
                    WalkOrder(game, node.lines[i], comments, out);
            } else {
                for (std::size_t i = node.lines.size(); i-- > 1;)
                    WalkOrder(game, node.lines[i], comments, out);
            }
            if (node.lines.empty() && !comments)
                out.push_back(at);
            at = node.lines.empty() ? kNoNode : node.lines.front();
        }
    }

    // ---- checks after every step -------------------------------------------------------------

    void ExpectAsModelled(const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(CheckAllTrees(), "");
        SGridFrame& game = Game();
        ModelGame& want = Expected();
        ASSERT_EQ(Describe(Snapshot(game)), Describe(want));
        // Nothing of a game that is not shown changed.
        for (std::size_t i = 0; i < collection->size(); ++i) {
            const SGridFrame& other = (*collection)[i];
            if (&other != &game && expected.count(other.serial)) {
                ASSERT_EQ(Describe(Snapshot(other)), Describe(expected[other.serial]))
                    << "game " << i + 1;
            }
        }
        // The line being extended ends where the next move is linked.
        if (game.currentLine() != nullptr) {
            ASSERT_EQ(game.currentLine()->last, game.link());
        }
        // The walks, in the model's orders; the lists the commands step through stay as they
        // were.
        const NodeList commentList = model.commentNodes, endList = model.branchEnds;
        model.commentNodes.Clear();
        model.branchEnds.Clear();
        std::vector<NodeRef> comments, ends;
        WalkOrder(want, want.root, true, comments);
        WalkOrder(want, want.root, false, ends);
        CollectCommentNodes(model, game.root());
        CollectBranchEnds(model, game.root());
        ASSERT_EQ(model.commentNodes.nodes, comments);
        ASSERT_EQ(model.branchEnds.nodes, ends);
        model.commentNodes = commentList;
        model.branchEnds = endList;
        // A list kept between commands names nodes of the tree only, and a comment list every
        // node with a text.
        std::vector<NodeRef> kept = commentList.nodes;
        std::sort(kept.begin(), kept.end());
        std::sort(comments.begin(), comments.end());
        if (!kept.empty()) {
            ASSERT_EQ(kept, comments);
        }
        for (NodeRef end : endList.nodes) {
            ASSERT_EQ(want.nodes.count(end), 1u) << "a stale line end in the list";
        }
        // Index entries and used slots of every game shown so far (the others are only scanned:
        // a root each, with one line record).
        std::size_t nodes = 0, sideLines = 0, lines = 0, texts = 0, preTexts = 0, arrows = 0,
                    composed = 0;
        for (std::size_t i = 0; i < collection->size(); ++i) {
            const SGridFrame& g = (*collection)[i];
            if (!expected.count(g.serial)) {
                ++nodes;
                ++lines;
                continue;
            }
            for (const auto& [ref, node] : expected[g.serial].nodes) {
                ++nodes;
                if (!node.lines.empty())
                    sideLines += node.lines.size() - 1;
                texts += !node.comment.empty();
                preTexts += !node.preText.empty();
                arrows += !node.arrows.empty();
                composed += node.composed;
            }
        }
        lines += sideLines + expected.size();
        EXPECT_EQ(model.branches.size(), sideLines);
        EXPECT_EQ(model.lines.size(), lines);
        EXPECT_EQ(model.comments.size(), texts);
        EXPECT_EQ(model.preTexts.size(), preTexts);
        EXPECT_EQ(model.arrows.size(), arrows);
        EXPECT_EQ(model.composed.size(), composed);
        model.pools.FreeEmptyPools();
        EXPECT_EQ(model.pools.CountUsedSlots(), static_cast<int>(nodes));
    }

    // ---- the steps -----------------------------------------------------------------------------

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    template <typename T> T PickOf(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Pick(static_cast<int>(from.size())))];
    }

    std::string Words() {
        static const char* const kWords[] = {"Good", "idea", "WEAK", "pawn", "Attack", "draw"};
        std::string text;
        for (int i = 0, n = Pick(4); i < n; ++i)
            text += (i ? " " : "") + std::string(kWords[Pick(6)]);
        // Trailing white space is cut; a text of white space alone removes the old one.
        static const char* const kTails[] = {"", " ", "\r\n", "\t \n"};
        return text + kTails[Pick(4)];
    }

    void EnterRandomMove() {
        SGridFrame& game = Game();
        ModelGame& want = Expected();
        Board at;
        GetBoardAtNode(model, game.current(), at);
        game.FindKings(at);
        const std::uint8_t side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
        std::vector<std::pair<int, int>> moves;
        for (int from = 0; from < 64; ++from) {
            if (!(at[from] & side))
                continue;
            for (int to = 0; to < 64; ++to) {
                std::string message;
                if (to != from &&
                    game.IsMoveValid(at, side, {from % 8, from / 8}, {to % 8, to / 8}, &message))
                    moves.emplace_back(from, to);
            }
        }
        std::shuffle(moves.begin(), moves.end(), rng);
        // Now and then a pass, or a move the rules refuse, entered as the user may insist.
        bool insist = false;
        if (Pick(10) == 0) {
            const int square = Pick(64);
            moves.insert(moves.begin(), {square, square});
        } else if (Pick(10) == 0) {
            std::vector<int> own;
            for (int square = 0; square < 64; ++square)
                if (at[square] & side)
                    own.push_back(square);
            if (!own.empty()) {
                const int from = PickOf(own), to = (from + 1 + Pick(63)) % 64;
                moves.insert(moves.begin(), {from, to});
                insist = true;
            }
        }
        constexpr std::uint8_t kPieces[] = {kQueen, kRook, kBishop, kKnight};
        for (const auto& [from, to] : moves) {
            const bool promotes = from != to && (at[from] & kPawn) && (to / 8 == 0 || to / 8 == 7);
            const std::uint8_t promotion = promotes ? kPieces[Pick(4)] : kNoPromotion;
            // The line that already holds the move, if any: the continuation first, then the
            // side lines the newest first; every pass is one move.
            NodeRef existing = kNoNode;
            for (NodeRef line : want.nodes[game.current()].lines) {
                const SMoveNode& n = game.Node(line);
                Board after;
                GetBoardAtNode(model, line, after);
                const bool same = from == to ? n.fromSquare() == n.toSquare()
                                             : n.fromSquare() == from && n.toSquare() == to &&
                                                   (!promotes || (after[to] & promotion));
                if (!n.composed() && same) {
                    existing = line;
                    break;
                }
            }
            const NodeRef before = game.current();
            Board board = at;
            const MoveRequest move{{from % 8, from / 8}, {to % 8, to / 8}, promotion, insist};
            insist = false;
            if (!EnterMove(model, board, game, move, kEntryInteractive, side).entered)
                continue; // leaves the own king in check: nothing changed
            std::vector<NodeRef>& lines = want.nodes[before].lines;
            if (existing != kNoNode) {
                std::iter_swap(lines.begin(), std::find(lines.begin(), lines.end(), existing));
                ASSERT_EQ(game.current(), existing);
            } else {
                ASSERT_EQ(want.nodes.count(game.current()), 0u) << "a node taken twice";
                lines.insert(lines.begin(), game.current());
                want.nodes[game.current()].parent = before;
            }
            want.current = game.current();
            return;
        }
    }

    void Step() {
        SGridFrame& game = Game();
        ModelGame& want = Expected();
        const std::vector<NodeRef> everyNode = AllNodes(want);
        const NodeRef anyNode = PickOf(everyNode);
        // Moves are entered most often, so that trees grow and side lines nest.
        int op = Pick(35);
        if (op >= 22)
            op = Pick(4);
        switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: // a move entered on the board
            EnterRandomMove();
            break;
        case 4: { // a move of the main line clicked in the move list
            const NodeRef node = PickOf(MainLineNodes(want));
            shown.GoToNode(node, false);
            want.current = node;
            break;
        }
        case 5: { // a side line clicked in the move list
            std::vector<std::pair<NodeRef, std::size_t>> sideLines;
            for (NodeRef at : MainLineNodes(want))
                for (std::size_t i = 1; i < want.nodes[at].lines.size(); ++i)
                    sideLines.emplace_back(at, i);
            if (sideLines.empty())
                break;
            const auto [junction, i] = PickOf(sideLines);
            std::vector<NodeRef>& lines = want.nodes[junction].lines;
            const NodeRef node = lines[i];
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            lines.insert(lines.begin(), node);
            ASSERT_TRUE(BringBranchForward(game, node));
            shown.GoToNode(node, false);
            want.current = node;
            break;
        }
        case 6: // a bookmark, a stored position, the primary position: brought forward
            GoAndBringForward(anyNode);
            break;
        case 7: { // the neighbouring-branch key
            const bool backwards = Pick(2) == 0;
            NodeRef junction = want.nodes[want.current].parent;
            while (junction != kNoNode && want.nodes[junction].lines.size() < 2)
                junction = want.nodes[junction].parent;
            const NodeRef continuation = RotateBranches(game, backwards);
            if (junction == kNoNode) {
                ASSERT_EQ(continuation, kNoNode);
                break;
            }
            std::vector<NodeRef>& lines = want.nodes[junction].lines;
            const NodeRef old = lines.front();
            lines.erase(lines.begin());
            if (backwards) {
                lines.push_back(old); // the newest side line continues, the old one is the oldest
            } else {
                std::rotate(lines.begin(), lines.end() - 1, lines.end()); // the oldest continues
                lines.insert(lines.begin() + 1, old);
            }
            ASSERT_EQ(continuation, lines.front());
            shown.GoToNode(continuation, false);
            want.current = continuation;
            break;
        }
        case 8: { // Delete Branch
            NodeRef below = want.current, junction = want.nodes[below].parent;
            while (junction != kNoNode && want.nodes[junction].lines.size() < 2) {
                below = junction;
                junction = want.nodes[junction].parent;
            }
            branches.DeleteBranch(game.current(), /*ask=*/false);
            if (junction == kNoNode)
                break;
            const bool continuation = want.nodes[junction].lines.front() == below;
            DropLine(want, junction, below);
            want.current = continuation ? want.nodes[junction].lines.front() : junction;
            break;
        }
        case 9: { // Remove Higher or Lower Branching
            const bool lower = Pick(2) == 0;
            std::vector<NodeRef> junctions;
            if (lower) {
                for (NodeRef at = want.current; at != kNoNode;) {
                    junctions.push_back(at);
                    const auto& lines = want.nodes[at].lines;
                    at = lines.empty() ? kNoNode : lines.front();
                }
            } else {
                for (NodeRef at = want.nodes[want.current].parent; at != kNoNode;
                     at = want.nodes[at].parent)
                    junctions.push_back(at);
            }
            // The current node goes to the topmost junction it lies in a side line of.
            NodeRef survivor = kNoNode;
            for (NodeRef at = want.current; want.nodes[at].parent != kNoNode;
                 at = want.nodes[at].parent) {
                const NodeRef parent = want.nodes[at].parent;
                if (want.nodes[parent].lines.front() != at &&
                    std::count(junctions.begin(), junctions.end(), parent))
                    survivor = parent;
            }
            branches.RemoveOffBranches(game.current(), lower);
            if (survivor != kNoNode)
                want.current = survivor;
            for (NodeRef junction : junctions)
                if (want.nodes.count(junction))
                    DropSideLines(want, junction);
            break;
        }
        case 10: { // Remove Neighbouring Branches
            const NodeRef parent = want.nodes[want.current].parent;
            branches.RemoveNeighbours();
            if (parent == kNoNode || want.nodes[parent].lines.size() < 2)
                break;
            if (want.nodes[parent].lines.front() != want.current)
                want.current = parent;
            DropSideLines(want, parent);
            break;
        }
        case 11: // Truncate
            ASSERT_TRUE(navigation.Truncate(game.current(), /*ask=*/false));
            DropAllLines(want, want.current);
            break;
        case 12: { // Delete Current Move
            const NodeRef current = want.current, parent = want.nodes[current].parent;
            navigation.DeleteCurrentMove();
            if (!want.nodes[current].lines.empty() || parent == kNoNode)
                break;
            DropLine(want, parent, current);
            want.current = parent;
            break;
        }
        case 13: { // a comment or pre-move text typed, or a file's text appended
            const int kind = Pick(2);
            const int replace = Pick(3) != 0 ? 1 : 0;
            std::string text = Words();
            std::string& kept = kind == SGridFrame::kCommentText ? want.nodes[anyNode].comment
                                                                 : want.nodes[anyNode].preText;
            std::string trimmed = text;
            while (!trimmed.empty() && IsWhiteSpace(trimmed.back()))
                trimmed.pop_back();
            const std::string old = replace ? std::string() : kept;
            if (trimmed.empty())
                kept = old;
            else
                kept = old.empty() ? trimmed : old + "\r\n\r\n" + trimmed;
            game.SetComment(kind, replace, anyNode, &text);
            EXPECT_EQ(text, trimmed);
            break;
        }
        case 14: { // an arrow drawn, or every arrow of a node taken away
            std::string& arrows = want.nodes[anyNode].arrows;
            if (Pick(3) == 0) {
                if (model.arrows.EraseAll(anyNode) != 0)
                    game.Node(anyNode).setHasArrows(false);
                arrows.clear();
            } else {
                const std::string arrow = "G" + std::to_string(Pick(64)) + "e4";
                const std::string text = arrows.empty() ? arrow : arrows + ":" + arrow;
                model.arrows.EraseAll(anyNode);
                model.arrows.Insert(anyNode, std::make_unique<std::string>(text));
                game.Node(anyNode).setHasArrows(true);
                arrows = text;
            }
            break;
        }
        case 15: { // a bookmark set (numbered or next), or all removed
            if (Pick(8) == 0) {
                EXPECT_EQ(game.RemoveAllBookmarks(), static_cast<int>(want.bookmarks.size()));
                want.bookmarks.clear();
                break;
            }
            const int number = Pick(2) == 0 ? 0 : 1 + Pick(6);
            game.SetBookmark(anyNode, number);
            std::erase_if(want.bookmarks, [&](const auto& b) { return b.first == anyNode; });
            if (number == 0) {
                const int highest = want.bookmarks.empty() ? 0 : want.bookmarks.front().second;
                want.bookmarks.insert(want.bookmarks.begin(), {anyNode, highest + 1});
            } else {
                const auto at = std::find_if(want.bookmarks.begin(), want.bookmarks.end(),
                                             [&](const auto& b) { return b.second <= number; });
                want.bookmarks.insert(at, {anyNode, number});
            }
            break;
        }
        case 16: { // a position stored under a digit, or all stored positions cleared
            if (Pick(6) == 0) {
                const bool any = std::any_of(want.slots.begin(), want.slots.end(),
                                             [](NodeRef n) { return n != kNoNode; });
                EXPECT_EQ(game.ClearStoredPositions(), any);
                want.slots.fill(kNoNode);
                break;
            }
            const int slot = Pick(10);
            const bool already = want.slots[slot] == anyNode;
            EXPECT_EQ(game.StorePosition('0' + slot, anyNode), !already);
            if (!already) {
                std::replace(want.slots.begin(), want.slots.end(), anyNode, kNoNode);
                want.slots[slot] = anyNode;
            }
            break;
        }
        case 17: // the primary position
            game.SetPrimary(anyNode);
            want.primary = anyNode;
            break;
        case 18: { // another game shown
            const std::size_t index =
                static_cast<std::size_t>(Pick(static_cast<int>(collection->size())));
            shown.SelectGame(index, true);
            if (!expected.count(Game().serial))
                expected[Game().serial] = Snapshot(Game());
            break;
        }
        case 19: // the comment search and the comment steps, against the model's list
            SearchComments();
            break;
        case 21: { // a position composed at the current node, or as a new game
            static const char* const kPositions[] = {
                "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1",
                "r3k2r/pppq1ppp/8/8/8/8/PPPQ1PPP/R3K2R b KQkq - 3 12",
                "8/5k2/8/3N4/8/8/2K5/8 w - - 10 60",
            };
            Composition chosen;
            std::string message;
            int fatal = 0;
            CheckFEN(kPositions[Pick(3)], &message, &chosen.position, &fatal);
            FENToBoard(kPositions[Pick(3)], chosen.position.board);
            chosen.newGame = Pick(4) == 0;
            Board shownBoard;
            GetBoardAtNode(model, game.current(), shownBoard);
            const std::uint8_t side = game.Node(game.current()).whiteMoved() ? kBlack : kWhite;
            board = shownBoard;
            sideToMove = side;
            const std::size_t games = collection->size();
            Compose(input, ui, [&](const Board&, int) { return chosen; });
            if (chosen.newGame) {
                ASSERT_EQ(collection->size(), games + 1);
                expected[Game().serial] = Snapshot(Game());
            } else if (chosen.position.board != shownBoard || chosen.position.sideToMove != side) {
                std::vector<NodeRef>& lines = want.nodes[want.current].lines;
                lines.insert(lines.begin(), game.current());
                want.nodes[game.current()].parent = want.current;
                want.nodes[game.current()].composed = true;
                want.current = game.current();
            }
            break;
        }
        case 20: // a new game added, or a game removed (the current one, another game shown)
            if (collection->size() < 4 && Pick(2) == 0) {
                collection->Append(std::make_unique<SGridFrame>(model));
            } else if (collection->size() > 1) {
                const std::size_t index =
                    static_cast<std::size_t>(Pick(static_cast<int>(collection->size())));
                expected.erase((*collection)[index].serial);
                const bool shownGoes = &(*collection)[index] == &game;
                collection->Remove(index);
                if (shownGoes) {
                    shown.SelectGame(0, false);
                    if (!expected.count(Game().serial))
                        expected[Game().serial] = Snapshot(Game());
                }
            }
            break;
        }
    }

    /// The nodes of the shown game, and their texts.
    std::pair<std::set<NodeRef>, std::map<NodeRef, std::string>> Contents() {
        std::set<NodeRef> nodes;
        std::map<NodeRef, std::string> texts;
        for (const auto& [ref, node] : Expected().nodes) {
            nodes.insert(ref);
            if (!node.comment.empty() || !node.preText.empty())
                texts[ref] = node.comment + "|" + node.preText;
        }
        return {nodes, texts};
    }

    /// Where a found node is shown: its line is brought forward first.
    void GoAndBringForward(NodeRef node) {
        EXPECT_EQ(Game().PromoteLine(node), Promote(Expected(), node));
        shown.GoToNode(node, false);
        Expected().current = node;
    }

    void SearchComments() {
        SGridFrame& game = Game();
        ModelGame& want = Expected();
        ui.boxes.clear();
        const int kind = Pick(3);
        if (kind == 0) { // the next or previous line end, brought forward and gone to
            const bool backward = Pick(2) == 0;
            const NodeList before = model.branchEnds;
            const NodeRef found = NextBranchEnd(model, game, backward ? 1 : 0);
            std::vector<NodeRef> list = before.nodes;
            std::size_t at = 0;
            if (!want.nodes[want.current].lines.empty() || list.empty()) {
                list.clear();
                WalkOrder(want, want.current, false, list);
                at = backward ? list.size() - 1 : 0;
            } else if (!before.cursor) {
                at = backward ? list.size() - 1 : 0;
            } else {
                const std::size_t n = list.size();
                at = backward ? (*before.cursor + n - 1) % n : (*before.cursor + 1) % n;
            }
            ASSERT_EQ(found, list[at]);
            GoAndBringForward(found);
            return;
        }
        if (kind == 1) {
            std::vector<NodeRef> order;
            WalkOrder(want, want.root, true, order);
            const bool backward = Pick(2) == 0;
            // Where the cursor stands decides the answer: read it before the step.
            const NodeList before = model.commentNodes;
            const NodeRef found = CreateCommentsList(model, game, backward ? 1 : 0);
            if (order.empty()) {
                ASSERT_EQ(found, kNoNode);
                ASSERT_EQ(ui.boxes.size(), 1u);
                return;
            }
            const std::vector<NodeRef>& list = before.nodes.empty() ? order : before.nodes;
            const std::size_t n = list.size();
            std::size_t at = 0;
            if (before.nodes.empty() || !before.cursor)
                at = backward ? n - 1 : 0;
            else
                at = backward ? (*before.cursor + n - 1) % n : (*before.cursor + 1) % n;
            if (list[at] == game.current())
                at = backward ? (at + n - 1) % n : (at + 1) % n;
            ASSERT_EQ(found, list[at]);
            GoAndBringForward(found);
            return;
        }
        // A word of some comment, in any capitals, or one that no comment holds.
        std::vector<std::string> words{"nowhere"};
        for (const auto& [ref, node] : want.nodes)
            for (const std::string* text : {&node.comment, &node.preText}) {
                std::istringstream in(*text);
                for (std::string word; in >> word;)
                    words.push_back(Pick(2) ? word : Upper(word));
            }
        const std::string findText = PickOf(words);
        const bool matchCase = Pick(2) == 0;
        const bool forward = Pick(2) == 0;
        std::vector<NodeRef> order;
        WalkOrder(want, want.root, true, order);
        const NodeList before = model.commentNodes;
        const NodeRef found = search.FindNext(game, findText, matchCase, forward);
        if (order.empty()) {
            ASSERT_EQ(found, kNoNode);
            return;
        }
        const std::vector<NodeRef>& list = before.nodes.empty() ? order : before.nodes;
        const std::size_t n = list.size();
        std::size_t start = 0;
        if (!before.nodes.empty() && before.cursor)
            start = *before.cursor;
        else
            start = forward ? 0 : n - 1;
        const auto holds = [&](NodeRef ref) {
            const ModelNode& node = want.nodes[ref];
            for (const std::string* text : {&node.comment, &node.preText}) {
                const std::string in = matchCase ? *text : Upper(*text);
                const std::string wanted = matchCase ? findText : Upper(findText);
                if (in.find(wanted) != std::string::npos)
                    return true;
            }
            return false;
        };
        NodeRef hit = kNoNode;
        bool currentHolds = false;
        for (std::size_t k = 1; k <= n && hit == kNoNode; ++k) {
            const NodeRef ref = list[forward ? (start + k) % n : (start + n - k % n) % n];
            if (!holds(ref))
                continue;
            if (ref == game.current())
                currentHolds = true;
            else
                hit = ref;
        }
        ASSERT_EQ(found, hit) << "searching '" << findText << "'";
        if (hit != kNoNode)
            GoAndBringForward(hit);
        if (hit == kNoNode) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            const std::string& text = ui.boxes[0].text;
            EXPECT_NE(text.find(currentHolds ? "Only one occurrence" : "could not be found"),
                      std::string::npos)
                << text;
        }
    }

    std::mt19937 rng;
    std::map<std::uint32_t, ModelGame> expected; // by game serial, once shown
    BranchCommands branches{shown, ui};
    BoardInput input{shown, [](int) { return false; }};
    CommentSearch search{ui};
    NavigationCommands navigation{shown, NavigationServices{ui, [] { return std::nullopt; }}};
};

TEST_F(TreeEditSequences, EveryEditKeepsTheTreesAsModelledAndEverythingIsGivenBack) {
    const std::size_t linesBefore = SlotPool::Lines().used();
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        rng.seed(seed);
        expected.clear();
        static const std::string ech = EchGames();
        Load(seed % 2 ? std::string(kGames) : ech);
        ASSERT_EQ(collection->format, seed % 2 ? kFormatPgn : kFormatEch);
        expected[Game().serial] = Snapshot(Game());
        for (int step = 0; step < 300; ++step) {
            const std::uint32_t shownBefore = Game().serial;
            const auto [nodesBefore, textsBefore] = Contents();
            Step();
            if (HasFatalFailure())
                return;
            if (Game().serial != shownBefore) { // showing another game empties both lists
                ExpectAsModelled("step " + std::to_string(step));
                if (HasFatalFailure())
                    return;
                continue;
            }
            // A node taken empties the line-end list, a node freed both lists, a text set or
            // removed the comment list: what they held may be gone or incomplete.
            const auto [nodesAfter, textsAfter] = Contents();
            const bool taken = std::any_of(nodesAfter.begin(), nodesAfter.end(),
                                           [&](NodeRef n) { return !nodesBefore.count(n); });
            const bool freed = std::any_of(nodesBefore.begin(), nodesBefore.end(),
                                           [&](NodeRef n) { return !nodesAfter.count(n); });
            if (taken || freed) {
                EXPECT_TRUE(model.branchEnds.nodes.empty()) << "step " << step;
            }
            if (freed || textsBefore != textsAfter) {
                EXPECT_TRUE(model.commentNodes.nodes.empty()) << "step " << step;
            }
            if (HasFatalFailure())
                return;
            ExpectAsModelled("step " + std::to_string(step));
            if (HasFatalFailure())
                return;
        }
        // Every game goes: no node, text, line record or side line of them is left.
        document.Replace(std::make_unique<LoadedCollection>(model));
        EXPECT_EQ(model.comments.size(), 0u);
        EXPECT_EQ(model.preTexts.size(), 0u);
        EXPECT_EQ(model.arrows.size(), 0u);
        EXPECT_EQ(model.composed.size(), 0u);
        EXPECT_EQ(model.branches.size(), 0u);
        EXPECT_EQ(model.lines.size(), 0u);
        model.pools.FreeEmptyPools();
        EXPECT_EQ(model.pools.CountUsedSlots(), 0);
        EXPECT_TRUE(model.pools.Blocks(kSmallNodeBytes).empty());
        EXPECT_TRUE(model.pools.Blocks(kBoardNodeBytes).empty());
        // The fixture's first game had one line record; it went with the first load.
        EXPECT_EQ(SlotPool::Lines().used(), linesBefore - 1);
    }
}

} // namespace
} // namespace varnoth
