// game/move_text.cpp: piece letters, origin marks and the short and long texts of one move.
#include "game/move_text.h"

#include "game/square_names.h"

namespace varnoth {

namespace {

// The rank is written as the digit '0' plus RankNumber, so a rank of 4 writes '4' after the file
// letter.
void AppendSquare(std::string& text, int square) {
    text += FileLetter(square);
    text += static_cast<char>('0' + RankNumber(square));
}

} // namespace

// Tries the kind bits in the fixed order king, queen, rook, bishop, knight and uses the index of
// the first one set. An initials string shorter than that index falls back to the default letter:
// with initials "KD" a queen gives 'D' and a rook 'R'. When no kind bit is set it returns 0, which
// callers test before appending.
char PieceInitial(std::string_view initials, std::uint8_t piece) {
    constexpr std::string_view defaults = "KQRBN";
    constexpr std::uint8_t kinds[] = {kKing, kQueen, kRook, kBishop, kKnight};
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        if (piece & kinds[i])
            return i < initials.size() ? initials[i] : defaults[i];
    return 0;
}

std::string Disambiguation(const Board& board, int from, int to) {
    // Candidates are squares holding exactly this piece code, so only pieces of equal kind and
    // colour count. The search runs outward from to and finds the moving piece itself, so one
    // candidate means no marks.
    const std::uint8_t piece = board[from];
    const int tx = to % 8, ty = to / 8;
    int candidates = 0;
    bool sameFile = true;
    auto consider = [&](int square) {
        ++candidates;
        // sameFile stays true only while every other candidate shares from's file.
        if (square != from && square % 8 != from % 8)
            sameFile = false;
    };
    if (piece & kKnight) {
        // A knight reaches to from any square a knight's jump away from it, so the jumps are taken
        // from to.
        constexpr int jumps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                     {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        for (const auto& jump : jumps) {
            const int x = tx + jump[0], y = ty + jump[1];
            if (OnBoard(x, y) && board[SquareIndex(x, y)] == piece)
                consider(SquareIndex(x, y));
        }
    }
    // Walks each direction from to, skipping empty squares. The first occupied square ends that
    // direction and counts only if it holds the same piece, so a piece standing behind a blocker
    // never counts.
    auto slide = [&](const int(&directions)[4][2]) {
        for (const auto& d : directions) {
            for (int x = tx + d[0], y = ty + d[1]; OnBoard(x, y); x += d[0], y += d[1]) {
                const std::uint8_t on = board[SquareIndex(x, y)];
                if (on == 0)
                    continue;
                if (on == piece)
                    consider(SquareIndex(x, y));
                break;
            }
        }
    };
    // A queen code passes both tests, so it is searched along diagonals and along lines.
    if (piece & (kBishop | kQueen)) {
        constexpr int diagonals[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        slide(diagonals);
    }
    if (piece & (kRook | kQueen)) {
        constexpr int lines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        slide(lines);
    }
    std::string marks;
    // Example: knights on b1 and f3 both reach d2 from different files, so moving from b1 writes
    // "b" and the move reads "Nbd2". Rooks on a1 and a5 that reach a3 share the a-file, so moving
    // from a1 writes "1".
    if (candidates == 2) {
        if (sameFile)
            marks += static_cast<char>('0' + RankNumber(from));
        else
            marks += FileLetter(from);
    } else if (candidates >= 3) {
        AppendSquare(marks, from);
    }
    return marks;
}

std::string PromotionText(std::uint8_t promoted, std::string_view initials) {
    if (!(promoted & (kQueen | kRook | kBishop | kKnight)))
        return {};
    return {'=', PieceInitial(initials, promoted)};
}

std::string ShortMoveText(const Board& before, const NotatedMove& move, std::string_view initials) {
    std::string text;
    const int toFile = move.to % 8;
    // Castling text is used only when to lies on file 6 (g) or file 2 (c). A castling move to any
    // other file falls through to the last branch and is written as a king's move.
    if (move.castling && (toFile == 6 || toFile == 2)) {
        text = toFile == 6 ? "O-O" : "O-O-O";
    } else if (before[move.from] & kPawn) {
        // A pawn changes file only when it captures, so move.capture is not consulted here: e4 to
        // d5 writes "exd5", e2 to e4 just "e4".
        if (move.from % 8 != toFile) {
            text += FileLetter(move.from);
            text += 'x';
        }
        AppendSquare(text, move.to);
    } else {
        // A letter of 0, from an empty from square, is left out rather than appended as a zero
        // byte.
        if (const char letter = PieceInitial(initials, before[move.from]))
            text += letter;
        text += Disambiguation(before, move.from, move.to);
        if (move.capture)
            text += 'x';
        AppendSquare(text, move.to);
    }
    // The promotion and check marks follow every branch, castling included.
    text += PromotionText(move.promoted, initials);
    if (move.check)
        text += '+';
    return text;
}

std::string LongMoveText(const Board& before, int from, int to, bool capture,
                         std::string_view initials, char captureMark) {
    std::string text;
    if (const char letter = PieceInitial(initials, before[from]))
        text += letter;
    AppendSquare(text, from);
    // With captureMark ':' a pawn capturing from e4 on d5 gives "e4:d5"; a knight from g1 to f3
    // without a capture gives "Ng1-f3".
    text += capture ? captureMark : '-';
    AppendSquare(text, to);
    return text;
}

} // namespace varnoth
