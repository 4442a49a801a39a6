// game/fen.cpp: FENToBoard, BoardToFEN, CheckFEN, CheckPosition and CountKings.
#include "game/fen.h"

#include "game/attacks.h"
#include "support/str_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace varnoth {

namespace {

// Character classes are ASCII only: a byte above 0x7F is neither a letter nor a digit, and
// "space" is the blank 0x20 alone.
bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
// Both '/' and '\\' end a rank, so CheckFEN counts and closes ranks on either.
bool IsRankSeparator(char c) {
    return c == '/' || c == '\\';
}

// Returns the first index at or after pos that holds no blank, or the text's size when only blanks
// remain.
std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

// The leading decimal integer of a field, as atoi reads it (white space, a sign, digits; no
// digits gives 0), held within the range of an int.
std::int32_t LeadingInteger(std::string_view field) {
    std::size_t i = 0;
    // Fields from NextField never hold a blank, so only atoi's other white-space characters can
    // lead here.
    while (i < field.size() && (field[i] == '\t' || field[i] == '\n' || field[i] == '\v' ||
                                field[i] == '\f' || field[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    std::int64_t value = 0;
    for (; i < field.size() && IsAsciiDigit(field[i]); ++i)
        value = std::min<std::int64_t>(value * 10 + (field[i] - '0'), std::int64_t{INT_MAX} + 1);
    if (negative)
        value = -value;
    // A positive 2147483648 or more, such as "99999999999", is clamped to INT_MAX.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The characters of the next field, up to the next space or the end, after leading spaces.
std::string_view NextField(std::string_view text, std::size_t& pos) {
    // pos is left on the blank after the field or at the end, so successive calls walk the fields
    // in order; once the text is used up every call gives an empty view.
    pos = SkipSpaces(text, pos);
    const std::size_t start = pos;
    while (pos < text.size() && text[pos] != ' ')
        ++pos;
    return text.substr(start, pos - start);
}

bool HasEnPassantSquare(const FENExtras& extras) {
    // A leading NUL or '-' means no en-passant square was given.
    return extras.enPassant[0] != 0 && extras.enPassant[0] != '-';
}

std::string EnPassantText(const FENExtras& extras) {
    const char* text = extras.enPassant;
    // The text stops at the first NUL, or at the end of the array when it holds none.
    return std::string(text, std::find(text, text + sizeof extras.enPassant, '\0'));
}

// The two faults that make a position unusable: the kings touch, or the side not to move is in
// check. They are looked at even after a warning, so that a warning never hides them.
bool FindFatalPositionFault(const Board& board, int side, std::string* message) {
    // The touch test uses the last king of each colour that CountKings finds, and needs at least
    // one of each. Example: a Black king on e8 (file 4, row 0) and a White king on f7 (file 5, row
    // 1) differ by 1 and 1, so they touch.
    int blackSquare = 0, blackFile = 0, blackRow = 0;
    int whiteSquare = 0, whiteFile = 0, whiteRow = 0;
    const int blackKings = CountKings(board, kBlack, &blackSquare, &blackFile, &blackRow);
    const int whiteKings = CountKings(board, kWhite, &whiteSquare, &whiteFile, &whiteRow);
    if (blackKings > 0 && whiteKings > 0 && std::abs(blackFile - whiteFile) <= 1 &&
        std::abs(blackRow - whiteRow) <= 1) {
        *message = "Kings may not touch.";
        return true;
    }
    // The king tested is the one of the side not to move.
    if (side == kBlack) {
        if (IsSquareAttacked(kWhite, board, whiteSquare, nullptr)) {
            *message = "It is Black to play.  The White king is in check.";
            return true;
        }
    } else if (IsSquareAttacked(kBlack, board, blackSquare, nullptr)) {
        *message = "It is White to play.  The Black king is in check.";
        return true;
    }
    return false;
}

// Reports a warning, unless the position has a fatal fault, which then takes its place.
int Warn(const Board& board, int side, std::string warning, std::string* message, int* fatal) {
    // Always returns 0. *fatal is set only when a fatal fault is found, and that fault's text
    // replaces the warning.
    if (FindFatalPositionFault(board, side, message)) {
        *fatal = 1;
        return 0;
    }
    *message = std::move(warning);
    return 0;
}

struct PieceCounts {
    int pawns = 0, queens = 0, rooks = 0, bishops = 0, knights = 0;

    // Pieces beyond the original set must have come from promoted pawns.
    int Promotions() const {
        // Example: 3 queens, 2 rooks, 2 bishops and 3 knights give 2 + 0 + 0 + 1 = 3 promotions.
        return std::max(queens - 1, 0) + std::max(rooks - 2, 0) + std::max(bishops - 2, 0) +
               std::max(knights - 2, 0);
    }
};

PieceCounts CountPieces(const Board& board, std::uint8_t colour) {
    PieceCounts counts;
    for (std::uint8_t piece : board) {
        // A square counts only when its byte equals colour | piece exactly.
        if (piece == (colour | kPawn))
            ++counts.pawns;
        else if (piece == (colour | kQueen))
            ++counts.queens;
        else if (piece == (colour | kRook))
            ++counts.rooks;
        else if (piece == (colour | kBishop))
            ++counts.bishops;
        else if (piece == (colour | kKnight))
            ++counts.knights;
    }
    return counts;
}

// Whether the recorded en-passant square can follow the opponent's double pawn step.
bool IsEnPassantPlausible(const Board& board, const FENExtras& extras) {
    const char letter = extras.enPassant[0], digit = extras.enPassant[1];
    if (letter < 'a' || letter > 'h')
        return false;
    const int file = letter - 'a';
    auto at = [&](int row) { return board[SquareIndex(file, row)]; };
    // Row r is rank 8 - r. With Black to move, a square on rank 3 needs ranks 2 and 3 empty and a
    // White pawn on rank 4. Example: "e3" needs e2 and e3 empty and a White pawn on e4.
    if (digit == '3' && extras.sideToMove == kBlack)
        return at(6) == 0 && at(5) == 0 && at(4) == (kWhite | kPawn);
    if (digit == '6' && extras.sideToMove != kBlack)
        return at(1) == 0 && at(2) == 0 && at(3) == (kBlack | kPawn);
    // Any other digit, or a digit that does not fit the side to move, is rejected.
    return false;
}

// The first fault of the material, in the order of the checks: pawns on the edge ranks, the
// number of pawns, promotions and kings. Empty when there is none.
std::string MaterialWarning(const Board& board) {
    // Row 0 is the first rank written in the FEN and row 7 the last.
    for (int file = 0; file < 8; ++file)
        if (board[SquareIndex(file, 0)] & kPawn)
            return "A pawn cannot be placed on the top rank";
    for (int file = 0; file < 8; ++file)
        if (board[SquareIndex(file, 7)] & kPawn)
            return "A pawn cannot be placed on the bottom rank";

    const PieceCounts black = CountPieces(board, kBlack);
    const PieceCounts white = CountPieces(board, kWhite);
    if (black.pawns > 8 || white.pawns > 8)
        return strformat(
            "There are an irregular number of pawns.\r\n\r\nWhite pawns = %d\r\nBlack pawns = %d",
            white.pawns, black.pawns);
    // Example: 8 pawns and 2 queens give 1 promotion + 8 pawns = 9, which is too many. 7 pawns and
    // 3 knights give 1 + 7 = 8, which passes.
    if (black.Promotions() + black.pawns > 8)
        return strformat("Too many promotions ( %d ) for black.\r\nNumber of pawns = %d",
                         black.Promotions(), black.pawns);
    if (white.Promotions() + white.pawns > 8)
        return strformat("Too many promotions ( %d ) for white.\r\nNumber of pawns = %d",
                         white.Promotions(), white.pawns);

    const int blackKings = CountKings(board, kBlack);
    const int whiteKings = CountKings(board, kWhite);
    // Each side must have exactly one king; a count of 0 or 2 both warn.
    if (blackKings != 1 || whiteKings != 1)
        return strformat("There are an irregular number of kings.  Varnoth might not be able to "
                         "resolve checks or identify invalid king moves.\r\n\r\n"
                         "White kings = %d\r\nBlack kings = %d",
                         whiteKings, blackKings);
    return {};
}

} // namespace

void FENToBoard(std::string_view fen, Board& board) {
    // Squares not reached by a short placement keep this 0, which is empty.
    board.fill(0);
    int square = 0;
    for (std::size_t i = 0; i < fen.size() && square < 64; ++i) {
        const char c = fen[i];
        if (const std::uint8_t piece = PieceFromLetter(c)) {
            board[square++] = piece;
        } else if (IsAsciiDigit(c)) {
            // The square < 64 bound keeps a digit near the end from writing past the board.
            for (int empty = c - '0'; empty > 0 && square < 64; --empty)
                board[square++] = 0;
        }
    }
}

std::string BoardToFEN(const Board& board) {
    std::string fen;
    // The longest placement is 64 letters plus 7 separators.
    fen.reserve(71);
    for (int row = 0; row < 8; ++row) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const std::uint8_t piece = board[SquareIndex(file, row)];
            if (piece == 0) {
                ++empty;
                continue;
            }
            const char letter = LetterFromPiece(piece);
            // Such a byte neither breaks nor extends the run of empty squares. Example: empty,
            // such a byte, empty writes "2".
            if (letter == 0)
                continue;
            // The pending run of empty squares is written before the letter.
            if (empty != 0)
                fen += static_cast<char>('0' + empty);
            empty = 0;
            fen += letter;
        }
        if (empty != 0)
            fen += static_cast<char>('0' + empty);
        // There is no separator after the last rank.
        if (row < 7)
            fen += '/';
    }
    return fen;
}

int CountKings(const Board& board, int colour, int* square, int* file, int* row) {
    int count = 0;
    // With no king found, file and row come from kNoKingSquare.
    int last = kNoKingSquare;
    for (int i = 0; i < 64; ++i) {
        // A square counts when its code shares a bit with colour and a bit with kKing.
        if ((board[i] & colour) && (board[i] & kKing)) {
            ++count;
            last = i;
        }
    }
    if (square)
        *square = last;
    if (file)
        *file = last % 8;
    if (row)
        *row = last / 8;
    return count;
}

int CheckFEN(std::string_view fen, std::string* message, FENExtras* out, int* fatal) {
    *fatal = 0;
    fen = fen.substr(0, fen.find('\0'));

    // 1. Ranks: the placement is the stretch of letters, digits and separators.
    std::size_t end = 0;
    int lines = 1;
    // The placement is the stretch before the first other character, normally the blank before the
    // side field. lines starts at 1 because n separators make n + 1 ranks.
    while (end < fen.size() &&
           (IsAsciiLetter(fen[end]) || IsAsciiDigit(fen[end]) || IsRankSeparator(fen[end]))) {
        if (IsRankSeparator(fen[end]))
            ++lines;
        ++end;
    }
    if (lines != 8) {
        *message = strformat("Program has counted %d FEN lines.  Should be 8.", lines);
        *fatal = 1;
        return 0;
    }

    // 2. Squares per rank.
    int squares = 0;
    // The pass at i == end closes the last rank. Example: "4P3" adds 4 + 1 + 3 = 8.
    for (std::size_t i = 0; i <= end; ++i) {
        if (i == end || IsRankSeparator(fen[i])) {
            if (squares != 8) {
                *message =
                    strformat("Program has counted %d inside a line.\r\nShould be 8.", squares);
                *fatal = 1;
                return 0;
            }
            squares = 0;
        } else if (IsAsciiDigit(fen[i])) {
            // A digit adds its value, so "9" gives 9 and fails the check, and "0" adds nothing.
            squares += fen[i] - '0';
        } else if (PieceFromLetter(fen[i]) != 0) {
            ++squares;
        } else {
            *message = strformat("FEN string contains invalid character '%c'", fen[i]);
            *fatal = 1;
            return 0;
        }
    }

    Board board;
    FENToBoard(fen.substr(0, end), board);

    // 3. Side to move.
    std::size_t pos = end;
    // Without a side field, White is to move.
    out->sideToMove = kWhite;
    bool sideSeen = false;
    for (char c : NextField(fen, pos)) {
        if (c != 'w' && c != 'b') {
            *message = strformat("Invalid whose go parameter '%c'", c);
            *fatal = 1;
            return 0;
        }
        // A second valid letter, as in "ww", gives a warning; the side set by the first letter is
        // the one checked.
        if (sideSeen)
            return Warn(board, out->sideToMove, "Invalid whose go parameter", message, fatal);
        sideSeen = true;
        out->sideToMove = c == 'w' ? kWhite : kBlack;
    }

    // 4. Castling rights; '-' may stand beside letters.
    out->castleBlackQueen = out->castleBlackKing = 0;
    out->castleWhiteQueen = out->castleWhiteKing = 0;
    // Counts per letter in the order K, Q, k, q. A repeated letter warns only after the whole
    // field is read, while an unknown character returns at once.
    int seen[4] = {};
    for (char c : NextField(fen, pos)) {
        switch (c) {
        case 'K':
            out->castleWhiteKing = 1, ++seen[0];
            break;
        case 'Q':
            out->castleWhiteQueen = 1, ++seen[1];
            break;
        case 'k':
            out->castleBlackKing = 1, ++seen[2];
            break;
        case 'q':
            out->castleBlackQueen = 1, ++seen[3];
            break;
        case '-':
            break;
        default:
            return Warn(board, out->sideToMove, strformat("Invalid castling parameter '%c'", c),
                        message, fatal);
        }
    }
    if (std::any_of(std::begin(seen), std::end(seen), [](int n) { return n > 1; }))
        return Warn(board, out->sideToMove, "Invalid FEN castling string", message, fatal);

    // 5. En passant: at most two characters; validated against the board by CheckPosition.
    const std::string_view enPassant = NextField(fen, pos);
    const std::size_t kept = std::min<std::size_t>(enPassant.size(), 2);
    // Zeroing first leaves a shorter field ended by NUL; a longer one keeps its first two
    // characters before the warning.
    std::fill(std::begin(out->enPassant), std::end(out->enPassant), '\0');
    std::copy_n(enPassant.begin(), kept, out->enPassant);
    if (enPassant.size() > 2)
        return Warn(board, out->sideToMove, "The FEN en-passant string has too many characters",
                    message, fatal);

    // 6, 7. Clocks.
    out->halfMoves = 0;
    // A missing half-move field gives 0, and a missing full-move field gives 1.
    if (const std::string_view field = NextField(fen, pos); !field.empty())
        out->halfMoves = LeadingInteger(field);
    out->fullMoves = 1;
    if (const std::string_view field = NextField(fen, pos); !field.empty())
        out->fullMoves = LeadingInteger(field);

    // 8. The position itself.
    return CheckPosition(board, out, message, fatal);
}

int CheckPosition(const Board& board, const FENExtras* extras, std::string* message, int* fatal) {
    const int side = extras->sideToMove;
    // A warning about the material never hides a fatal fault, so those are looked at first.
    const std::string warning = MaterialWarning(board);
    if (FindFatalPositionFault(board, side, message)) {
        *fatal = 1;
        return 0;
    }
    if (!warning.empty()) {
        *message = warning;
        return 0;
    }

    auto holds = [&](int square, std::uint8_t piece) { return board[square] == piece; };
    const char* castling = nullptr;
    // Squares 0, 4 and 7 are a8, e8 and h8; squares 56, 60 and 63 are a1, e1 and h1. Only the
    // first right that fails, in this order, is reported.
    if (extras->castleBlackQueen && !(holds(0, kBlack | kRook) && holds(4, kBlack | kKing)))
        castling = "Invalid castling.  Black may not castle queen side.";
    else if (extras->castleBlackKing && !(holds(7, kBlack | kRook) && holds(4, kBlack | kKing)))
        castling = "Invalid castling.  Black may not castle king side.";
    else if (extras->castleWhiteQueen && !(holds(56, kWhite | kRook) && holds(60, kWhite | kKing)))
        castling = "Invalid castling.  White may not castle queen side.";
    else if (extras->castleWhiteKing && !(holds(63, kWhite | kRook) && holds(60, kWhite | kKing)))
        castling = "Invalid castling.  White may not castle king side.";
    if (castling) {
        *message = castling;
        return 0;
    }

    if (HasEnPassantSquare(*extras) && !IsEnPassantPlausible(board, *extras)) {
        *message = strformat("Invalid en-passant string '%s'.\r\n\r\nIt is %s to play.",
                             EnPassantText(*extras).c_str(), side == kBlack ? "black" : "white");
        return 0;
    }
    if (extras->halfMoves != 0 && HasEnPassantSquare(*extras)) {
        *message = strformat("EnPassant and half move values cannot both be set (  '%s', %d )",
                             EnPassantText(*extras).c_str(), extras->halfMoves);
        return 0;
    }
    // The limit is 2 × fullMoves − 1 with White to move and 2 × fullMoves with Black to move.
    // Example: fullMoves 10 with White to move allows 19. The 64-bit sum cannot overflow for any
    // int.
    const std::int64_t limit = 2 * std::int64_t{extras->fullMoves} - (side == kBlack ? 0 : 1);
    // A half-move count of 0 is never excessive.
    if (extras->halfMoves != 0 && extras->halfMoves > limit) {
        *message = strformat(
            "The number of half moves is excessive.\r\n\r\nHalf moves = %d\r\nFull moves = %d",
            extras->halfMoves, extras->fullMoves);
        return 0;
    }
    return 1;
}

} // namespace varnoth
