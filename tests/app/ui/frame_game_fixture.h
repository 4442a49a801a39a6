// tests/app/ui/frame_game_fixture.h: a main window on the display showing the first game of a
// fixture file, with helpers to pump events, click the canvas and save screenshots.
#pragma once

#include "app/core/app_session.h"
#include "app/core/move_list_box.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/model_context.h"
#include "game/pgn_reader.h"
#include "support/ui_services_recorder.h"
#include "tests/support/ui/event_pump.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <wx/app.h>
#include <wx/utils.h>

namespace varnoth {
namespace testing {

/// With VARNOTH_SCREENSHOTS set to a folder, the whole screen is saved there as name.png.
inline void Screenshot(const char* name) {
    const char* folder = std::getenv("VARNOTH_SCREENSHOTS");
    if (folder == nullptr) {
        return;
    }
    Pump(40);
    const std::string file = std::string(folder) + "/" + name + ".png";
    const char* argv[] = {"import", "-window", "root", file.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC);
}

class FrameWithGame : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = new FrameWin(FrameServices{session_, ui_, model_, {}}, {});
        frame_->Show();
        frame_->SetClientSize(1000, 700);
        Pump();
        for (int i = 0; i < 200 && frame_->LayoutRuns() == 0; ++i) {
            Pump(1);
        }
        ASSERT_GT(frame_->LayoutRuns(), 0);
    }
    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->SetModified(false);
            frame_->Close(true);
            Pump();
        }
    }

    /// Reads the first game of the fixture into the frame's collection and shows it.
    SGridFrame& LoadGame(const char* fixture) {
        std::ifstream in(std::string(VARNOTH_TESTDATA) + fixture, std::ios::binary);
        text_.assign(std::istreambuf_iterator<char>(in), {});
        auto game = std::make_unique<SGridFrame>(model_);
        Board board = model_.startBoard;
        std::int16_t changed = 0;
        std::size_t cursor = 0;
        int count = 0;
        int errors = 0;
        PgnReaderSession session;
        EXPECT_EQ(Do_FilePGN(*game, board, kPgnFullRead, &changed, fixture, text_, &cursor, &count,
                             &errors, session),
                  1);
        SGridFrame& shown = frame_->Collection().Append(std::move(game));
        frame_->Collection().current = &shown;
        shown.SetCurrent(shown.root());
        frame_->ResetMovePaneScroll();
        frame_->MoveListChanged();
        return shown;
    }

    /// The point in the canvas of the move of node in the pane's visible rows, if shown.
    std::optional<wxPoint> PointOf(NodeRef node) {
        const SWnd& pane = *frame_->MoveList().Pane();
        const PaneRect& rect = frame_->Panes().movePane;
        for (int y = pane.TopMargin(); y < rect.Height(); y += 4) {
            for (int x = 0; x < rect.Width(); x += 4) {
                if (pane.NodeAtPoint(x, pane.FindLine(x, y)) == node) {
                    return wxPoint(rect.left + x, rect.top + y);
                }
            }
        }
        return std::nullopt;
    }

    void Click(wxPoint at) {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.m_x = at.x;
        down.m_y = at.y;
        down.SetEventObject(&frame_->Canvas());
        frame_->Canvas().ProcessWindowEvent(down);
        Pump();
    }

    UiServicesRecorder ui_;
    AppSession session_{ui_};
    ModelContext model_{ui_};
    FrameWin* frame_ = nullptr;
    std::string text_;
};

} // namespace testing
} // namespace varnoth
