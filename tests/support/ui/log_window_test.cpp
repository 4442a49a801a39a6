// tests/support/ui/log_window_test.cpp: the log window on the display: its first column widths
// and layout, lines logged by other threads while it is open, erasing, printing, removing rows,
// and its placement kept between runs. Every run is ended from code inside its own loop.
#include "support/message_log.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/log_window.h"
#include "support/ui_services_recorder.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/event_pump.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/checkbox.h>

namespace varnoth {
namespace {

using testing::PumpUntil;

/// Runs the window; while it is up, during() runs inside its loop, and a window still open
/// afterwards is ended so that no test waits on it.
int RunWhileUp(SDynLog& window, std::function<void()> during) {
    wxTheApp->CallAfter([&window, during] {
        during();
        if (window.IsModal())
            window.EndModal(wxID_ABORT);
    });
    return window.DoModal();
}

void Click(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

TEST(SDynLog, ListsLinesLoggedWhileItIsOpen) {
    testing::ScratchFolder folder;
    SLog log("", false, folder.path());
    log.AddText("before the window");
    UiServicesRecorder messages;
    SDynLog window(nullptr, log, &messages);
    RunWhileUp(window, [&] {
        window.SetClientSize(640, 360);
        LogListCtrl* list = window.List();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetCellText(0, 0), "before the window");
        EXPECT_EQ(list->GetCellText(0, 1), "1");
        // Without a stored placement the columns take 15, 3, 3 and 9 32nds of some list width.
        const std::array<int, 4> widths{list->GetColumnWidth(0), list->GetColumnWidth(1),
                                        list->GetColumnWidth(2), list->GetColumnWidth(3)};
        EXPECT_GT(widths[1], 0);
        bool ratio = false;
        for (int width = 32; width < 4000 && !ratio; ++width)
            ratio = DefaultLogColumnWidths(width) == widths;
        EXPECT_TRUE(ratio) << widths[0] << " " << widths[1] << " " << widths[2] << " " << widths[3];

        // Other threads log; the window shows their lines, newest first.
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&log, t] {
                for (int i = 0; i < 25; ++i)
                    log.AddText("worker " + std::to_string(t));
            });
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 101; }));
        EXPECT_EQ(list->GetCellText(0, 1), "101");
        EXPECT_EQ(list->GetCellText(100, 0), "before the window");
        EXPECT_EQ(list->SelectedRows(), std::vector<long>{0});
        testing::Screenshot(window, "log_window");

        // The buttons sit in a row at the bottom right, Cancel last, the list above them.
        const int m = DialogLayoutMargin();
        const wxSize client = window.GetClientSize();
        const wxRect cancel = window.Control(IDOK)->GetRect();
        EXPECT_EQ(client.x - cancel.GetRight() - 1, m);
        EXPECT_EQ(client.y - cancel.GetBottom() - 1, m);
        EXPECT_EQ(window.Control(kLogEraseId)->GetRect().GetRight() + 1 + m, cancel.GetLeft());
        EXPECT_EQ(list->GetRect(), wxRect(m, m, client.x - 2 * m, cancel.GetTop() - 2 * m));

        // "Log" turns recording off.
        auto* logBox = static_cast<wxCheckBox*>(window.Control(kLogLogId));
        EXPECT_TRUE(logBox->GetValue());
        logBox->SetValue(false);
        wxCommandEvent toggled(wxEVT_CHECKBOX, kLogLogId);
        toggled.SetInt(0);
        toggled.SetEventObject(logBox);
        logBox->GetEventHandler()->ProcessEvent(toggled);
        log.AddText("not recorded");
        EXPECT_EQ(log.Size(), 101u);
        log.SetRecording(true);

        // Erasing leaves the notice, numbered 0.
        Click(window.Control(kLogEraseId));
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetCellText(0, 0), "No messages have been logged");
        EXPECT_EQ(list->GetCellText(0, 1), "0");
    });
}

TEST(SDynLog, PrintDeleteAndPlacement) {
    testing::ScratchFolder folder;
    SLog log("", false, folder.path());
    for (const char* text : {"a", "b", "c", "d"})
        log.AddText(text);
    std::optional<LogWindowPlacement> kept;
    LogPlacements placements{[&] { return kept; },
                             [&](const LogWindowPlacement& placement) { kept = placement; }};
    UiServicesRecorder messages;
    {
        SDynLog window(nullptr, log, &messages, placements);
        RunWhileUp(window, [&] {
            LogListCtrl* list = window.List();
            // Nothing selected: Delete says so.
            list->SelectRow(0, false);
            EXPECT_EQ(list->ExcludeSelected(), -1);
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].caption, "ExcludeSelected()");
            // "c" and "a" (rows 1 and 3) go from the list and the log.
            list->SelectRow(1, true);
            list->SelectRow(3, true);
            EXPECT_EQ(list->ExcludeSelected(), 2);
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetCellText(0, 0), "d");
            EXPECT_EQ(list->GetCellText(1, 0), "b");
            EXPECT_EQ(log.Size(), 2u);

            Click(window.Control(kLogPrintId));
            EXPECT_TRUE(std::filesystem::exists(folder / "LOG_.LST"));
            EXPECT_EQ(messages.boxes.back().caption, "SLog::mPrint()");
            EXPECT_EQ(list->GetItemCount(), 3) << "the print's own record";

            list->SetColumnWidth(0, 123);
            window.SetSize(40, 30, 700, 420);
            Click(window.Control(IDOK));
        });
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->widths[0], 123);
    EXPECT_EQ(kept->rect[2] - kept->rect[0], 700);

    // The next run starts where the last one ended.
    SDynLog again(nullptr, log, &messages, placements);
    RunWhileUp(again, [&] {
        EXPECT_EQ(again.List()->GetColumnWidth(0), 123);
        EXPECT_EQ(again.GetSize().x, 700);
        EXPECT_EQ(again.GetSize().y, 420);
    });
}

} // namespace
} // namespace varnoth
