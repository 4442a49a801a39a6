// game/move_entry.cpp: EnterMove and InsertComposedNode.
#include "game/move_entry.h"

#include "game/move_notation.h"
#include "support/str_format.h"

namespace varnoth {

namespace {

// The fixed letter of the piece on the origin for refusal texts, or 0 for the pawn form.
char RefusalLetter(std::uint8_t piece) {
    if (piece & kKing)
        return 'K';
    if (piece & kQueen)
        return 'Q';
    if (piece & kRook)
        return 'R';
    if (piece & kKnight)
        return 'N';
    if (piece & kBishop)
        return 'B';
    return 0;
}

std::string RefusalLine(int side, std::uint8_t piece, FileRow from, FileRow to, bool inCheck,
                        bool pawnForm) {
    const char* name = side == kBlack ? "Black" : "White";
    const char letter = pawnForm ? 0 : RefusalLetter(piece);
    std::string line = letter != 0
                           ? strformat("%s: Invalid Move '%c%c%d-%c%d'.", name, letter,
                                       'a' + from.file, 8 - from.row, 'a' + to.file, 8 - to.row)
                           : strformat("%s: Invalid Move '%c%d-%c%d'.", name, 'a' + from.file,
                                       8 - from.row, 'a' + to.file, 8 - to.row);
    if (inCheck)
        line += "  King is in check.";
    return line;
}

bool OnBoard(FileRow square) {
    return varnoth::OnBoard(square.file, square.row);
}

std::uint8_t PromotionPiece(int choice) {
    switch (choice) {
    case 1:
        return kQueen;
    case 2:
        return kRook;
    case 3:
        return kKnight;
    case 4:
        return kBishop;
    default:
        return 0;
    }
}

// The tree changes that start a new line at cur, so that they can be taken back when no node
// can be had for the move.
struct BranchStart {
    SBranchDetails* record = nullptr;
    SBranchDetails* oldLine = nullptr;
    NodeRef oldLink = kNoNode;
    NodeRef oldNext = kNoNode;
    bool hadBranches = false;
    bool filed = false;
};

// Starts a line at cur, which has a continuation. asMain: the old continuation moves into the
// new record (filed under cur) and the new move will be linked under cur; otherwise the new
// record becomes the game's current line and the new move will start it.
BranchStart StartLine(SGridFrame& game, NodeRef cur, bool asMain) {
    ModelContext& app = game.app;
    SMoveNode& node = game.Node(cur);
    BranchStart start{game.NewLineRecord(), game.currentLine(), game.link(),
                      node.next(),          node.hasBranches(), false};
    node.setHasBranches(true);
    if (asMain) {
        // The record of cur's own line: the game's current line names the line of the link node,
        // which is another line when cur was gone to in the move list.
        SBranchDetails* line = game.GetLineRecord(cur);
        start.record->first = node.next();
        start.record->last = line ? line->last : kNoNode;
        if (line)
            game.SetCurrentLine(line);
        game.SetLink(cur);
        node.setNext(kNoNode);
        app.branches.Insert(cur, start.record);
        start.filed = true;
    } else {
        game.SetCurrentLine(start.record);
        game.SetLink(kNoNode);
    }
    return start;
}

void UndoLine(SGridFrame& game, NodeRef cur, const BranchStart& start) {
    ModelContext& app = game.app;
    SMoveNode& node = game.Node(cur);
    if (start.filed)
        app.branches.Erase(cur, start.record);
    node.setNext(start.oldNext);
    node.setHasBranches(start.hadBranches);
    game.RemoveLineRecord(start.record);
    game.SetCurrentLine(start.oldLine);
    game.SetLink(start.oldLink);
}

// What ContinueAt changed, to be put back when no node can be had.
struct LineEnd {
    NodeRef link = kNoNode;
    SBranchDetails* line = nullptr;
};

// Makes cur, which has no continuation, the node the next node hangs under, in cur's line. The
// link node may still name another node (moves followed above cur, a variation that ended
// elsewhere); linking there would cut that node's continuation off and hang the new node where
// its position does not hold.
LineEnd ContinueAt(SGridFrame& game, NodeRef cur) {
    const LineEnd before{game.link(), game.currentLine()};
    if (game.link() != cur) {
        game.SetLink(cur);
        if (SBranchDetails* record = game.GetLineRecord(cur))
            game.SetCurrentLine(record);
    }
    return before;
}

void RestoreLineEnd(SGridFrame& game, const LineEnd& before) {
    game.SetLink(before.link);
    game.SetCurrentLine(before.line);
}

// Files a line that the new node started (readers' side lines).
void FileStartedLine(SGridFrame& game, NodeRef cur, NodeRef node) {
    if (game.currentLine()->first != kNoNode)
        return;
    game.currentLine()->first = node;
    game.Node(node).setPrev(cur);
    game.app.branches.Insert(cur, game.currentLine());
}

} // namespace

MoveResult EnterMove(ModelContext& app, Board& board, SGridFrame& game, const MoveRequest& request,
                     int mode, std::uint8_t side) {
    MoveResult result;
    if (!OnBoard(request.from) || !OnBoard(request.to))
        return result;
    FileRow from = request.from, to = request.to;
    if (mode == kEntryInteractive && game.flipped) {
        from = {7 - from.file, 7 - from.row};
        to = {7 - to.file, 7 - to.row};
    }
    const bool mayBeIrregular = mode == kEntryInteractive && request.mayBeIrregular;
    std::uint8_t promotion = request.promotion;
    const int fromIndex = SquareIndex(from.file, from.row), toIndex = SquareIndex(to.file, to.row);
    const bool pass = fromIndex == toIndex;
    const NodeRef cur = game.current();
    auto refuse = [&](std::string message) {
        result.refusal = std::move(message);
        return std::move(result);
    };
    auto entered = [&](bool treeChanged) {
        result.entered = true;
        result.treeChanged = treeChanged;
        return std::move(result);
    };
    // Interactively a move must start from a piece of the side to move (a stale move from the
    // engine or explorer window may not).
    const bool originFits = pass || (board[fromIndex] & side);

    if (mode == kEntryInteractive && promotion == kAskPromotion) {
        if (!mayBeIrregular) {
            std::string ignored;
            if (!originFits || !game.IsMoveValid(board, side, from, to, &ignored))
                return refuse(RefusalLine(side, board[fromIndex], from, to, false, true));
            Board after = board;
            after[toIndex] = after[fromIndex];
            after[fromIndex] = 0;
            if (game.IsKingInCheck(side, after))
                return refuse(RefusalLine(side, board[fromIndex], from, to, true, true));
        }
        int choice = 0;
        if (!app.ui.ChoosePromotion(choice))
            return refuse("Promotion abandoned");
        promotion = PromotionPiece(choice);
    }

    // The move may hang here already: as the continuation...
    SMoveNode& curNode = game.Node(cur);
    auto sameMove = [&](NodeRef ref) {
        const SMoveNode& n = game.Node(ref);
        if (n.composed())
            return false;
        // A pass is one move whatever square it was entered on ("W[e4e4]" in a file): the
        // writers give every pass the same form, so two passes at one node would merge on reading
        // back.
        if (pass)
            return n.fromSquare() == n.toSquare();
        if (n.fromSquare() != fromIndex || n.toSquare() != toIndex)
            return false;
        if (promotion == 0)
            return true;
        Board at;
        GetBoardAtNode(app, ref, at);
        return (at[toIndex] & promotion) != 0;
    };
    if (const NodeRef next = curNode.next(); next != kNoNode && sameMove(next)) {
        game.SetCurrent(next);
        GetBoardAtNode(app, next, board);
        if (board[toIndex] & kKing)
            game.FindKings(board);
        return entered(false);
    }
    // ... or as the first move of a side line.
    if (curNode.hasBranches()) {
        for (SBranchDetails* record : app.branches.FindAll(cur)) {
            if (record->first == kNoNode || game.Node(record->first).prev() != cur ||
                !sameMove(record->first))
                continue;
            if (mode == kEntryInteractive) {
                SBranchDetails* line = game.GetLineRecord(cur); // as in StartLine
                game.SetLink(record->last);
                const NodeRef oldNext = curNode.next();
                curNode.setNext(record->first);
                record->first = oldNext;
                if (line) {
                    std::swap(record->last, line->last);
                    game.SetCurrentLine(line);
                }
                game.SetCurrent(curNode.next());
                GetBoardAtNode(app, game.current(), board);
                game.MarkChanged(kTreeChanged);
                return entered(true);
            }
            game.SetCurrentLine(record);
            game.SetCurrent(record->first);
            GetBoardAtNode(app, game.current(), board);
            game.SetLink(record->last);
            if (board[toIndex] & kKing)
                game.FindKings(board);
            return entered(false);
        }
    }

    // Validity.
    std::string message;
    int moveKind = kOrdinaryMove, captured = 0;
    bool valid = true, irregular = false;
    if (mode == kEntryInteractive && !pass)
        valid = originFits && game.IsMoveValid(board, side, from, to, &message);
    if (mayBeIrregular) {
        if (!valid) {
            irregular = true;
        } else if (!pass) {
            const std::uint8_t blackKing = game.blackKing, whiteKing = game.whiteKing;
            Board trial = board;
            game.MakeMove(trial, from, to, promotion, &moveKind, &captured);
            irregular = game.IsKingInCheck(side, trial);
            game.blackKing = blackKing;
            game.whiteKing = whiteKing;
        }
        valid = true;
    }
    if (!valid) {
        if (message.empty())
            message = RefusalLine(side, board[fromIndex], from, to, false, false);
        return refuse(std::move(message));
    }

    // Play it.
    const Board before = board;
    const std::uint8_t blackKing = game.blackKing, whiteKing = game.whiteKing;
    auto restore = [&] {
        board = before;
        game.blackKing = blackKing;
        game.whiteKing = whiteKing;
    };
    if (!pass)
        game.MakeMove(board, from, to, promotion, &moveKind, &captured);
    // The readers play moves untested: a king may have been taken, or a side may have two. The
    // king squares are then found on the board, so that a node's check mark follows from its
    // position alone and not from the order in which a file's lines were read.
    if (mode != kEntryInteractive)
        game.FindKings(board);
    const bool givesCheck = game.IsKingInCheck(OtherColour(side), board);
    if (mode == kEntryInteractive && !mayBeIrregular && game.IsKingInCheck(side, board)) {
        restore();
        return refuse(RefusalLine(side, before[fromIndex], from, to, true, false));
    }

    BranchStart branch;
    LineEnd lineEnd;
    const bool newBranch = curNode.next() != kNoNode;
    if (newBranch)
        branch = StartLine(game, cur, mode == kEntryInteractive);
    else
        lineEnd = ContinueAt(game, cur);
    if (pass)
        irregular = true;
    // A pass promotes nothing, whatever the file's move named: it is written back as a pass.
    if (promotion != 0 && !pass)
        moveKind = kPromotion;

    NodeRef link = game.link();
    const NodeRef node = list_insert(game, link, &board, fromIndex, toIndex, moveKind, 0, 0,
                                     irregular, newBranch, givesCheck, captured);
    game.SetLink(link);
    if (node == kNoNode) {
        // Nothing could be allocated (the user was told): leave the game exactly as it was.
        if (newBranch)
            UndoLine(game, cur, branch);
        else
            RestoreLineEnd(game, lineEnd);
        restore();
        return refuse("Unable to find a free segment");
    }
    game.SetCurrent(node);
    if (game.currentLine())
        game.currentLine()->last = node;
    if (mode != kEntryInteractive && newBranch)
        FileStartedLine(game, cur, node);
    game.Node(node).setWhiteMoved(side != kBlack);
    game.MarkChanged(kTreeChanged);
    return entered(true);
}

void InsertComposedNode(SGridFrame& game, std::int16_t* changed, int asMain) {
    const NodeRef cur = game.current();
    // A continuation at cur means a new line; asking for it this way never files a line whose
    // first node is missing.
    const bool newBranch = game.Node(cur).next() != kNoNode;
    BranchStart branch;
    LineEnd lineEnd;
    if (newBranch)
        branch = StartLine(game, cur, asMain != 0);
    else
        lineEnd = ContinueAt(game, cur);
    NodeRef link = game.link();
    const NodeRef node =
        list_insert(game, link, nullptr, 0, 0, kOrdinaryMove, 0, 0, 0, newBranch, 0, 0);
    game.SetLink(link);
    if (node == kNoNode) {
        if (newBranch)
            UndoLine(game, cur, branch);
        else
            RestoreLineEnd(game, lineEnd);
        return;
    }
    game.SetCurrent(node);
    game.Node(node).setComposed(true);
    if (game.currentLine())
        game.currentLine()->last = node;
    if (!asMain && newBranch)
        FileStartedLine(game, cur, node);
    *changed = 1;
}

} // namespace varnoth
