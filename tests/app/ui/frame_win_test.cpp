// tests/app/ui/frame_win_test.cpp: the main window on a real display: menus and bars as built,
// commands from code, menus and real key presses, the layout through a resize sequence, bars
// let go, closing with unsaved changes, and a worker handing over while the window closes.
#include "app/core/app_session.h"
#include "app/core/frame_placement.h"
#include "app/core/game_selection.h"
#include "app/core/main_menu.h"
#include "app/ui/app_events.h"
#include "app/ui/board_canvas.h"
#include "app/ui/drag_bar.h"
#include "app/ui/frame_win.h"
#include "app/ui/menu_key_text.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/support/ui/event_pump.h"

#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame_ = new FrameWin(FrameServices{session_, ui_, model_, [this] { ++abouts_; }}, {});
        frame_->Show();
        frame_->SetClientSize(900, 650);
        Pump();
        ASSERT_TRUE(PumpUntil([&] { return frame_->LayoutRuns() > 0; }));
    }
    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->SetModified(false);
            frame_->Close(true);
            Pump();
        }
    }

    /// The layout the frame should have for its canvas now.
    PaneLayout Expected() const {
        const wxSize size = frame_->Canvas().GetClientSize();
        LayoutInput input;
        input.client = {0, 0, size.x, size.y};
        input.thickness = std::max(1, BarThickness(wxGetDisplaySize().x));
        input.bars = frame_->Bars();
        input.showPreComment = session_.Settings().showPreCommentWindow;
        input.square = frame_->CellSize();
        return ComputePaneLayout(input);
    }

    static PaneRect RectOf(const wxWindow& window) {
        const wxRect r = window.GetRect();
        return {r.x, r.y, r.x + r.width, r.y + r.height};
    }

    UiServicesRecorder ui_;
    AppSession session_{ui_};
    ModelContext model_{ui_};
    FrameWin* frame_ = nullptr;
    int abouts_ = 0;
};

TEST_F(FrameTest, EveryMenuEntryIsThereWithItsLabel) {
    wxMenuBar* bar = frame_->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), MainMenu().size());
    for (std::size_t m = 0; m < MainMenu().size(); ++m) {
        EXPECT_EQ(bar->GetMenuLabel(m).utf8_string(), MainMenu()[m].title);
    }
    for (const int id : MenuCommandIds()) {
        wxMenuItem* item = bar->FindItem(MenuItemId(id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(frame_->Commands().Has(id)) << "no command behind " << id;
        // Key texts that name two keys ("Left,  F11") are no part of the entry's own label; the
        // shortcut table still binds their function keys.
        const std::string_view label = MenuLabel(id);
        const bool twoKeys = label.find(',', label.find('\t')) != std::string_view::npos &&
                             label.find('\t') != std::string_view::npos;
        EXPECT_EQ(item->GetItemLabel().utf8_string(),
                  twoKeys ? label.substr(0, label.find('\t')) : label)
            << id;
    }
}

TEST_F(FrameTest, BothToolBarsWithTheirButtonsAndTips) {
    for (const auto& [bar, buttons] :
         {std::pair{&frame_->MainToolBar(), &ToolBarButtons()},
          std::pair{&frame_->NavigationBar(), &NavigationBarButtons()}}) {
        EXPECT_TRUE(bar->IsShown());
        // The buttons' pictures are shown at the bar's size, not at their smallest drawn one.
        EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(24, 24));
        ASSERT_EQ(static_cast<std::size_t>(bar->GetToolsCount()), buttons->size());
        for (std::size_t i = 0; i < buttons->size(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            if ((*buttons)[i] == 0) {
                EXPECT_TRUE(tool->IsSeparator()) << i;
            } else {
                EXPECT_EQ(tool->GetId(), (*buttons)[i]);
                EXPECT_EQ(tool->GetShortHelp().utf8_string(), ButtonTip((*buttons)[i]));
                EXPECT_TRUE(tool->GetNormalBitmapBundle().IsOk()) << (*buttons)[i];
            }
        }
    }
    EXPECT_EQ(frame_->MainToolBar().FindById(1146)->GetShortHelp(), "Open Game File");
}

#ifdef __WXGTK__
// The GTK tool bar in widget or under it.
GtkToolbar* ToolbarIn(GtkWidget* widget) {
    if (GTK_IS_TOOLBAR(widget))
        return GTK_TOOLBAR(widget);
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkToolbar* found = nullptr;
    for (GList* c = children; c != nullptr && found == nullptr; c = c->next)
        found = ToolbarIn(GTK_WIDGET(c->data));
    g_list_free(children);
    return found;
}

// The buttons of bar that the toolkit put behind the overflow arrow, by their place in the bar.
std::vector<int> ButtonsOutOfSight(wxToolBar& bar) {
    std::vector<int> hidden;
    GtkToolbar* toolbar = ToolbarIn(bar.GetHandle());
    if (toolbar == nullptr)
        return {-1};
    for (int i = 0; i < gtk_toolbar_get_n_items(toolbar); ++i) {
        GtkToolItem* item = gtk_toolbar_get_nth_item(toolbar, i);
        if (!GTK_IS_SEPARATOR_TOOL_ITEM(item) && !gtk_widget_get_child_visible(GTK_WIDGET(item)))
            hidden.push_back(i);
    }
    return hidden;
}

// On a screen 1280 pixels wide every button of both bars shows, none behind the overflow arrow,
// with its picture at full size.
TEST_F(FrameTest, EveryButtonOfBothBarsShowsAt1280PixelsWide) {
    frame_->SetClientSize(1280, 900);
    ASSERT_TRUE(PumpUntil([&] { return frame_->MainToolBar().GetSize().x >= 1280; }));
    Pump(20);
    for (wxToolBar* bar : {&frame_->MainToolBar(), &frame_->NavigationBar()}) {
        EXPECT_EQ(ButtonsOutOfSight(*bar), std::vector<int>{});
        EXPECT_EQ(bar->GetToolBitmapSize(), wxSize(24, 24));
    }
}
#endif

TEST_F(FrameTest, CommandsRunOnlyWhenEnabled) {
    int loads = 0;
    bool canLoad = false;
    frame_->Commands().Add(
        1146, [&] { ++loads; }, [&] { return canLoad; });

    // From code, from the menu and from a tool-bar button alike.
    const auto fromMenu = [&](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    };
    EXPECT_FALSE(frame_->Dispatch(1146));
    fromMenu(1146);
    EXPECT_EQ(loads, 0);
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(frame_->GetMenuBar()->FindItem(1146)->IsEnabled());
    EXPECT_FALSE(frame_->MainToolBar().GetToolEnabled(1146));

    canLoad = true;
    EXPECT_TRUE(frame_->Dispatch(1146));
    fromMenu(1146);
    EXPECT_EQ(loads, 2);
    frame_->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame_->GetMenuBar()->FindItem(1146)->IsEnabled());
    EXPECT_TRUE(frame_->MainToolBar().GetToolEnabled(1146));

    // About is the frame's own.
    fromMenu(1262);
    EXPECT_EQ(abouts_, 1);
    // Without configured addresses the two web entries stay disabled.
    EXPECT_FALSE(frame_->Dispatch(1264));
    EXPECT_FALSE(frame_->Dispatch(1266));
}

// Every menu entry shows the keys its label names: those the toolkit takes as a shortcut of its
// own through it, the others ("Left,  F11") beside the entry as written.
TEST_F(FrameTest, EveryMenuEntryShowsItsKeys) {
    wxMenuBar* bar = frame_->GetMenuBar();
    for (const int id : MenuCommandIds()) {
        const std::string_view label = MenuLabel(id);
        const std::size_t tab = label.find('\t');
        if (tab == std::string_view::npos)
            continue;
        wxMenuItem* item = bar->FindItem(MenuItemId(id));
        ASSERT_NE(item, nullptr) << id;
        const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
        if (own == nullptr) {
            EXPECT_EQ(ShownMenuKeyText(*item), label.substr(tab + 1)) << id;
        } else {
            EXPECT_EQ(ShownMenuKeyText(*item), "") << id;
        }
    }
    EXPECT_EQ(ShownMenuKeyText(*bar->FindItem(1194)), "Left,  F11");
    EXPECT_EQ(ShownMenuKeyText(*bar->FindItem(1197)), "Right,  F12");
}

// Every message the toolkit logs, its debug messages included.
class LogCapture final : public wxLog {
  public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages;

  protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override {
        messages.push_back(message.utf8_string());
    }

  private:
    wxLog* previous_;
};

// A key text naming two keys, handed to the toolkit with the label, made it log "Unrecognized
// accel key" at every start; the menus are now built without a word in the log, and the two
// keys still stand beside their entries.
TEST(FrameMenus, BuildingTheMenusLogsNothingAndTheTwoKeyEntriesShowTheirKeys) {
    UiServicesRecorder ui;
    AppSession session{ui};
    ModelContext model{ui};
    FrameWin* frame = nullptr;
    {
        LogCapture log;
        // The capture hears the toolkit's complaint, a debug message, where there is one.
        wxMenu probe;
        probe.Append(wxID_ANY, "&Previous Position\tLeft,  F11");
        ASSERT_FALSE(log.messages.empty());
        EXPECT_NE(log.messages[0].find("Unrecognized accel key"), std::string::npos)
            << log.messages[0];
        log.messages.clear();

        frame = new FrameWin(FrameServices{session, ui, model, {}}, {});
        EXPECT_EQ(log.messages, std::vector<std::string>{});
    }
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_NE(bar, nullptr);
    for (const auto& [id, label, keys] : {std::tuple{1194, "&Previous Position", "Left,  F11"},
                                          std::tuple{1197, "&Next Position", "Right,  F12"}}) {
        wxMenuItem* item = bar != nullptr ? bar->FindItem(id) : nullptr;
        EXPECT_NE(item, nullptr) << id;
        if (item != nullptr) {
            EXPECT_EQ(item->GetItemLabel().utf8_string(), label);
            EXPECT_EQ(ShownMenuKeyText(*item), keys);
        }
    }
    frame->Close(true);
    Pump();
}

TEST_F(FrameTest, RealKeyPressesReachTheirCommands) {
    int loads = 0;
    int savesAs = 0;
    int previous = 0;
    frame_->Commands().Add(1146, [&] { ++loads; });
    frame_->Commands().Add(1166, [&] { ++savesAs; });
    // The bookmark keys and the pre-comment window's switch.
    int bookmarks = 0, marks = 0, preComments = 0;
    frame_->Commands().Add(1766, [&] { ++bookmarks; });
    frame_->Commands().Add(1764, [&] { ++marks; });
    frame_->Commands().Add(1488, [&] { ++preComments; });
    frame_->Commands().Add(
        1194, [&] { ++previous; }, [] { return false; });
    int next = 0;
    frame_->Commands().Add(1197, [&] { ++next; });
    auto* field =
        new wxTextCtrl(&frame_->Canvas(), wxID_ANY, "some text", wxPoint(5, 5), wxSize(150, -1));
    Pump();

    wxUIActionSimulator keys;
    const wxPoint centre = frame_->Canvas().ClientToScreen(
        wxPoint(frame_->Panes().boardX + 20, frame_->Panes().boardY + 20));
    keys.MouseMove(centre);
    frame_->Raise();
    frame_->Canvas().SetFocus();
    Pump();
    keys.Char('o', wxMOD_CONTROL);
    keys.Char('a', wxMOD_CONTROL);
    keys.Char(WXK_F11); // a disabled command: refused
    keys.Char(WXK_F12); // the second key of "Right,  F12"
    keys.Char(WXK_F2);
    keys.Char(WXK_F2, wxMOD_ALT);
    keys.Char('w', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] {
        return loads == 1 && savesAs == 1 && next == 1 && bookmarks == 1 && marks == 1 &&
               preComments == 1;
    }));
    Pump();
    EXPECT_EQ(previous, 0);

    // In a text field Ctrl+A selects the text and never runs Save As.
    field->SetFocus();
    Pump();
    keys.Char('a', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] {
        long from = 0, to = 0;
        field->GetSelection(&from, &to);
        return to - from == 9;
    }));
    Pump();
    EXPECT_EQ(savesAs, 1);
    field->Destroy();
}

TEST_F(FrameTest, ResizeSequenceLaysOutAsComputed) {
    for (const wxSize size : {wxSize(900, 650), wxSize(640, 480), wxSize(1200, 900),
                              wxSize(1700, 1300), wxSize(500, 700)}) {
        frame_->SetClientSize(size);
        ASSERT_TRUE(PumpUntil([&] {
            return frame_->Panes().verticalBar == Expected().verticalBar;
        })) << size.x
            << "x" << size.y;
        const PaneLayout expected = Expected();
        const PaneLayout& got = frame_->Panes();
        EXPECT_EQ(got.lowerBar, expected.lowerBar);
        EXPECT_EQ(got.upperBar, expected.upperBar);
        EXPECT_EQ(got.movePane, expected.movePane);
        EXPECT_EQ(got.boardX, expected.boardX);
        EXPECT_EQ(got.boardY, expected.boardY);
        EXPECT_EQ(RectOf(frame_->Bar(DraggedBar::Vertical)), expected.verticalBar);
        EXPECT_EQ(RectOf(frame_->Bar(DraggedBar::Lower)), expected.lowerBar);
        EXPECT_EQ(RectOf(frame_->Bar(DraggedBar::Upper)), expected.upperBar);
        // The back buffer always covers the canvas, even beyond the screen's size.
        const wxSize canvas = frame_->Canvas().GetClientSize();
        EXPECT_GE(frame_->Canvas().Buffer().width(), canvas.x);
        EXPECT_GE(frame_->Canvas().Buffer().height(), canvas.y);
    }
    // The same size again lays out nothing.
    Pump(40);
    const int runs = frame_->LayoutRuns();
    frame_->SetClientSize(frame_->GetClientSize());
    Pump();
    EXPECT_EQ(frame_->LayoutRuns(), runs);
}

TEST_F(FrameTest, BoardAndPanesArePaintedIntoTheBackBuffer) {
    const PaneLayout& layout = frame_->Panes();
    const SMemoryDC& buffer = frame_->Canvas().Buffer();
    const AppSettings& user = session_.Settings();
    EXPECT_EQ(buffer.PixelAt(layout.movePane.left + 5, layout.movePane.top + 5), user.boxColour);
    // a8 holds the black rook on a light square: paper in its corner, the piece in ink.
    EXPECT_EQ(buffer.PixelAt(layout.boardX + 1, layout.boardY + 1), user.gridColour);
    const int s = frame_->CellSize();
    int ink = 0;
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            ink += buffer.PixelAt(layout.boardX + x, layout.boardY + y) == user.borderColour;
    EXPECT_GT(ink, s * s / 20);
    // Behind them the background in the default graded style, which changes down the window.
    ASSERT_EQ(user.gradedOption, 3);
    const int bottom = frame_->Canvas().GetClientSize().y - 2;
    EXPECT_NE(buffer.PixelAt(1, 1), buffer.PixelAt(1, bottom));
}

TEST_F(FrameTest, ReleasedBarsTakeTheirPlaceWithinTheLimits) {
    const int width = frame_->Canvas().GetClientSize().x;
    frame_->OnBarReleased(DraggedBar::Vertical, width + 100); // beyond the right edge
    EXPECT_FLOAT_EQ(frame_->Bars().vertical, 0.0f);
    EXPECT_EQ(frame_->Panes().verticalBar.right, width);

    frame_->OnBarReleased(DraggedBar::Vertical, width / 2);
    frame_->OnBarReleased(DraggedBar::Lower, -200); // above the upper bar
    EXPECT_FLOAT_EQ(frame_->Bars().lower, frame_->Bars().upper - 1.0f / 6.0f);
    EXPECT_EQ(frame_->Panes().lowerBar, Expected().lowerBar);
    EXPECT_EQ(RectOf(frame_->Bar(DraggedBar::Lower)), Expected().lowerBar);
}

TEST_F(FrameTest, ChildClosedForgetsOnlyThatWindow) {
    wxWindow preview(frame_, wxID_ANY);
    wxWindow stored(frame_, wxID_ANY);
    frame_->SetPreviewWindows(&preview, &stored);
    frame_->GetEventHandler()->QueueEvent(
        new AppMessageEvent(AppMessage::ChildClosed, reinterpret_cast<std::intptr_t>(&stored), 1));
    Pump();
    EXPECT_EQ(frame_->PreviewWindow(), &preview);
    EXPECT_EQ(frame_->StoredPositionWindow(), nullptr);
    frame_->SetPreviewWindows(nullptr, nullptr);
}

TEST_F(FrameTest, ClosingWithUnsavedChangesAsksAndMayStayOpen) {
    frame_->SetModified(true);
    ui_.AnswerBoxes({IDNO});
    EXPECT_FALSE(frame_->Close());
    Pump();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "OnClose()");
    EXPECT_EQ(ui_.boxes[0].text, "Unsaved changes will be lost.\r\nDo you wish to exit?");
    EXPECT_TRUE(frame_->IsShown());
    EXPECT_TRUE(frame_->IsModified());

    // Exit from the menu asks again; Yes closes and section "Application" is written.
    ui_.AnswerBoxes({IDYES});
    EXPECT_TRUE(frame_->Dispatch(1184));
    bool gone = false;
    frame_->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame_) {
            gone = true;
        }
    });
    ASSERT_TRUE(PumpUntil([&] { return gone; }));
    frame_ = nullptr;
    EXPECT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(session_.Profile().GetString("Application", "Display Width", ""), "350");
    EXPECT_EQ(session_.Profile().GetString("Application", "Toolbar", ""), "YES");
    EXPECT_EQ(session_.Profile().GetString("Application", "SizeCHS", ""), "42");
}

TEST_F(FrameTest, WithoutACollectionFileTheSideToMoveShowsAndTheCaptionIsEmpty) {
    EXPECT_EQ(frame_->Shown().InfoLine(), "White to move");
    EXPECT_EQ(frame_->GetTitle(), "");
}

TEST(FrameOpening, TheWindowOpensAtItsDefaultShareOrWhereItWasLeftOnADisplay) {
    const wxSize screen = wxGetDisplaySize();
    const PaneRect fallback = DefaultFrameRect(screen.x, screen.y);
    struct Case {
        const char* name;
        bool stored;
        PaneRect rect;     // the stored rectangle
        PaneRect expected; // where the window opens
    };
    const Case cases[] = {
        {"no stored placement", false, {}, fallback},
        {"stored on this display", true, {30, 40, 730, 540}, {30, 40, 730, 540}},
        {"stored on a display that is gone",
         true,
         {screen.x + 100, 40, screen.x + 800, 540},
         {screen.x - 700, 40, screen.x, 540}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiServicesRecorder ui;
        AppSession session{ui};
        ModelContext model{ui};
        if (c.stored) {
            FrameSettings settings;
            settings.placementValid = true;
            settings.placement.left = c.rect.left;
            settings.placement.top = c.rect.top;
            settings.placement.right = c.rect.right;
            settings.placement.bottom = c.rect.bottom;
            WriteFrameSettings(session.Profile(), true, settings);
        }
        auto* frame = new FrameWin(FrameServices{session, ui, model, {}}, {});
        frame->Show();
        Pump();
        const wxRect r = frame->GetRect();
        EXPECT_EQ((PaneRect{r.x, r.y, r.x + r.width, r.y + r.height}), c.expected);
        frame->Close(true);
        Pump();
    }
}

// A huge negative "Display Width" collapsed the move pane to nothing and was written back at
// exit; the window now opens at the pane's default share and the damaged line is told of.
TEST(FrameOpening, AMovePaneStoredOutOfRangeOpensAtItsDefaultShareAndIsToldOf) {
    UiServicesRecorder ui;
    AppSession session{ui};
    ModelContext model{ui};
    session.Profile().Parse("[Application]\r\nDisplay Width=-2147483648\r\n");
    auto* frame = new FrameWin(FrameServices{session, ui, model, {}}, {});
    frame->Show();
    Pump();
    EXPECT_FLOAT_EQ(frame->Bars().vertical, 0.35f);
    const std::size_t before = ui.boxes.size();
    session.ReportDamage();
    ASSERT_EQ(ui.boxes.size(), before + 1);
    EXPECT_NE(ui.boxes.back().text.find("line 2:\n\nDisplay Width=-2147483648\n"),
              std::string::npos);
    frame->Close(true);
    Pump();
    EXPECT_EQ(session.Profile().GetString("Application", "Display Width", ""), "350");
}

} // namespace
} // namespace varnoth
