// analysis/explorer_database.h: the Explorer games database: the per-position record (game
// results and the moves played), and the builder that gathers games into records and writes the
// database file (the u32 unpacked size, then a zlib stream of the flat image of a u32-key,
// variable-data index keyed by HashPosition).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

// Record of one position (the data bytes of its index entry), little-endian:
//   0-1  u16 games won by White        6   bits 0-6: n, the number of move words
//   2-3  u16 games won by Black        7.. n x u16 move word
//   4-5  u16 drawn games
// Move word: bits 0-5 from square, bits 6-11 to square (0 = a8 ... 63 = h1), bit 12 check.

/// Moves a record may hold: a record of 7 + 2n bytes stays within the index's 255-byte entry
/// limit.
inline constexpr int kExplorerMaxMoves = 124;
inline constexpr std::uint16_t kExplorerCheckBit = 0x1000;

/// One position's counts and moves.
struct SExplorerRecord {
    std::uint16_t whiteWins = 0;
    std::uint16_t blackWins = 0;
    std::uint16_t draws = 0;
    std::vector<std::uint16_t> moves;
    friend bool operator==(const SExplorerRecord&, const SExplorerRecord&) = default;
};

/// The move word of a move from one square to another (0 = a8 ... 63 = h1).
std::uint16_t ExplorerMoveWord(int fromSquare, int toSquare, bool givesCheck);

/// The record's bytes; at most kExplorerMaxMoves moves are written.
std::vector<std::uint8_t> EncodeExplorerRecord(const SExplorerRecord& record);
/// The record in length bytes at data, or nothing when the move words announced run past them.
std::optional<SExplorerRecord> DecodeExplorerRecord(const std::uint8_t* data, std::size_t length);

/// A game's outcome, as the PGN result gives it.
enum class SGameOutcome { WhiteWins, BlackWins, Draw, Unknown };

/// The outcome of a PGN result text: "1-0", "0-1", "1/2-1/2"; anything else is unknown.
SGameOutcome OutcomeOfResult(std::string_view result);

/// Gathers games into position records and writes the database.
///
/// Each game counts once in every position it passes through (a repeated position counts once),
/// in the counter of its outcome; a game of unknown outcome adds its moves but no count. Counters
/// stop at 65,535. A position keeps the moves played from it, the most played first (ties in the
/// order first met), at most kExplorerMaxMoves of them.
class SExplorerDatabaseBuilder {
  public:
    /// One ply of a game: the position key before the move and the move's word.
    struct Ply {
        std::uint32_t key;
        std::uint16_t move;
    };

    /// Adds one game; finalKey is the key of the position after the last ply (it counts the
    /// result but has no move), or nothing when it should not be filed.
    void AddGame(const std::vector<Ply>& plies, std::optional<std::uint32_t> finalKey,
                 SGameOutcome outcome);

    /// Positions gathered so far.
    std::size_t Positions() const { return positions_.size(); }
    /// The record of a position gathered so far.
    std::optional<SExplorerRecord> RecordOf(std::uint32_t key) const;

    /// The flat index image of all records.
    std::vector<std::uint8_t> Image() const;
    /// The database file's bytes: the image's size (u32 LE), then the image packed with zlib;
    /// empty when zlib fails.
    std::vector<std::uint8_t> FileBytes() const;
    /// Writes FileBytes() to path through the program's save-and-replace (ReplaceFileContents).
    /// Returns the failure's text, or nothing on success (an old file stays when writing fails).
    std::optional<std::string> WriteFile(const std::string& path) const;

  private:
    struct MoveCount {
        std::uint16_t move;
        std::uint32_t games;
        std::uint32_t firstSeen;
    };
    struct Position {
        std::uint32_t whiteWins = 0;
        std::uint32_t blackWins = 0;
        std::uint32_t draws = 0;
        std::vector<MoveCount> moves;
    };
    SExplorerRecord RecordFrom(const Position& position) const;

    std::map<std::uint32_t, Position> positions_;
    std::uint32_t moveSerial_ = 0;
};

} // namespace varnoth
