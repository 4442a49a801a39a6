// tests/app/ui/frame_edits_test.cpp: the main window's editing and annotation commands on a real
// display: the square size stepped and kept, the diagram entry's label following the current node,
// and shortcuts of disabled commands doing nothing while those of enabled ones run.
#include "app/core/annotation_commands.h"
#include "app/core/app_session.h"
#include "app/core/branch_commands.h"
#include "app/core/preferences_apply.h"
#include "app/core/square_size.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <fstream>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

constexpr const char* kGame =
    "[Event \"One\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n"
    "[Result \"*\"]\r\n\r\n1. e4 e5 (1... c5 2. Nf3) 2. Nf3 Nc6 *\r\n\r\n";

class FrameEditsTest : public testing::FrameOnFile {
  protected:
    void SetUp() override {
        StartSession(Folders());
        Open(Services(), WriteGames(kGame), {900, 650});
        ASSERT_TRUE(PumpUntil([&] {
            // The game of the file, once the first load (which waits for the event loop) ran.
            return frame_->LayoutRuns() > 0 &&
                   frame_->GetCurrentGame()->header[SSGFDetails::White] == "Anna";
        }));
        Game().SetPrimary(kNoNode);
        ui_.boxes.clear();
    }
    SGridFrame& Game() { return *frame_->GetCurrentGame(); }
    int Depth() { return GetNodeDepth(Game().app, Game().current()); }
    void FromMenu(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
};

TEST_F(FrameEditsTest, SquareSizeStepsWithinItsLimitsAndLaysTheBoardOut) {
    frame_->Edits().StepSquareSize(false);
    const int start = frame_->CellSize();
    int size = start;
    for (int i = 0; i < 30; ++i) {
        FromMenu(kCmdSizeUp);
        ASSERT_GE(frame_->CellSize(), size);
        size = frame_->CellSize();
    }
    EXPECT_EQ(frame_->CellSize(), 68);
    EXPECT_EQ(frame_->Strip().size(), 68);
    const int runs = frame_->LayoutRuns();
    FromMenu(kCmdSizeUp); // at the limit: nothing is laid out again
    EXPECT_EQ(frame_->LayoutRuns(), runs);
    for (int i = 0; i < 30; ++i)
        FromMenu(kCmdSizeDown);
    EXPECT_EQ(frame_->CellSize(), 22);
    EXPECT_EQ(frame_->Strip().size(), 22);
    EXPECT_GT(frame_->LayoutRuns(), runs);
}

TEST_F(FrameEditsTest, DiagramEntryNamesWhatItWillDo) {
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(kCmdDiagram);
    ASSERT_NE(item, nullptr);
    const auto openMenu = [&] {
        wxMenuEvent open(wxEVT_MENU_OPEN, 0, item->GetMenu());
        frame_->ProcessWindowEvent(open);
    };
    openMenu();
    EXPECT_EQ(item->GetItemLabel().ToStdString(), "Add a &Diagram\tCtrl+D");
    FromMenu(kCmdDiagram);
    EXPECT_TRUE(Game().Node(Game().current()).diagram());
    EXPECT_TRUE(frame_->IsModified());
    openMenu();
    EXPECT_EQ(item->GetItemLabel().ToStdString(), "Remove &Diagram\tCtrl+D");
}

TEST_F(FrameEditsTest, PreferencesAreTakenIntoTheSettingsTheModelAndTheLabels) {
    // The window sets its own sheet; without one the command is disabled.
    EXPECT_TRUE(frame_->Commands().IsEnabled(kCmdPreferences));
    frame_->Edits().SetPreferencesSheet({});
    EXPECT_FALSE(frame_->Commands().IsEnabled(kCmdPreferences));
    std::optional<AppSettings> answer;
    frame_->Edits().SetPreferencesSheet([&](const AppSettings&) { return answer; });
    frame_->GoToNode(Game().Node(Game().root()).next(), false); // 1. e4
    Game().SetBookmark(Game().current(), 0);
    ASSERT_EQ(Game().bookmarks.front().label, "e2-e4");

    EXPECT_TRUE(frame_->Dispatch(kCmdPreferences)); // cancelled: nothing changes
    EXPECT_EQ(model_.settings.shortNotation, false);

    answer = session_.Settings();
    answer->model.shortNotation = true;
    answer->model.pieceInitials = "KDTLSBX";
    answer->gridColour = 0x00FF00;
    const int runs = frame_->LayoutRuns();
    frame_->Dispatch(kCmdPreferences);
    EXPECT_TRUE(session_.Settings().model.shortNotation);
    EXPECT_EQ(session_.Settings().model.pieceInitials, "KDTLSB");
    EXPECT_EQ(session_.Settings().gridColour, 0x00FF00u);
    EXPECT_TRUE(model_.settings.shortNotation);
    EXPECT_EQ(model_.settings.pieceInitials, "KDTLSB");
    EXPECT_EQ(Game().bookmarks.front().label, "e4");
    EXPECT_GT(frame_->LayoutRuns(), runs);
}

TEST_F(FrameEditsTest, RealKeyShortcutsOfDisabledEditCommandsDoNothing) {
    frame_->GoToNode(Game().root(), false);
    wxUIActionSimulator keys;
    const wxPoint centre = frame_->Canvas().ClientToScreen(
        wxPoint(frame_->Panes().boardX + 20, frame_->Panes().boardY + 20));
    keys.MouseMove(centre);
    frame_->Raise();
    frame_->Canvas().SetFocus();
    Pump();

    // Without a primary position F3 is disabled; without a junction just above the current node
    // Ctrl+Alt+X is too: neither moves nor asks. Alt+F3 then marks the root primary.
    keys.Char(WXK_END);
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 4; }));
    keys.Char(WXK_F3);
    keys.Char('x', wxMOD_CONTROL | wxMOD_ALT);
    Pump(40);
    EXPECT_EQ(Depth(), 4);
    EXPECT_TRUE(ui_.boxes.empty());
    keys.Char(WXK_F3, wxMOD_ALT);
    ASSERT_TRUE(PumpUntil([&] { return Game().primary() == Game().current(); }));

    // Now enabled: F3 from the root goes to the primary position.
    keys.Char(WXK_HOME);
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 0; }));
    keys.Char(WXK_F3);
    ASSERT_TRUE(PumpUntil([&] { return Depth() == 4; }));
}

} // namespace
} // namespace varnoth
