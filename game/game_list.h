// game/game_list.h: GameList, what the game model needs of the collection that the main window
// holds: a game's place in it and the game being shown.
#pragma once

namespace varnoth {

class SGridFrame;

class GameList {
  public:
    virtual ~GameList() = default;
    /// 1-based position of game in the collection; the collection's length when it is not in it.
    virtual int GetGameNumber(const SGridFrame& game) const = 0;
    /// The number of games in the collection.
    virtual int GetGameCount() const = 0;
    /// The game the main window shows, or null.
    virtual SGridFrame* GetCurrentGame() const = 0;
};

} // namespace varnoth
