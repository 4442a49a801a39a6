// game/game_adoption.cpp: the SGridFrame constructor that takes over a game read with another
// context, once that context's nodes and details have moved to the new one.
#include "game/game_record.h"

#include <utility>

namespace varnoth {

SGridFrame::SGridFrame(ModelContext& context, SGridFrame&& other, std::uint32_t newSerial,
                       const std::vector<std::uint32_t>& newIds)
    : app(context), serial(newSerial) {
    const auto rename = [&](NodeRef ref) { return NodePools::RenameNode(ref, newIds); };
    root = rename(std::exchange(other.root, kNoNode));
    link = rename(std::exchange(other.link, kNoNode));
    current = rename(std::exchange(other.current, kNoNode));
    primary = rename(std::exchange(other.primary, kNoNode));
    currentLine = std::exchange(other.currentLine, nullptr);
    header = std::move(other.header);
    // The bookmarks' storage brings the extra tag pairs and the stored positions along.
    bookmarks = std::move(other.bookmarks);
    other.bookmarks = BookmarkList();
    for (SBookmarkDetails& bookmark : bookmarks)
        bookmark.node = rename(bookmark.node);
    if (StoredSlots* slots = bookmarks.Slots(); slots != nullptr)
        for (NodeRef& slot : *slots)
            slot = rename(slot);
    textOffset = other.textOffset;
    textLength = other.textLength;
    movetextOffset = other.movetextOffset;
    changeFlags = other.changeFlags;
    loaded = other.loaded;
    flipped = other.flipped;
    blackKing = other.blackKing;
    whiteKing = other.whiteKing;
    selected = other.selected;
    // The remembered blocks name blocks of the other pools: the next node is searched afresh.
    revision_ = other.revision_;
}

} // namespace varnoth
