// game/opening_lookup_fake.h: OpeningLookupFake, the OpeningLookup of tests: an opening table
// in memory, with lines found by their exact moves or by the position the test gives, that counts
// what it is asked.
#pragma once

#include "game/fen.h"
#include "game/opening_lookup.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnoth {

class OpeningLookupFake final : public OpeningLookup {
  public:
    struct Entry {
        std::string line;
        std::string placement; // final position for the lookup by position; empty for none
        bool blackToMove = false;
    };
    explicit OpeningLookupFake(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    bool IsBuilt() const override { return built; }
    bool Build() override {
        ++builds;
        built = buildSucceeds;
        return built;
    }
    std::optional<OpeningLine> LineForMoves(std::string_view moves) override {
        longestAsked = std::max(longestAsked, moves.size());
        for (const Entry& e : entries_)
            if (SplitOpeningLine(e.line).moves == moves)
                return SplitOpeningLine(e.line);
        return std::nullopt;
    }
    std::optional<OpeningLine> LineForPosition(const Board& board, bool blackToMove) override {
        ++positionsAsked;
        for (const Entry& e : entries_) {
            Board final{};
            if (!e.placement.empty())
                FENToBoard(e.placement, final);
            if (!e.placement.empty() && final == board && e.blackToMove == blackToMove)
                return SplitOpeningLine(e.line);
        }
        return std::nullopt;
    }

    bool built = true;
    bool buildSucceeds = true;
    int builds = 0;
    int positionsAsked = 0;
    std::size_t longestAsked = 0;

  private:
    std::vector<Entry> entries_;
};

} // namespace varnoth
