// app/core/played_moves.cpp: Explorer continuations and engine lines played on the main board.
#include "app/core/played_moves.h"

#include "analysis/explorer_moves.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_entry.h"
#include "game/node_positions.h"
#include "support/str_format.h"
#include "support/ui_services.h"

namespace varnoth {

namespace {

std::uint8_t PromotionPiece(char letter) {
    switch (letter) {
    case 'q':
        return kQueen;
    case 'r':
        return kRook;
    case 'b':
        return kBishop;
    case 'n':
    case 'k':
        return kKnight;
    default:
        return 0;
    }
}

/// The view square of a board square on a board shown from side (flipped: from Black's).
FileRow ViewSquare(FileRow square, bool flipped) {
    return flipped ? FileRow{7 - square.file, 7 - square.row} : square;
}

} // namespace

std::optional<UciMove> FirstUciMove(std::string_view moves) {
    const std::size_t start = moves.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    moves.remove_prefix(start);
    const std::string_view token = moves.substr(0, moves.find(' '));
    if (token.size() != 4 && token.size() != 5)
        return std::nullopt;
    const auto file = [](char c) { return c >= 'a' && c <= 'h'; };
    const auto rank = [](char c) { return c >= '1' && c <= '8'; };
    if (!file(token[0]) || !rank(token[1]) || !file(token[2]) || !rank(token[3]))
        return std::nullopt;
    UciMove move;
    move.from = {token[0] - 'a', '8' - token[1]};
    move.to = {token[2] - 'a', '8' - token[3]};
    if (token.size() == 5) {
        move.promotion = PromotionPiece(token[4]);
        if (move.promotion == 0)
            return std::nullopt;
    }
    return move;
}

void CmExplorerDoMove(BoardInput& input, const SExplorerMove& move) {
    GameSelection& shown = input.Shown();
    SGridFrame* game = shown.Collection().current;
    if (game == nullptr || move.from < 0 || move.from > 63 || move.to < 0 || move.to > 63)
        return;
    const CollectionDocument& document = shown.Document();
    const std::uint8_t piece = document.board[move.from];
    const bool flipped = game->flipped != 0;
    if ((piece & document.sideToMove) == 0) {
        shown.Model().ui.MessageBox(
            strformat("'%s'\r\n\r\nInvalid piece selection.\r\nIt is %s to move.",
                      move.text.c_str(), document.sideToMove == kBlack ? "Black" : "White"),
            "FrameWin::CmExplorerDoMove()", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const FileRow from = ViewSquare({move.from % 8, move.from / 8}, flipped);
    const FileRow to = ViewSquare({move.to % 8, move.to / 8}, flipped);
    // As on the board: a pawn reaching the last rank of its side asks for the piece.
    const int lastViewRow = (document.sideToMove == kWhite) != flipped ? 0 : 7;
    const bool promotes = (piece & kPawn) != 0 && to.row == lastViewRow;
    input.PlayMove(from, to, promotes ? kAskPromotion : kNoPromotion);
}

void CmAddSequence(BoardInput& input, const EngineLineChoice& line) {
    GameSelection& shown = input.Shown();
    SGridFrame* game = shown.Collection().current;
    if (game == nullptr)
        return;
    GameDisplay& display = shown.Display();
    const auto samePosition = [&] {
        if (line.serial != game->serial || line.node == kNoNode)
            return true; // judged below
        Board board{};
        GetBoardAtNode(shown.Model(), game->current(), board);
        return game->GetFENAtNode(game->current(), board) == line.fen;
    };
    // A node's handle may name another move once its slot was taken again: the position itself
    // must still be the one the line was computed for.
    if (line.node != game->current() || !samePosition()) {
        shown.Model().ui.MessageBox("Unable to do the action.\n\nThe main application window is "
                                    "showing a different position to that which was used for "
                                    "the UCI prediction.",
                                    "FrameWin::CmAddSequence ()", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (line.serial != game->serial)
        return;
    if (line.node != kNoNode) {
        if (const std::optional<UciMove> move = FirstUciMove(line.uciMoves)) {
            const bool flipped = game->flipped != 0;
            input.PlayMove(ViewSquare(move->from, flipped), ViewSquare(move->to, flipped),
                           move->promotion);
            return; // the comment windows were shown the new node
        }
    }
    display.ShowNodeComments();
}

} // namespace varnoth
