// game/loaded_collection.cpp: LoadedCollection.
#include "game/loaded_collection.h"

#include <algorithm>
#include <utility>

namespace varnoth {

LoadedCollection::LoadedCollection(ModelContext& context) : app(context) {}

LoadedCollection::~LoadedCollection() {
    // Games go first, while the context's pools and indexes they release into still exist.
    games_.clear();
}

// gamesEnd only grows, to the furthest end of any recorded text extent; offset 100 and length 50
// make it at least 150. Games without an extent leave it unchanged. listNumber is the 1-based
// place.
SGridFrame& LoadedCollection::Append(std::unique_ptr<SGridFrame> game) {
    if (game->textLength != 0)
        gamesEnd = std::max(gamesEnd, std::size_t{game->textOffset} + game->textLength);
    games_.push_back(std::move(game));
    games_.back()->listNumber = static_cast<std::uint32_t>(games_.size());
    return *games_.back();
}

// An index past the end appends. Every game from index on moves up one place, so all of them are
// renumbered.
SGridFrame& LoadedCollection::Insert(std::size_t index, std::unique_ptr<SGridFrame> game) {
    index = std::min(index, games_.size());
    games_.insert(games_.begin() + static_cast<std::ptrdiff_t>(index), std::move(game));
    Renumber(index);
    return *games_[index];
}

// Returns the clamped index, where the first inserted game now lies.
std::size_t LoadedCollection::InsertAll(std::size_t index,
                                        std::vector<std::unique_ptr<SGridFrame>> games) {
    index = std::min(index, games_.size());
    games_.insert(games_.begin() + static_cast<std::ptrdiff_t>(index),
                  std::make_move_iterator(games.begin()), std::make_move_iterator(games.end()));
    Renumber(index);
    return index;
}

std::size_t LoadedCollection::RemoveSelected() {
    return TakeSelected().size();
}

std::vector<std::unique_ptr<SGridFrame>> LoadedCollection::TakeSelected() {
    // Cleared first so current never points at a game that has been taken out.
    if (current != nullptr && current->IsSelected())
        current = nullptr;
    std::vector<std::unique_ptr<SGridFrame>> taken;
    std::size_t kept = 0;
    // Compacts in one pass while keeping order: [A,B,C] with B selected moves C to place 1, then
    // the vector is cut to 2. Taken games get listNumber 0.
    for (std::size_t i = 0; i < games_.size(); ++i) {
        if (games_[i]->IsSelected()) {
            games_[i]->listNumber = 0;
            taken.push_back(std::move(games_[i]));
        } else if (kept++ != i) {
            games_[kept - 1] = std::move(games_[i]);
        }
    }
    games_.resize(kept);
    Renumber(0);
    return taken;
}

void LoadedCollection::Swap(std::size_t a, std::size_t b) {
    if (a >= games_.size() || b >= games_.size())
        return;
    std::swap(games_[a], games_[b]);
    games_[a]->listNumber = static_cast<std::uint32_t>(a + 1);
    games_[b]->listNumber = static_cast<std::uint32_t>(b + 1);
}

void LoadedCollection::Move(std::size_t from, std::size_t to) {
    if (from >= games_.size() || to >= games_.size())
        return;
    const auto at = [this](std::size_t i) {
        return games_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // Moves one game and shifts the ones between by one place: from 1 to 3 turns [A,B,C,D] into
    // [A,C,D,B].
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
    Renumber(std::min(from, to));
}

std::unique_ptr<SGridFrame> LoadedCollection::Remove(std::size_t index) {
    // Returns null for a bad index. Otherwise the game leaves with listNumber 0 and stops being
    // current.
    if (index >= games_.size())
        return nullptr;
    std::unique_ptr<SGridFrame> game = std::move(games_[index]);
    games_.erase(games_.begin() + static_cast<std::ptrdiff_t>(index));
    Renumber(index);
    game->listNumber = 0;
    if (current == game.get())
        current = nullptr;
    return game;
}

// order[i] is the old place of the game that comes to place i, so {2,0,1} turns [A,B,C] into
// [C,A,B]. The whole order is checked as a permutation before anything moves, so false leaves the
// collection unchanged.
bool LoadedCollection::Reorder(const std::vector<std::size_t>& order) {
    if (order.size() != games_.size())
        return false;
    std::vector<bool> named(order.size(), false);
    for (const std::size_t from : order) {
        if (from >= order.size() || named[from])
            return false;
        named[from] = true;
    }
    std::vector<std::unique_ptr<SGridFrame>> sorted;
    sorted.reserve(games_.size());
    for (const std::size_t from : order)
        sorted.push_back(std::move(games_[from]));
    games_ = std::move(sorted);
    Renumber(0);
    return true;
}

void LoadedCollection::Renumber(std::size_t first) {
    for (std::size_t i = first; i < games_.size(); ++i)
        games_[i]->listNumber = static_cast<std::uint32_t>(i + 1);
}

bool LoadedCollection::PackKeptText() {
    // Packs only when every game has its loaded flag set; otherwise nothing changes and the result
    // is false.
    for (const std::unique_ptr<SGridFrame>& game : games_)
        if (!game->loaded)
            return false;
    return keptText.Pack();
}

int LoadedCollection::GetGameNumber(const SGridFrame& game) const {
    // A game keeps its number; one that names another game's place is not in this collection.
    const std::size_t number = game.listNumber;
    // A listNumber of 0, or one whose place holds a different game, gives the number of games.
    return number >= 1 && number <= games_.size() && games_[number - 1].get() == &game
               ? static_cast<int>(number)
               : static_cast<int>(games_.size());
}

} // namespace varnoth
