// app/ui/frame_view.cpp: the main window's view switches: the window side of ViewCommands, which
// lays the panes out and paints them again, shows and hides the tool bars and opens, closes and
// turns the two board previews.
#include "app/core/app_session.h"
#include "app/core/board_input.h"
#include "app/core/view_commands.h"
#include "app/ui/board_canvas.h"
#include "app/ui/board_preview_win.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace varnoth {

class FrameViewHost final : public ViewHost {
  public:
    explicit FrameViewHost(FrameWin& frame) : frame_(frame) {}

    void RepaintAll() override {
        frame_.PaintBuffer();
        frame_.canvas_->Present();
    }
    void ForgetPickedSquare() override {
        if (frame_.input_)
            frame_.input_->ForgetClick();
    }
    void RedrawBoard() override {
        frame_.RepaintBoard();
        frame_.ShowBoard();
    }
    void LayOutAgain() override {
        frame_.Layout(); // the tool bars' room first, then the panes in what the canvas has
        frame_.lastClient_ = wxRect(frame_.canvas_->GetClientSize());
        frame_.LayoutAndPaint();
    }
    bool BarShown(ViewBar bar) const override { return Bar(bar).IsShown(); }
    void ShowBar(ViewBar bar, bool show) override { Bar(bar).Show(show); }

    bool PreviewOpen() const override { return frame_.previewWindow_ != nullptr; }
    void OpenPreview() override {
        const SGridFrame* game = frame_.GetCurrentGame();
        if (game == nullptr) {
            return;
        }
        auto* preview = Make(kPreviewMode, game->current());
        frame_.SetPreviewWindows(preview, frame_.storedPositionWindow_);
    }
    void ClosePreview() override {
        // The window goes at the next idle time and then tells the frame; the frame forgets it
        // now, so that nothing reaches a window on its way out.
        wxWindow* preview = frame_.previewWindow_;
        frame_.SetPreviewWindows(nullptr, frame_.storedPositionWindow_);
        preview->Close(true);
    }
    void ShowStoredPosition() override {
        const SGridFrame* game = frame_.GetCurrentGame();
        if (game == nullptr) {
            return;
        }
        if (auto* stored = dynamic_cast<SDlgPreview*>(frame_.storedPositionWindow_)) {
            stored->SetNode(game->current());
            if (stored->IsIconized()) {
                stored->Iconize(false);
            }
            return;
        }
        auto* stored = Make(kPreviewNoteMode, game->current());
        frame_.SetPreviewWindows(frame_.previewWindow_, stored);
    }
    void PreviewOrientationChanged() override {
        for (wxWindow* window : {frame_.previewWindow_, frame_.storedPositionWindow_}) {
            if (auto* preview = dynamic_cast<SDlgPreview*>(window)) {
                preview->UpdateOrientation();
            }
        }
    }

  private:
    wxToolBar& Bar(ViewBar bar) const {
        return bar == ViewBar::Tool ? *frame_.toolBar_ : *frame_.navigationBar_;
    }
    SDlgPreview* Make(int mode, NodeRef node) {
        auto* preview =
            new SDlgPreview(mode, frame_, node, frame_.services_.session, frame_.services_.model);
        preview->Show();
        frame_.canvas_->SetFocus();
        return preview;
    }

    FrameWin& frame_;
};

void FrameWin::RegisterViewCommands() {
    viewHost_ = std::make_unique<FrameViewHost>(*this);
    viewCommands_ = std::make_unique<ViewCommands>(Shown(), services_.session.Settings(),
                                                   settings_.bars, *viewHost_);
    viewCommands_->Register(commands_);
}

void FrameWin::MakeCheckItems(const std::vector<int>& ids) {
    wxMenuBar* bar = GetMenuBar();
    for (const int id : ids) {
        wxMenu* menu = nullptr;
        wxMenuItem* item = bar != nullptr ? bar->FindItem(MenuItemId(id), &menu) : nullptr;
        if (item == nullptr || item->IsCheckable() || !commands_.IsChecked(id)) {
            continue;
        }
        // An entry takes a check mark only when made as a check item: it is made again as one,
        // in the same place.
        const wxMenuItemList& items = menu->GetMenuItems();
        std::size_t position = 0;
        while (position < items.size() && menu->FindItemByPosition(position) != item) {
            ++position;
        }
        const wxString label = item->GetItemLabel();
        menu->Destroy(item);
        menu->InsertCheckItem(position, MenuItemId(id), label);
    }
}

ViewCommands& FrameWin::View() {
    return *viewCommands_;
}

} // namespace varnoth
