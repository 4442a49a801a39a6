// game/board_codes.h: the board (64 square bytes in FEN order), its piece codes and colours,
// and FENExtras, a board with the other five FEN fields.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

namespace varnoth {

// One byte per square, index = row * 8 + file, row 0 = rank 8: a8 = 0, h8 = 7, a1 = 56, h1 = 63.
//   bit 0  0x01  black        bit 4  0x10  bishop
//   bit 1  0x02  white        bit 5  0x20  rook
//   bit 2  0x04  pawn         bit 6  0x40  queen
//   bit 3  0x08  knight       bit 7  0x80  king        0 = empty square
// A piece is exactly one colour bit or'ed with exactly one kind bit. White pawns move toward
// row 0, black pawns toward row 7.
using Board = std::array<std::uint8_t, 64>;

// Colour codes: a side passed or stored is 1 (Black) or 2 (White), the square byte's colour bit.
inline constexpr std::uint8_t kBlack = 0x01;
inline constexpr std::uint8_t kWhite = 0x02;
inline constexpr std::uint8_t kColourBits = kBlack | kWhite;

inline constexpr std::uint8_t kPawn = 0x04;
inline constexpr std::uint8_t kKnight = 0x08;
inline constexpr std::uint8_t kBishop = 0x10;
inline constexpr std::uint8_t kRook = 0x20;
inline constexpr std::uint8_t kQueen = 0x40;
inline constexpr std::uint8_t kKing = 0x80;
inline constexpr std::uint8_t kKindBits = 0xFC;

/// The other side: 2 when c is 1, else 1.
constexpr std::uint8_t OtherColour(int c) {
    return c == kBlack ? kWhite : kBlack;
}

/// A game's king square when that colour has no king.
inline constexpr std::uint8_t kNoKingSquare = 129;

/// A square passed as coordinates: file 0..7 (a..h), row 0..7 (row 0 = rank 8).
struct FileRow {
    int file = 0;
    int row = 0;
};

constexpr bool OnBoard(int file, int row) {
    return file >= 0 && file < 8 && row >= 0 && row < 8;
}
constexpr int SquareIndex(int file, int row) {
    return row * 8 + file;
}

/// The piece code of a FEN letter ("KQRBNPkqrbnp"), or 0 for any other character.
constexpr std::uint8_t PieceFromLetter(char letter) {
    switch (letter) {
    case 'K':
        return kWhite | kKing;
    case 'Q':
        return kWhite | kQueen;
    case 'R':
        return kWhite | kRook;
    case 'B':
        return kWhite | kBishop;
    case 'N':
        return kWhite | kKnight;
    case 'P':
        return kWhite | kPawn;
    case 'k':
        return kBlack | kKing;
    case 'q':
        return kBlack | kQueen;
    case 'r':
        return kBlack | kRook;
    case 'b':
        return kBlack | kBishop;
    case 'n':
        return kBlack | kKnight;
    case 'p':
        return kBlack | kPawn;
    default:
        return 0;
    }
}

/// The FEN letter of a piece code, or 0 when the byte is not one of the twelve piece codes.
constexpr char LetterFromPiece(std::uint8_t piece) {
    constexpr char letters[] = "KQRBNPkqrbnp";
    for (char letter : letters)
        if (letter != 0 && PieceFromLetter(letter) == piece)
            return letter;
    return 0;
}

/// One position: the board and the other FEN fields. Also the stored form of a composed position.
/// A plain record, copied as a whole value.
struct FENExtras {
    Board board{};                     // filled by the owner (CheckFEN never touches it)
    char enPassant[3] = {};            // target square as text ("e3"); empty or "-" means none
    std::int32_t halfMoves = 0;        // half-move clock
    std::int32_t fullMoves = 1;        // full-move number
    std::int32_t castleBlackQueen = 0; // right "q", 0 or 1
    std::int32_t castleBlackKing = 0;  // right "k"
    std::int32_t castleWhiteQueen = 0; // right "Q"
    std::int32_t castleWhiteKing = 0;  // right "K"
    std::uint8_t sideToMove = kWhite;  // 1 Black, 2 White
};
static_assert(std::is_trivially_copyable_v<FENExtras>);

} // namespace varnoth
