// game/loaded_collection.cpp: LoadedCollection.
#include "game/loaded_collection.h"

namespace varnoth {

LoadedCollection::LoadedCollection(ModelContext& context) : app(context) {
    app.games = this;
}

LoadedCollection::~LoadedCollection() {
    if (app.games == this)
        app.games = nullptr;
    // Games go first, while the context's pools and indexes they release into still exist.
    games_.clear();
}

SGridFrame& LoadedCollection::Append(std::unique_ptr<SGridFrame> game) {
    games_.push_back(std::move(game));
    games_.back()->listNumber = static_cast<std::uint32_t>(games_.size());
    return *games_.back();
}

bool LoadedCollection::PackKeptText() {
    for (const std::unique_ptr<SGridFrame>& game : games_)
        if (!game->loaded)
            return false;
    return keptText.Pack();
}

int LoadedCollection::GetGameNumber(const SGridFrame& game) const {
    // A game keeps its number; one that names another game's place is not in this collection.
    const std::size_t number = game.listNumber;
    return number >= 1 && number <= games_.size() && games_[number - 1].get() == &game
               ? static_cast<int>(number)
               : static_cast<int>(games_.size());
}

} // namespace varnoth
