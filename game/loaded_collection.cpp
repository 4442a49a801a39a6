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
    numbers_[games_.back().get()] = static_cast<int>(games_.size());
    return *games_.back();
}

int LoadedCollection::GetGameNumber(const SGridFrame& game) const {
    const auto found = numbers_.find(&game);
    return found != numbers_.end() ? found->second : static_cast<int>(games_.size());
}

} // namespace varnoth
