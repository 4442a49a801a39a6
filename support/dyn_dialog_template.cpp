// support/dyn_dialog_template.cpp: adding controls to a dialog built in memory, their default
// rows and ids, and the dialog's size at a run.
#include "support/dyn_dialog_template.h"

#include "support/dialog_controls.h"

#include <atomic>
#include <limits>

namespace varnoth {

namespace {

// Shared by every template in the process; fetch_add returns the value before the increment, so
// the first call gives kFirstAutoControlId (1024) and the next 1025.
std::atomic<std::uint32_t> nextAutoId{kFirstAutoControlId};

/// A template's 16-bit coordinate.
std::int16_t Coordinate(int value) {
    if (value < std::numeric_limits<std::int16_t>::min()) {
        return std::numeric_limits<std::int16_t>::min();
    }
    if (value > std::numeric_limits<std::int16_t>::max()) {
        return std::numeric_limits<std::int16_t>::max();
    }
    return static_cast<std::int16_t>(value);
}

} // namespace

std::uint32_t NextAutoControlId() {
    return nextAutoId.fetch_add(1);
}

DynDialogTemplate::DynDialogTemplate(int margin)
    : margin_(margin), bounding_{0, 0, margin / 2, margin / 2} {}

std::uint32_t DynDialogTemplate::AddControl(std::uint32_t type, std::string caption,
                                            std::uint32_t style, std::uint32_t exStyle,
                                            std::optional<DialogRect> rect, std::uint32_t id,
                                            bool inTemplate) {
    DynDialogItem item;
    // The class name comes from the type table, so the stored name and type always agree.
    item.className = std::string(ControlClassName(type));
    item.type = type;
    item.id = id;
    item.style = style;
    item.exStyle = exStyle;
    item.caption = std::move(caption);
    item.inTemplate = inTemplate;
    return Add(std::move(item), rect);
}

std::uint32_t DynDialogTemplate::AddControlOfClass(std::string className, std::string caption,
                                                   std::uint32_t style, std::uint32_t exStyle,
                                                   std::optional<DialogRect> rect, std::uint32_t id,
                                                   bool inTemplate) {
    DynDialogItem item;
    // The type is looked up before the next line moves className out; swapping the two lines would
    // look up an empty name.
    item.type = ControlTypeOfClass(className);
    item.className = std::move(className);
    item.id = id;
    item.style = style;
    item.exStyle = exStyle;
    item.caption = std::move(caption);
    item.inTemplate = inTemplate;
    return Add(std::move(item), rect);
}

std::uint32_t DynDialogTemplate::Add(DynDialogItem item, std::optional<DialogRect> rect) {
    // A default row starts M/4 below everything placed so far and is 15 units tall. With M = 8 the
    // bounding starts at bottom 4, so the first control gets (4, 6, 112, 21) and the next starts
    // at 23.
    if (!rect) {
        const int top = bounding_.bottom + margin_ / 4;
        rect = DialogRect{margin_ / 2, top, 120 - margin_, top + 15};
    }
    // Explicit rectangles widen the bounding too, so later default rows land below them.
    bounding_ = UnionRect(bounding_, *rect);
    item.rect = *rect;
    if (item.id == 0) {
        item.id = NextAutoControlId();
    }
    // Only template items are counted, because itemCount is what the template header declares.
    if (item.inTemplate) {
        ++header_.itemCount;
    }
    items_.push_back(std::move(item));
    // The id is read back from the stored item because item has been moved from.
    return items_.back().id;
}

void DynDialogTemplate::PrepareRun() {
    bounding_.right += margin_ / 2;
    bounding_.bottom += margin_ / 2;
    header_.x = 0;
    header_.y = 0;
    // Width and height go through Coordinate, so an oversized bounding is clamped rather than
    // wrapped.
    header_.cx = Coordinate(bounding_.Width());
    header_.cy = Coordinate(bounding_.Height());
}

} // namespace varnoth
