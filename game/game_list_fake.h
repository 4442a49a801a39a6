// game/game_list_fake.h: GameListFake, the GameList of tests: a collection that owns its games,
// numbers them by their place and may have a current one.
#pragma once

#include "game/game_list.h"
#include "game/game_record.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace varnoth {

class GameListFake final : public GameList {
  public:
    /// 1-based place of game in games; the number of games when it is not there.
    int GetGameNumber(const SGridFrame& game) const override {
        for (std::size_t i = 0; i < games.size(); ++i)
            if (games[i].get() == &game)
                return static_cast<int>(i) + 1;
        return static_cast<int>(games.size());
    }
    int GetGameCount() const override { return static_cast<int>(games.size()); }
    SGridFrame* GetCurrentGame() const override { return current; }

    std::vector<std::unique_ptr<SGridFrame>> games;
    SGridFrame* current = nullptr;
};

} // namespace varnoth
