// game/game_adoption.cpp: taking over a game, or the tree of a game, read with another context,
// once that context's nodes and details have moved to this one.
#include "game/game_record.h"

#include <string>
#include <utility>

namespace varnoth {

SGridFrame::SGridFrame(ModelContext& context, SGridFrame&& other, std::uint32_t newSerial,
                       const std::vector<std::uint32_t>& newIds)
    : app(context), serial(newSerial) {
    // The bookmarks' storage brings the extra tag pairs and the stored positions along.
    TakeNodesOf(other, newIds);
    header = std::move(other.header);
    textOffset = other.textOffset;
    textLength = other.textLength;
    movetextOffset = other.movetextOffset;
    changeFlags_ = other.changeFlags_;
    loaded = other.loaded;
    flipped = other.flipped;
    blackKing = other.blackKing;
    whiteKing = other.whiteKing;
    selected = other.selected;
    // The remembered blocks name blocks of the other pools: the next node is searched afresh.
    revision_ = other.revision_;
}

void SGridFrame::ReleaseMoves() {
    // Freeing the nodes frees what is filed under them: texts, arrows, compositions, side
    // lines, bookmarks and stored positions.
    bookmarks.clear();
    DeleteLine(root_, /*removeRecords=*/0);
    app.lines.EraseAll(serial);
    root_ = link_ = current_ = primary_ = kNoNode;
    currentLine_ = nullptr;
    last77 = RememberedBlock();
    last13 = RememberedBlock();
    MarkChanged(kTreeChanged);
}

void SGridFrame::TakeMovesOf(SGridFrame&& other, const std::vector<std::uint32_t>& newIds) {
    // The extra tag pairs are this game's, from the scan of its text.
    std::string extraTags(ExtraTags());
    TakeNodesOf(other, newIds);
    SetExtraTags(std::move(extraTags));
    movetextOffset = other.movetextOffset;
    blackKing = other.blackKing;
    whiteKing = other.whiteKing;
    revision_ += other.revision_ + 1;
}

void SGridFrame::TakeNodesOf(SGridFrame& other, const std::vector<std::uint32_t>& newIds) {
    const auto rename = [&](NodeRef ref) { return NodePools::RenameNode(ref, newIds); };
    root_ = rename(std::exchange(other.root_, kNoNode));
    link_ = rename(std::exchange(other.link_, kNoNode));
    current_ = rename(std::exchange(other.current_, kNoNode));
    primary_ = rename(std::exchange(other.primary_, kNoNode));
    currentLine_ = std::exchange(other.currentLine_, nullptr);
    bookmarks = std::move(other.bookmarks);
    other.bookmarks = BookmarkList();
    for (SBookmarkDetails& bookmark : bookmarks)
        bookmark.node = rename(bookmark.node);
    if (StoredSlots* slots = bookmarks.Slots(); slots != nullptr)
        for (NodeRef& slot : *slots)
            slot = rename(slot);
}

} // namespace varnoth
