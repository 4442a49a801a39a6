// Fuzz driver for FEN text: CheckFEN, FENToBoard, BoardToFEN and CheckPosition, and the checkmate
// and stalemate tests that the engine driver asks of an accepted FEN. With clang it is also built
// as the libFuzzer program fen_fuzz (run it as `fen_fuzz NEW_CORPUS_DIR
// tests/data/fuzz/fen_fuzz`); here it runs as a fixed-seed mutation loop over a few FENs.
#include "game/fen.h"
#include "game/mate_tests.h"
#include "tests/fuzz_support.h"
#include "tests/game/legal_moves_oracle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {
namespace {

// The placement as the FEN rules read it, one character per square ('.' for an empty one):
// letters are pieces, digits count empty squares, separators only separate.
std::string Squares(std::string_view placement) {
    std::string squares;
    for (const char c : placement) {
        if (c >= '0' && c <= '9')
            squares.append(static_cast<std::size_t>(c - '0'), '.');
        else if (c != '/' && c != '\\')
            squares += c;
    }
    return squares;
}

std::string Squares(const Board& board) {
    std::string squares;
    for (const std::uint8_t piece : board)
        squares += piece == 0 ? '.' : LetterFromPiece(piece);
    return squares;
}

// The placement as BoardToFEN writes it: '/' between ranks, each run of empty squares as one
// digit, no zero.
std::string Canonical(std::string_view placement) {
    std::string canonical;
    int empty = 0;
    for (const char c : placement) {
        if (c >= '0' && c <= '9') {
            empty += c - '0';
            continue;
        }
        if (empty != 0)
            canonical += static_cast<char>('0' + empty);
        empty = 0;
        canonical += c == '\\' ? '/' : c;
    }
    if (empty != 0)
        canonical += static_cast<char>('0' + empty);
    return canonical;
}

struct Verdict {
    int valid = -1;
    int fatal = -1;
    std::string message = "untouched";
    FENExtras extras;

    bool operator==(const Verdict& other) const {
        const FENExtras& a = extras;
        const FENExtras& b = other.extras;
        return valid == other.valid && fatal == other.fatal && message == other.message &&
               a.board == b.board && std::memcmp(a.enPassant, b.enPassant, 3) == 0 &&
               a.halfMoves == b.halfMoves && a.fullMoves == b.fullMoves &&
               a.castleBlackQueen == b.castleBlackQueen && a.castleBlackKing == b.castleBlackKing &&
               a.castleWhiteQueen == b.castleWhiteQueen && a.castleWhiteKing == b.castleWhiteKing &&
               a.sideToMove == b.sideToMove;
    }
};

Verdict Check(std::string_view fen) {
    Verdict verdict;
    verdict.valid = CheckFEN(fen, &verdict.message, &verdict.extras, &verdict.fatal);
    return verdict;
}

// The engine driver shows an accepted position without a legal move as checkmate or stalemate
// instead of analysing it. Both tests must agree with the legal moves (castling never decides
// whether there is one; a capture en passant is possible only onto the FEN's square).
std::string CheckMateTests(std::string_view fen, const Board& board, const FENExtras& extras) {
    const int side = extras.sideToMove;
    const std::optional<FileRow> ep = EnPassantSquareOf(extras);
    std::vector<testing::LegalMove> legal = testing::LegalMoves(board, side);
    std::erase_if(legal, [&](const testing::LegalMove& move) {
        const int file = move.uci[2] - 'a', row = '8' - move.uci[3];
        const bool enPassant = (board[SquareIndex(move.uci[0] - 'a', '8' - move.uci[1])] & kPawn) &&
                               move.uci[0] != move.uci[2] && board[SquareIndex(file, row)] == 0;
        return enPassant && !(ep && ep->file == file && ep->row == row);
    });
    const bool inCheck = !testing::oracle::KingSafe(board, side);
    const int mate = IsCheckmate(fen, &extras);
    const int stalemate = IsStalemate(fen, &extras);
    if (mate != (legal.empty() && inCheck ? 1 : 0))
        return mate ? "IsCheckmate finds a mate that is none" : "IsCheckmate misses a mate";
    if (stalemate != (legal.empty() ? 1 : 0))
        return stalemate ? "IsStalemate finds no legal move where there is " + legal.front().uci
                         : std::string("IsStalemate finds a legal move where there is none");
    return {};
}

// Checks one text. fen views exactly the input's bytes, so that AddressSanitizer sees any read
// past them. Returns the fault found, or an empty text.
std::string CheckOneFen(std::string_view fen) {
    // FENToBoard takes any text (the engine window hands it a FEN that CheckFEN refused); what it
    // reads must write back to the same board.
    Board any;
    FENToBoard(fen, any);
    Board back;
    FENToBoard(BoardToFEN(any), back);
    if (back != any)
        return "BoardToFEN does not write back the board that FENToBoard read";

    const Verdict verdict = Check(fen);
    if ((verdict.valid != 0 && verdict.valid != 1) || (verdict.fatal != 0 && verdict.fatal != 1))
        return "CheckFEN gave a verdict or fatal flag other than 0 or 1";
    if (verdict.valid == 1 && verdict.fatal != 0)
        return "CheckFEN accepted a FEN and called it fatal";
    if (verdict.valid == 0 && verdict.message.empty())
        return "CheckFEN refused a FEN without a message";
    const std::string_view text = fen.substr(0, fen.find('\0'));
    if (text.size() != fen.size() && !(Check(text) == verdict))
        return "CheckFEN reads past the first NUL";

    const std::string_view placement = text.substr(0, text.find(' '));
    Board board;
    FENToBoard(placement, board);

    // A fatal fault of the position is never hidden by CheckFEN, and CheckPosition reports it
    // with the same words.
    Verdict position = verdict;
    position.valid = CheckPosition(board, &verdict.extras, &position.message, &position.fatal);
    const bool positionFatal = position.valid == 0 && position.fatal == 1;
    if (positionFatal && verdict.fatal != 1)
        return "CheckPosition finds a fatal fault that CheckFEN lets pass: " + position.message;
    for (const char* fault :
         {"Kings may not touch.", "It is Black to play.  The White king is in check.",
          "It is White to play.  The Black king is in check."})
        if (verdict.message == fault && (!positionFatal || position.message != fault))
            return "CheckFEN reports a fatal fault of the position that CheckPosition does not: " +
                   verdict.message;
    if (verdict.valid != 1)
        return {};

    // Accepted: the placement reads as 64 squares, written back as itself.
    if (Squares(board) != Squares(placement))
        return "FENToBoard does not read the placement square by square";
    if (BoardToFEN(board) != Canonical(placement))
        return "BoardToFEN does not give back the placement: " + BoardToFEN(board);
    Board whole;
    FENToBoard(text, whole);
    if (whole != board)
        return "FENToBoard reads the fields after an accepted placement";
    if (position.valid != 1 || position.fatal != 0)
        return "CheckPosition refuses the position of an accepted FEN: " + position.message;
    const FENExtras& x = verdict.extras;
    if ((x.sideToMove != kWhite && x.sideToMove != kBlack) || x.enPassant[2] != 0)
        return "CheckFEN filled the side or the en-passant square wrongly";
    for (const std::int32_t right :
         {x.castleWhiteKing, x.castleWhiteQueen, x.castleBlackKing, x.castleBlackQueen})
        if (right != 0 && right != 1)
            return "CheckFEN filled a castling right other than 0 or 1";
    return CheckMateTests(fen, board, x);
}

} // namespace
} // namespace varnoth

#ifdef VARNOTH_LIBFUZZER

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return varnoth::testing::ReportFuzzFault(
        varnoth::CheckOneFen(std::string_view(reinterpret_cast<const char*>(data), size)));
}

#else

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace varnoth {
namespace {

// Pieces of FEN that make mutations reach the checks' corners.
constexpr std::string_view kPieces[] = {" w ", " b ", "KQkq", " - ", "/",  "\\",     "8",  "0",
                                        "9",   "k",   "K",    "P",   "p",  "e3",     "e6", "-",
                                        " ",   "R",   "q",    "\t",  "+1", {"\0", 1}};

TEST(FenFuzz, MutatedFensAreCheckedAndReadConsistently) {
    const std::vector<std::string> seeds = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
        "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 2",
        "r3k2r/8/8/8/8/8/8/R3K2R w K-Q - 0 1",
        "rnbqkbnr\\pppppppp\\8\\8\\8\\8\\PPPPPPPP\\RNBQKBNR w KQkq - 0 1",
        "8/8/8/8/8/8/8/kK6 w x - 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - - 99999999999 99999999999",
        "3R2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 1 1",
        "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
    };
    std::mt19937 rng(20261214);
    for (int round = 0; round < 20000; ++round) {
        std::string input = seeds[rng() % seeds.size()];
        for (unsigned m = 1 + rng() % 4; m > 0; --m)
            testing::Mutate(input, rng, 8, kPieces);
        // A buffer of exactly the input's size, so that AddressSanitizer sees a read past it.
        const auto bytes = std::make_unique<char[]>(input.size());
        std::memcpy(bytes.get(), input.data(), input.size());
        const std::string fault = CheckOneFen(std::string_view(bytes.get(), input.size()));
        ASSERT_TRUE(fault.empty()) << fault << "\nin round " << round << " on: " << input;
    }
}

} // namespace
} // namespace varnoth

#endif
