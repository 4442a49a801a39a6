// analysis/explorer_database.cpp: the Explorer's position records, and gathering games into them
// and writing the games database file.
#include "analysis/explorer_database.h"

#include "index/varlen_index.h"
#include "support/replacing_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>
#include <zlib.h>

namespace varnoth {

namespace {

// Little-endian: low byte first.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint16_t U16At(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Record counters are 16 bits, so larger totals stop at 65,535 instead of wrapping.
std::uint16_t Saturated(std::uint32_t n) {
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(n, 0xFFFF));
}

} // namespace

// Masking with 63 keeps each square inside its six bits, so neither spills into the other field or
// the check bit. For example, from 52 to 36 without check gives 52 | 2304 = 2356.
std::uint16_t ExplorerMoveWord(int fromSquare, int toSquare, bool givesCheck) {
    return static_cast<std::uint16_t>((fromSquare & 63) | (toSquare & 63) << 6 |
                                      (givesCheck ? kExplorerCheckBit : 0));
}

std::vector<std::uint8_t> EncodeExplorerRecord(const SExplorerRecord& record) {
    std::vector<std::uint8_t> out;
    // Capping at 124 moves keeps the count within 7 bits and the record at 7 + 248 = 255 bytes.
    const std::size_t n = std::min<std::size_t>(record.moves.size(), kExplorerMaxMoves);
    out.reserve(7 + 2 * n);
    PutU16(out, record.whiteWins);
    PutU16(out, record.blackWins);
    PutU16(out, record.draws);
    out.push_back(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i)
        PutU16(out, record.moves[i]);
    return out;
}

std::optional<SExplorerRecord> DecodeExplorerRecord(const std::uint8_t* data, std::size_t length) {
    if (length < 7)
        return std::nullopt;
    SExplorerRecord record;
    record.whiteWins = U16At(data);
    record.blackWins = U16At(data + 2);
    record.draws = U16At(data + 4);
    const std::size_t n = data[6] & 0x7F; // the top bit is not part of the count
    // length is at least 7 here, so the subtraction cannot wrap; bytes beyond the announced moves
    // are ignored.
    if (length - 7 < 2 * n)
        return std::nullopt;
    for (std::size_t i = 0; i < n; ++i)
        record.moves.push_back(U16At(data + 7 + 2 * i));
    return record;
}

SGameOutcome OutcomeOfResult(std::string_view result) {
    if (result == "1-0")
        return SGameOutcome::WhiteWins;
    if (result == "0-1")
        return SGameOutcome::BlackWins;
    if (result == "1/2-1/2")
        return SGameOutcome::Draw;
    return SGameOutcome::Unknown;
}

void SExplorerDatabaseBuilder::AddGame(const std::vector<Ply>& plies,
                                       std::optional<std::uint32_t> finalKey,
                                       SGameOutcome outcome) {
    // Per-game sets: a position repeated within one game counts its outcome once, and a move is
    // keyed by position and move together, so replaying it from the same position adds no second
    // game.
    std::set<std::uint32_t> seenPositions;
    std::set<std::uint64_t> seenMoves;
    auto count = [&](std::uint32_t key) -> Position& {
        // operator[] files a position on first sight, so a game of unknown outcome still creates
        // entries without counts.
        Position& position = positions_[key];
        if (seenPositions.insert(key).second) {
            if (outcome == SGameOutcome::WhiteWins)
                ++position.whiteWins;
            else if (outcome == SGameOutcome::BlackWins)
                ++position.blackWins;
            else if (outcome == SGameOutcome::Draw)
                ++position.draws;
        }
        return position;
    };
    for (const Ply& ply : plies) {
        Position& position = count(ply.key);
        if (!seenMoves.insert(static_cast<std::uint64_t>(ply.key) << 16 | ply.move).second)
            continue;
        auto it = std::find_if(position.moves.begin(), position.moves.end(),
                               [&](const MoveCount& m) { return m.move == ply.move; });
        if (it != position.moves.end())
            ++it->games;
        else
            position.moves.push_back({ply.move, 1, moveSerial_++});
    }
    // The final position goes through the same set, so it is not counted again when the game
    // already passed through it.
    if (finalKey)
        count(*finalKey);
}

SExplorerRecord SExplorerDatabaseBuilder::RecordFrom(const Position& position) const {
    SExplorerRecord record;
    record.whiteWins = Saturated(position.whiteWins);
    record.blackWins = Saturated(position.blackWins);
    record.draws = Saturated(position.draws);
    // Sorting a copy leaves the builder unchanged. For example, C with 7 games, B with 5 first
    // seen at 0 and A with 5 first seen at 2 sort as C, B, A.
    std::vector<MoveCount> moves = position.moves;
    std::sort(moves.begin(), moves.end(), [](const MoveCount& a, const MoveCount& b) {
        return a.games != b.games ? a.games > b.games : a.firstSeen < b.firstSeen;
    });
    if (moves.size() > static_cast<std::size_t>(kExplorerMaxMoves))
        moves.resize(kExplorerMaxMoves);
    for (const MoveCount& m : moves)
        record.moves.push_back(m.move);
    return record;
}

std::optional<SExplorerRecord> SExplorerDatabaseBuilder::RecordOf(std::uint32_t key) const {
    const auto it = positions_.find(key);
    if (it == positions_.end())
        return std::nullopt;
    return RecordFrom(it->second);
}

std::vector<std::uint8_t> SExplorerDatabaseBuilder::Image() const {
    SIndexV_t<SIndexIV_Data> tree;
    for (const auto& [key, position] : positions_) {
        const std::vector<std::uint8_t> data = EncodeExplorerRecord(RecordFrom(position));
        SIndexIV_Data rec;
        rec.key = key;
        rec.data = data.data();
        // A record is at most 255 bytes, so its length fits in int16.
        rec.dataLength = static_cast<std::int16_t>(data.size());
        tree.Insert(rec); // the tree copies the bytes
    }
    return tree.Image();
}

std::vector<std::uint8_t> SExplorerDatabaseBuilder::FileBytes() const {
    const std::vector<std::uint8_t> image = Image();
    // compressBound gives zlib's worst-case packed size; compress2 then overwrites packedSize with
    // the actual size.
    uLongf packedSize = compressBound(static_cast<uLong>(image.size()));
    std::vector<std::uint8_t> out(4 + packedSize);
    const std::uint32_t size = static_cast<std::uint32_t>(image.size());
    // The unpacked image size goes first, as four little-endian bytes.
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    // Level 9 is zlib's strongest compression.
    if (compress2(out.data() + 4, &packedSize, image.data(), static_cast<uLong>(image.size()), 9) !=
        Z_OK)
        return {};
    out.resize(4 + packedSize);
    return out;
}

std::optional<std::string> SExplorerDatabaseBuilder::WriteFile(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = FileBytes();
    // A successful FileBytes always holds at least the four size bytes, so an empty result means
    // zlib failed.
    if (bytes.empty())
        return std::string("cannot pack the games database");
    // The bytes are viewed as text without copying, as ReplaceFileContents takes a string_view.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (const std::optional<FileFailure> failure = ReplaceFileContents(path, text))
        return failure->text;
    return std::nullopt;
}

} // namespace varnoth
