// game/san_resolution.cpp: the origin of a move read as text, found by trying every piece of the
// named kind that could make it, and the piece-takes-piece fallback.
#include "game/san_resolution.h"

#include "game/attacks.h"

#include <algorithm>
#include <string>

namespace varnoth {

namespace {

// Puts the game's king squares back when a trial move is over: MakeMove moves them with a king
// and rescans them when a king is taken.
class KingSquaresKeeper {
  public:
    explicit KingSquaresKeeper(SGridFrame& game)
        : game(game), black(game.blackKing), white(game.whiteKing) {}
    ~KingSquaresKeeper() {
        game.blackKing = black;
        game.whiteKing = white;
    }
    KingSquaresKeeper(const KingSquaresKeeper&) = delete;
    KingSquaresKeeper& operator=(const KingSquaresKeeper&) = delete;

  private:
    SGridFrame& game;
    std::uint8_t black, white;
};

struct Trial {
    bool legal = false; // valid, and the mover's king is not left exposed
    bool fits = false;  // legal, and its check status agrees with the check sign
};

// Plays from-to on a copy of board and judges it. message is the caller's, so that a refusal
// text of IsMoveValid does not cost an allocation per candidate.
Trial TryMove(SGridFrame& game, const Board& board, int side, int checkSign, FileRow from,
              FileRow to, std::uint8_t promotion, std::string& message) {
    Trial trial;
    if (!game.IsMoveValid(board, side, from, to, &message))
        return trial;

    const KingSquaresKeeper keeper(game);
    const std::uint8_t moved = board[SquareIndex(from.file, from.row)];
    Board after = board;
    int moveKind = 0, captured = 0;
    game.MakeMove(after, from, to, promotion, &moveKind, &captured);

    if (moved & kKing) {
        trial.legal = !IsSquareAttackedAt(side, after, to.file, to.row, nullptr);
    } else {
        trial.legal = !game.IsPinnedToKing(after, side, from);
        // A pawn that changed file may have taken en passant: the square beside its origin,
        // where the pawn taken stood, must not open a line to the king either.
        const FileRow beside{to.file, from.row};
        if (trial.legal && (moved & kPawn) && from.file != to.file &&
            after[SquareIndex(beside.file, beside.row)] == 0)
            trial.legal = !game.IsPinnedToKing(after, side, beside);
    }
    if (!trial.legal)
        return trial;

    if (moved & (kPawn | kKing)) {
        trial.fits = true;
        return trial;
    }
    const int opponent = OtherColour(side);
    const std::uint8_t kind = moved & kKindBits;
    if (checkSign == kMateSign) {
        trial.fits = game.IsMateAfterMove(after, opponent, kind, from, to) != 0;
    } else {
        // A check given by the piece itself, or by a piece whose line it has opened.
        const bool check = game.GivesDirectCheck(after, opponent, kind, to) ||
                           game.IsPinnedToKing(after, opponent, from);
        trial.fits = checkSign == kCheckSign ? check : !check;
    }
    return trial;
}

// The squares a moving piece may come from, before any piece is looked at.
struct Window {
    int fileLo = 0, fileHi = 7, rowLo = 0, rowHi = 7;
};

bool IsFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

Window OriginWindow(int side, std::uint8_t piece, std::string_view hint, FileRow to) {
    Window w;
    const bool pawn = (piece & kPawn) != 0;
    // The row behind the destination, from where a pawn steps or captures.
    const int behind = side == kWhite ? to.row + 1 : to.row - 1;
    if (hint.empty()) {
        if (pawn) {
            w.fileLo = w.fileHi = to.file;
            w.rowLo = w.rowHi = behind;
            if (side == kWhite && to.row == 4) { // a white double step to rank 4
                w.rowLo = 5;
                w.rowHi = 6;
            } else if (side != kWhite && to.row == 3) { // a black double step to rank 5
                w.rowLo = 1;
                w.rowHi = 2;
            }
        }
        return w;
    }
    if (IsFileLetter(hint[0])) {
        w.fileLo = w.fileHi = hint[0] - 'a';
        if (pawn)
            w.rowLo = w.rowHi = behind;
        if (hint.size() > 1 && hint[1] >= '1' && hint[1] <= '8')
            w.rowLo = w.rowHi = 8 - (hint[1] - '0');
    } else if (IsDigit(hint[0])) {
        // A leading '0' or '9' names a row off the board: nothing can come from there.
        w.rowLo = w.rowHi = 8 - (hint[0] - '0');
    }
    return w;
}

} // namespace

int ResolveSANMove(SGridFrame& game, const Board& board, int side, int checkSign,
                   std::uint8_t piece, std::string_view hint, FileRow* from, FileRow to,
                   std::uint8_t promotion) {
    if (!OnBoard(to.file, to.row) || piece == 0)
        return 0;
    const Window w = OriginWindow(side, piece, hint, to);
    std::string message;
    bool remembered = false;
    FileRow last;
    for (int row = std::max(w.rowLo, 0); row <= std::min(w.rowHi, 7); ++row) {
        for (int file = std::max(w.fileLo, 0); file <= std::min(w.fileHi, 7); ++file) {
            const std::uint8_t square = board[SquareIndex(file, row)];
            if (!(square & piece) || !(square & side))
                continue;
            const FileRow candidate{file, row};
            const Trial trial =
                TryMove(game, board, side, checkSign, candidate, to, promotion, message);
            if (trial.fits) {
                *from = candidate;
                return 1;
            }
            if (trial.legal) {
                remembered = true;
                last = candidate;
            }
        }
    }
    // Legal candidates that all disagree with the sign: the sign was wrong, not the move.
    if (remembered) {
        *from = last;
        return 1;
    }
    return 0;
}

int ResolvePieceCapture(SGridFrame& game, const Board& board, int side, int checkSign,
                        std::uint8_t piece, FileRow* from, FileRow* to, std::uint8_t victim) {
    if (piece == 0 || victim == 0)
        return 0;
    const int opponent = OtherColour(side);
    std::string message;
    int legalPairs = 0;
    FileRow onlyFrom, onlyTo;
    for (int origin = 0; origin < 64; ++origin) {
        if (!(board[origin] & piece) || !(board[origin] & side))
            continue;
        const FileRow f{origin % 8, origin / 8};
        for (int target = 0; target < 64; ++target) {
            if (!(board[target] & victim) || !(board[target] & opponent))
                continue;
            const FileRow t{target % 8, target / 8};
            const Trial trial = TryMove(game, board, side, checkSign, f, t, 0, message);
            if (trial.fits) {
                *from = f;
                *to = t;
                return 1;
            }
            if (trial.legal && ++legalPairs == 1) {
                onlyFrom = f;
                onlyTo = t;
            }
        }
    }
    // One legal capture and a sign that disagrees: old texts often leave "+" out, and refusing
    // the move would cut the game short. Among several, the sign was needed to choose.
    if (legalPairs == 1) {
        *from = onlyFrom;
        *to = onlyTo;
        return 1;
    }
    return 0;
}

} // namespace varnoth
