// analysis/uci_san.cpp: the short algebraic text of UCI moves, each checked against the board
// before it is written and played.
#include "analysis/uci_san.h"

#include "game/board_moves.h"
#include "game/move_text.h"

namespace varnoth {

namespace {

// The move of a UCI word ("e2e4", "e7e8q"), when the word is one.
std::optional<SquareMove> MoveOfWord(std::string_view word) {
    // Rejects any word that is not 4 or 5 bytes long or whose from and to squares fall outside
    // files a to h and ranks 1 to 8, so "e9e4" or "e2e4qq" give no move.
    if (word.size() < 4 || word.size() > 5 || word[0] < 'a' || word[0] > 'h' || word[2] < 'a' ||
        word[2] > 'h' || word[1] < '1' || word[1] > '8' || word[3] < '1' || word[3] > '8')
        return std::nullopt;
    // The file is the column and '8' minus the rank is the row, so rank 8 is row 0: "e2e4" gives
    // SquareIndex(4, 6) to SquareIndex(4, 4), with promotion 0.
    SquareMove move{SquareIndex(word[0] - 'a', '8' - word[1]),
                    SquareIndex(word[2] - 'a', '8' - word[3]), 0};
    if (word.size() == 5) {
        switch (word[4]) {
        case 'q':
            move.promotion = kQueen;
            break;
        case 'r':
            move.promotion = kRook;
            break;
        case 'b':
            move.promotion = kBishop;
            break;
        case 'n':
            move.promotion = kKnight;
            break;
        // Any other fifth letter, an upper-case one included, makes the word no move.
        default:
            return std::nullopt;
        }
    }
    return move;
}

} // namespace

SUciSan UciLineToSan(const Board& board, int side, const std::vector<std::string>& uci,
                     std::string_view pieceInitials) {
    SUciSan result;
    Board work = board;
    // Any side value other than kBlack is taken as White.
    int toMove = side == kBlack ? kBlack : kWhite;
    for (const std::string& word : uci) {
        const std::optional<SquareMove> move = MoveOfWord(word);
        // The line ends at the first word that is no UCI move; the moves kept before it stay in
        // the result.
        if (!move)
            break;
        // FitMove checks the move against work, the position after the moves kept so far, and
        // yields its castling, capture, check and resulting board.
        const std::optional<FittedMove> fitted = FitMove(work, toMove, *move);
        if (!fitted)
            break;
        // The text is written from the board before the move, since the piece letter and
        // disambiguation depend on where pieces stand then.
        result.san += ShortMoveText(work,
                                    {move->from, move->to, fitted->castling, fitted->capture,
                                     move->promotion, fitted->check},
                                    pieceInitials);
        result.san += ' ';
        work = fitted->after;
        result.uci += word;
        result.uci += ' ';
        // moves counts the words kept, so san and uci each hold exactly that many words.
        ++result.moves;
        toMove = OtherColour(toMove);
    }
    return result;
}

} // namespace varnoth
