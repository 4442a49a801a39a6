// app/core/move_list_box.cpp: SBox, the move-list pane's holder.
#include "app/core/move_list_box.h"

namespace varnoth {

SBox::SBox(ModelContext& app, const GameList& owner, int mode)
    : app_(app), owner_(owner), lines_(std::make_unique<SPreview>(app, owner, mode)), mode_(mode) {}

SBox::~SBox() = default;

// The lines are rebuilt before the pane resets, so the pane recounts from the new lines; without a
// pane only the lines are rebuilt.
void SBox::Refresh() {
    lines_->Fill(0);
    if (pane_) {
        pane_->Reset();
    }
}

void SBox::ScrollBy(int n) {
    if (pane_) {
        pane_->SetFirstVisibleLine(pane_->FirstVisibleLine() + n);
    }
}

void SBox::CreatePane(MoveListText& text, const MoveListColours& colours) {
    pane_ = std::make_unique<SWnd>(*this, mode_, text, colours);
    // The pane is sized at once from rect, so a pane made after MovePane gets the right size;
    // MovePane keeps rect even while no pane exists.
    pane_->OnSize(rect.Width(), rect.Height());
}

void SBox::ResetScroll() {
    if (pane_) {
        pane_->SetFollow(1);
        pane_->SetFirstVisibleLine(0);
    }
}

void SBox::MovePane(const PaneRect& r) {
    rect = r;
    if (pane_) {
        pane_->OnSize(rect.Width(), rect.Height());
    }
}

} // namespace varnoth
