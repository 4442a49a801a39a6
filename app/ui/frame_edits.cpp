// app/ui/frame_edits.cpp: the main window's editing and annotation commands: the plain command
// objects over the shown collection, the move-list pane's scrolling they ask for, the diagram
// command's changing label and the square size.
#include "app/ui/frame_edits.h"

#include "app/core/command_table.h"
#include "app/core/move_list_box.h"
#include "app/core/square_size.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"

#include <wx/menu.h>

namespace varnoth {

namespace {

AnnotationServices MakeAnnotationServices(FrameWin& frame, UiServices& ui) {
    AnnotationServices services{ui, {}, {}, nullptr};
    services.linesBelowShownMove = [&frame] {
        const SWnd* pane = frame.MoveList().Pane();
        if (pane == nullptr || pane->ShownLine() < 0)
            return -1;
        return pane->Rows() - 1 - (pane->ShownLine() - pane->FirstDrawnLine());
    };
    services.scrollPane = [&frame](int lines) { frame.MoveList().ScrollBy(lines); };
    return services;
}

} // namespace

FrameEdits::FrameEdits(FrameWin& owner)
    : frame(owner), annotations(owner.Shown(), MakeAnnotationServices(owner, owner.services_.ui)),
      branches(owner.Shown(), owner.services_.ui) {}

FrameEdits::~FrameEdits() = default;

void FrameEdits::Register() {
    CommandTable& commands = frame.Commands();
    annotations.Register(commands);
    branches.Register(commands);
    commands.Add(kCmdSizeUp, [this] { StepSquareSize(true); });
    commands.Add(kCmdSizeDown, [this] { StepSquareSize(false); });

    // The diagram command names what it will do for the current node when its menu opens.
    frame.Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& event) {
        event.Skip();
        if (wxMenuBar* bar = frame.GetMenuBar()) {
            if (wxMenuItem* item = bar->FindItem(kCmdDiagram)) {
                const std::string label = annotations.DiagramLabel();
                item->SetItemLabel(wxString::FromUTF8(label.data(), label.size()));
            }
        }
    });
}

void FrameEdits::StepSquareSize(bool up) {
    const int size = frame.cellSize_;
    const std::optional<int> next = up ? SquareSizeUp(size) : SquareSizeDown(size);
    if (!next)
        return;
    frame.cellSize_ = *next;
    frame.settings_.cellSize = *next;
    if (frame.canvas_ != nullptr && frame.layoutRuns_ > 0)
        frame.LayoutAndPaint();
}

void FrameWin::RegisterEditCommands() {
    edits_ = std::make_unique<FrameEdits>(*this);
    edits_->Register();
}

FrameEdits& FrameWin::Edits() {
    return *edits_;
}

} // namespace varnoth
