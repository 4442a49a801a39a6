// analysis/uci_info_line.h: reading one "info" line of a UCI engine into the values the analysis
// window shows: line index, depth, time, nodes, hash fill, current move, score and best line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// What one "info" line says. A value is missing when its keyword is absent or its number
/// cannot be read.
struct SUciInfo {
    std::optional<int> multipv;           ///< "multipv": the line's index among the best lines
    std::string depthText;                ///< "depth": the word as the engine wrote it
    std::optional<int> depth;             ///< its value
    std::optional<std::int64_t> timeMs;   ///< "time", milliseconds
    std::optional<std::int64_t> nodes;    ///< "nodes"
    std::optional<std::int64_t> hashfull; ///< "hashfull", per mille
    std::string currmove;                 ///< "currmove": the move being searched (UCI)
    /// "score": "Mate n" or the centipawns, from White's side (negated when Black is to move);
    /// empty when there is none.
    std::string score;
    /// "pv": the UCI moves, as long as each word has the form of one (a8..h8 twice, and for five
    /// characters one of "qrbn").
    std::vector<std::string> pv;
};

/// Whether word has the form of a UCI move: file a-h, rank 1-8, file, rank, and optionally one
/// of "qrbn".
bool LooksLikeUciMove(std::string_view word);

/// Reads line word by word (tabs and line feeds count as blanks). A keyword counts only when a
/// blank follows it; the word after it is its value. Reading ends at "string" (the rest is the
/// engine's free text, which must not be taken for values) and at the first word after "pv" that
/// is not a move. Words after "score" other than "cp" and "mate" are skipped, and so is every
/// other word.
SUciInfo ParseUciInfo(std::string_view line, bool blackToMove);

/// "%lldm %llds": whole minutes and the seconds left of ms / 1000 seconds.
std::string UciTimeText(std::int64_t ms);

/// "Hash   %.2f%%" of hashfull x 0.1 (per mille as a percentage).
std::string UciHashText(std::int64_t hashfull);

} // namespace varnoth
