// analysis/best_lines.cpp: the analysis window's reading of engine lines into its rows and texts.
#include "analysis/best_lines.h"

#include "analysis/uci_info_line.h"
#include "analysis/uci_san.h"
#include "support/str_format.h"
#include "support/text_encoding.h"

#include <algorithm>

namespace varnoth {

// The count is held to 1..32 here, so 0 gives 1 line and 50 gives 32, and every later comparison
// with wanted_ can rely on it.
SBestLines::SBestLines(int multiPvWanted, std::string pieceInitials)
    : wanted_(std::clamp(multiPvWanted, 1, 32)), initials_(std::move(pieceInitials)) {}

void SBestLines::NewState(const SAnalysedPosition& position) {
    position_ = position;
    // The maxima restart at zero, so the new search's first depth, nodes, time and hash are shown
    // even when they are lower than the last position's.
    maxTimeSeconds_ = maxNodes_ = maxHash_ = 0;
    maxDepth_ = 0;
    multipvSeen_ = false;
    // The best line of the position before must not be shown as this one's.
    bestScore_.clear();
    bestLine_.clear();
    bestUci_.clear();
    texts_ = SEngineTexts{};
    texts_.moveLabel = position.moveLabel;
    rows_.clear();
}

// The single row carries the FEN in its san cell and has no UCI moves, so Pick returns nothing for
// it.
void SBestLines::BadPosition(int kind, const std::string& fen) {
    texts_ = SEngineTexts{};
    texts_.bestLine = kind == kCopyCheckmate   ? "Position is Checkmate"
                      : kind == kCopyStalemate ? "Position is Stalemate"
                                               : "Invalid Position";
    rows_.clear();
    SUCISequence row;
    row.san = fen;
    row.fen = fen;
    row.analysed = position_.identity;
    rows_.push_back(row);
}

namespace {

// The longest start of line, cut between characters, for which fits holds; at least its first
// character.
std::size_t FittingCut(std::string_view line, const std::function<bool(std::string_view)>& fits) {
    // Binary search over byte lengths: low is always a length known to fit, and middle rounds up
    // so the loop moves on. For a plain ASCII line of 10 bytes where 6 fit: 5 fits, 8 fails, 6
    // fits, 7 fails, giving 6.
    std::size_t low = 0; // fits, or nothing at all
    std::size_t high = line.size();
    while (low < high) {
        const std::size_t middle = CharacterCut(line, low + (high - low + 1) / 2);
        if (middle > low && fits(line.substr(0, middle)))
            low = middle;
        else
            high = middle > low ? middle - 1 : low;
    }
    // When not even one character fits, the row still takes the first one, so the caller always
    // moves forward.
    if (low > 0)
        return low;
    std::size_t first = 1; // the first character, with its continuation bytes
    // UTF-8 continuation bytes have the form 10xxxxxx; they are taken too, so a character is never
    // split.
    while (first < line.size() && (static_cast<unsigned char>(line[first]) & 0xC0) == 0x80)
        ++first;
    return first;
}

} // namespace

void SBestLines::EngineMessage(std::string_view message,
                               const std::function<bool(std::string_view)>& fits) {
    texts_ = SEngineTexts{};
    rows_.clear();
    const auto addRow = [this](std::string_view text) {
        SUCISequence row;
        row.san = std::string(text);
        rows_.push_back(std::move(row));
    };
    while (!message.empty()) {
        const std::size_t end = message.find('\n');
        std::string_view line = message.substr(0, end);
        message.remove_prefix(end == std::string_view::npos ? message.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Empty lines add no row. Each pass either ends the line with one fitting row or cuts off
        // a fitting start and goes on with the rest.
        while (!line.empty()) {
            if (!fits || fits(line)) {
                addRow(line);
                break;
            }
            // The search takes cut + 1 bytes, so a blank just after the fitting part also counts.
            // With "abc def" where "abc d" fits: cut 5, blank at 3, the row is "abc" and the rest
            // is "def" once its leading blanks are dropped.
            std::size_t cut = FittingCut(line, fits);
            // Rather after the last blank that fits, when the row keeps a word.
            if (const std::size_t blank = line.substr(0, cut + 1).rfind(' ');
                blank != std::string_view::npos && blank > 0)
                cut = blank;
            addRow(line.substr(0, cut));
            line.remove_prefix(cut);
            line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        }
    }
}

// The stored best line waits here until a deeper depth begins, and is then shown under the
// best-move label.
void SBestLines::TakeBest(const SUCISequence& line) {
    bestScore_ = line.score;
    bestLine_ = line.san;
    bestUci_ = line.uci;
}

void SBestLines::InfoLine(std::string_view line) {
    const SUciInfo info = ParseUciInfo(line, position_.side == kBlack);
    std::string previousDepth;
    std::string nodes;
    std::string time;
    std::string hash;

    // Only the first line index switches the window to indexed rows. With more than one line
    // wanted, the rows grow to that count at once; the empty rows have no moves, so Pick refuses
    // them.
    if (info.multipv && !multipvSeen_) {
        multipvSeen_ = true;
        if (wanted_ > 1 && rows_.size() < static_cast<std::size_t>(wanted_))
            rows_.resize(wanted_);
    }
    // previousDepth is set only when the depth rises; it keeps the depth just completed, which is
    // the one the stored best line belongs to.
    if (info.depth && *info.depth > maxDepth_) {
        previousDepth = strformat("%d", maxDepth_);
        maxDepth_ = *info.depth;
    }
    // Time is compared in whole seconds: 1500 ms shows after 0, but a later 1900 ms does not,
    // because 1 is not above 1.
    if (info.timeMs && *info.timeMs / 1000 > maxTimeSeconds_) {
        maxTimeSeconds_ = *info.timeMs / 1000;
        time = UciTimeText(*info.timeMs);
    }
    if (info.nodes && *info.nodes > maxNodes_) {
        maxNodes_ = *info.nodes;
        nodes = strformat("%lld", static_cast<long long>(*info.nodes));
    }
    if (info.hashfull && *info.hashfull > maxHash_) {
        maxHash_ = *info.hashfull;
        hash = UciHashText(*info.hashfull);
    }

    texts_.current = "Current Analysis";
    if (!info.currmove.empty()) {
        const SUciSan current =
            UciLineToSan(position_.board, position_.side, {info.currmove}, initials_);
        if (current.moves > 0)
            texts_.current += "  ( " + current.san + ")";
    }
    if (!nodes.empty())
        texts_.nodes = nodes;
    if (!time.empty())
        texts_.time = time;
    if (!hash.empty())
        texts_.hash = hash;

    SUCISequence sequence;
    if (!info.pv.empty()) {
        const SUciSan converted = UciLineToSan(position_.board, position_.side, info.pv, initials_);
        sequence.san = converted.san;
        sequence.uci = converted.uci;
    }
    const bool hasMoves = !sequence.uci.empty();
    // A new depth with no moves closes the last one: the stored line moves to the best-move box
    // and is then forgotten, so it is shown only once.
    if (!previousDepth.empty() && !hasMoves && !bestLine_.empty()) {
        texts_.bestLabel =
            "Best Move  ( depth  " + previousDepth + "   score  " + bestScore_ + " )";
        texts_.bestLine = bestLine_;
        bestScore_.clear();
        bestLine_.clear();
        bestUci_.clear();
    }
    if (!hasMoves)
        return;
    sequence.depth = info.depthText;
    sequence.score = info.score;
    sequence.analysed = position_.identity;
    sequence.fen = position_.fen;

    const int index = info.multipv.value_or(0);
    // Indexed lines replace their own row in place, and only index 1 counts as the best line.
    if (multipvSeen_ && index != 0 && wanted_ > 1) {
        // A line index outside the lines asked for has no row.
        if (index < 1 || index > wanted_)
            return;
        SUCISequence& row = rows_[index - 1];
        if (!row.SameCells(sequence))
            row = sequence;
        if (index == 1)
            TakeBest(sequence);
        return;
    }
    // Once indexed lines have started with several wanted, a line without an index is dropped.
    // Otherwise the row list is a history, newest first, and a line whose cells repeat the front
    // row is not added again.
    if (wanted_ > 1 && multipvSeen_)
        return;
    if (rows_.empty() || !rows_.front().SameCells(sequence))
        rows_.insert(rows_.begin(), sequence);
    TakeBest(sequence);
}

std::optional<SUCISequence> SBestLines::Pick(std::size_t row) const {
    // Rows made from messages, FENs or placeholders have no UCI moves and give nothing.
    if (row >= rows_.size() || rows_[row].uci.empty())
        return std::nullopt;
    return rows_[row];
}

} // namespace varnoth
