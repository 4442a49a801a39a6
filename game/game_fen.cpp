// game/game_fen.cpp: the FEN of a game position (SGridFrame::GetFENAtNode, SGridFrame::GetFEN)
// and a composed position set from FEN text (SGridFrame::SetPositionFromFEN).
#include "game/fen.h"
#include "game/game_record.h"
#include "game/move_notation.h"
#include "game/text_clipboard.h"
#include "support/str_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace varnoth {

namespace {

constexpr int kA8 = 0, kE8 = 4, kH8 = 7, kA1 = 56, kE1 = 60, kH1 = 63;

void AppendCastling(std::string& fen, bool whiteKing, bool whiteQueen, bool blackKing,
                    bool blackQueen) {
    const std::size_t before = fen.size();
    if (whiteKing)
        fen += 'K';
    if (whiteQueen)
        fen += 'Q';
    if (blackKing)
        fen += 'k';
    if (blackQueen)
        fen += 'q';
    if (fen.size() == before)
        fen += '-';
}

// The stored fields of a composed position, written as they are.
void AppendStoredFields(std::string& fen, const FENExtras& record) {
    fen += record.sideToMove == kBlack ? " b " : " w ";
    AppendCastling(fen, record.castleWhiteKing != 0, record.castleWhiteQueen != 0,
                   record.castleBlackKing != 0, record.castleBlackQueen != 0);
    fen += ' ';
    // The stored text is at most two characters and need not be terminated.
    std::string enPassant;
    for (char c : record.enPassant) {
        if (c == 0)
            break;
        enPassant += c;
    }
    fen += enPassant.empty() ? std::string("-") : enPassant;
    fen += strformat(" %d %d", record.halfMoves, record.fullMoves);
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

std::string SGridFrame::GetFENAtNode(NodeRef node, const Board& board) const {
    if (node == kNoNode)
        return {};
    // The caller's board may be the scratch board, which other operations overwrite.
    const Board position = board;
    std::string fen = BoardToFEN(position);
    if (const FENExtras* record = app.composed.FindFirst(node)) {
        AppendStoredFields(fen, *record);
        return fen;
    }

    // One forward replay gives every position from the root to node; path[d] is the node whose
    // move led to positions[d]. Everything below reads these instead of replaying per question.
    const std::vector<Board> positions = GetPositionsToNode(app, node);
    const std::size_t last = positions.size() - 1;
    std::vector<NodeRef> path(positions.size());
    {
        NodeRef ref = node;
        for (std::size_t d = positions.size(); d-- > 0; ref = Node(ref).prev())
            path[d] = ref;
    }
    const SMoveNode& here = Node(node);
    fen += here.whiteMoved() ? " b " : " w ";

    // Castling. A square "has changed" when its byte differs from today's at some node back to
    // the root, or back to the last composition that changed the position (HasSquareChanged).
    std::size_t historyStart = 0;
    for (std::size_t d = last; d > 0; --d) {
        if (Node(path[d]).composed() && positions[d] != positions[d - 1]) {
            historyStart = d;
            break;
        }
    }
    auto changed = [&](int square) {
        const std::uint8_t now = positions[last][square];
        for (std::size_t d = historyStart; d <= last; ++d)
            if (positions[d][square] != now)
                return true;
        return false;
    };
    const FENExtras* granted = ComposedPositionAbove(node);
    auto grants = [granted](std::int32_t FENExtras::*right) {
        return granted == nullptr || granted->*right != 0;
    };
    const bool whiteHome = (position[kE1] & kKing) && !changed(kE1);
    const bool blackHome = (position[kE8] & kKing) && !changed(kE8);
    auto rookHome = [&](int square, std::uint8_t colour) {
        return position[square] == (colour | kRook) && !changed(square);
    };
    AppendCastling(fen, whiteHome && rookHome(kH1, kWhite) && grants(&FENExtras::castleWhiteKing),
                   whiteHome && rookHome(kA1, kWhite) && grants(&FENExtras::castleWhiteQueen),
                   blackHome && rookHome(kH8, kBlack) && grants(&FENExtras::castleBlackKing),
                   blackHome && rookHome(kA8, kBlack) && grants(&FENExtras::castleBlackQueen));
    fen += ' ';

    // En passant: the square a pawn's double step has just passed.
    const FileRow from = GetFromSquare(here), to = GetToSquare(here);
    if ((position[here.toSquare()] & kPawn) && std::abs(from.row - to.row) == 2) {
        const int row = (from.row + to.row) / 2;
        fen += static_cast<char>('a' + from.file);
        fen += static_cast<char>('0' + 8 - row);
    } else {
        fen += '-';
    }

    // Half-move clock: moves back to the last pawn move or capture, or to a composed position's
    // own clock. A pass (origin = destination) is not a move of a piece: it neither counts nor,
    // whatever stands on its square, ends the count.
    // The clocks are counted wide and held within an int: a composed position may carry any
    // number a file gave it.
    std::int64_t halfMoves = 0;
    for (std::size_t d = last;; --d) {
        const SMoveNode& cur = Node(path[d]);
        if (cur.composed()) {
            if (const FENExtras* record = app.composed.FindFirst(path[d])) {
                halfMoves += record->halfMoves;
                break;
            }
        }
        if (d == 0)
            break;
        if (cur.fromSquare() != cur.toSquare()) {
            const Board& before = positions[d - 1];
            if ((before[cur.fromSquare()] & kPawn) || before[cur.toSquare()] != 0)
                break;
            ++halfMoves;
        }
    }

    // Move number: one more for every Black move back to the root or to a composed position's
    // own number.
    std::int64_t fullMoves = 1;
    for (std::size_t d = last + 1; d-- > 0;) {
        const SMoveNode& cur = Node(path[d]);
        if (cur.composed()) {
            if (const FENExtras* record = app.composed.FindFirst(path[d])) {
                fullMoves += std::int64_t{record->fullMoves} - 1;
                break;
            }
        }
        if (d > 0 && !cur.whiteMoved())
            ++fullMoves;
    }
    fen += strformat(" %d %d", ClampToInt(halfMoves), ClampToInt(fullMoves));
    return fen;
}

void SGridFrame::GetFEN(int show, std::string* fen, TextClipboard* clipboard) const {
    fen->clear();
    if (current_ == kNoNode)
        return;
    if (show == 0) {
        // Worker threads ask this way: nothing shared is written.
        Board board;
        GetBoardAtNode(app, current_, board);
        *fen = GetFENAtNode(current_, board);
        return;
    }
    GetBoardAtNode(app, current_, app.scratchBoard);
    *fen = GetFENAtNode(current_, app.scratchBoard);

    std::string message;
    FENExtras extras;
    int fatal = 0;
    if (!CheckFEN(*fen, &message, &extras, &fatal))
        app.ui.MessageBox(
            strformat("'%s'\r\n\r\nWarning.  Bad FEN string.\r\n%s", fen->c_str(), message.c_str()),
            "SGridFrame()::GetFEN()", MB_OK | MB_TASKMODAL);
    // A copy that did not happen is not reported as made.
    if (clipboard == nullptr || !clipboard->SetText(*fen))
        return;
    app.ui.MessageBox(
        strformat("FEN string has been copied to the Windows Clipboard\r\n\r\n%s", fen->c_str()),
        "SGridFrame()::GetFEN()", MB_OK | MB_TASKMODAL);
}

int SGridFrame::SetPositionFromFEN(std::string_view text, std::string* message, FENExtras** record,
                                   std::uint8_t* side, int* fatal) {
    FENExtras local;
    *fatal = 0;
    const int ok = CheckFEN(text, message, &local, fatal);
    if (!ok && *fatal)
        return 0;
    *side = local.sideToMove;
    if (*record == nullptr) {
        *record = app.composed.Insert(current_, std::make_unique<FENExtras>());
    }
    **record = local;
    // CheckFEN keeps any two characters of the en-passant field (with a warning). Anything but a
    // square name is kept as none: written back into a file it could end the value it stands in.
    char* enPassant = (*record)->enPassant;
    if (!(enPassant[0] >= 'a' && enPassant[0] <= 'h' && enPassant[1] >= '1' && enPassant[1] <= '8'))
        std::fill(std::begin((*record)->enPassant), std::end((*record)->enPassant), '\0');
    // A FEN that is not fatally wrong has a placement of exactly 64 squares, where FENToBoard
    // stops.
    FENToBoard(text.substr(0, text.find('\0')), (*record)->board);
    FindKings((*record)->board);
    MarkChanged(0);
    return ok ? 1 : 0;
}

} // namespace varnoth
