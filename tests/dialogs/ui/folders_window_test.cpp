// Window tests of the collection window on the hand-counted statistics fixture: each view's
// caption, columns and rows, its layout kept per view, the keys, the right-button menu, and a
// games window opened from a statistics window whose chosen game closes both.
#include "dialogs/ui/folders_window.h"
#include "dialogs/ui/statistics_list_ctrl.h"
#include "tests/dialogs/core/statistics_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <wx/menu.h>
#include <wx/weakref.h>

namespace varnoth::testing {
namespace {

/// Ends window with wxID_ABORT when it is still up once the events queued so far have run, so
/// that no test waits on it.
void EndLater(SDlgFolders& window) {
    wxWeakRef<wxDialog> open(&window);
    wxTheApp->CallAfter([open] {
        wxTheApp->CallAfter([open] {
            if (open && open->IsModal())
                open->EndModal(wxID_ABORT);
        });
    });
}

/// Shows window modally with act running while it is up; returns how it ended.
int Run(SDlgFolders& window, std::function<void(SDlgFolders&)> act) {
    wxWeakRef<wxDialog> open(&window);
    wxTheApp->CallAfter([open, &window, act] {
        if (!open)
            return;
        act(window);
        EndLater(window);
    });
    return window.DoModal();
}

/// The recorder as a main window of real collection windows: nested windows are shown over their
/// parents, close requests close them, repaints repaint them.
class WindowHost : public StatisticsHostRecorder {
  public:
    using StatisticsHostRecorder::StatisticsHostRecorder;

    void RunNested(StatisticsView& view) override {
        SDlgFolders nested(windows.at(view.parent), view, placements[kViewGames], 8);
        windows[&view] = &nested;
        nestedResult = Run(nested, [this](SDlgFolders& w) {
            if (inNested)
                inNested(w);
        });
        windows.erase(&view);
    }
    void RequestClose(StatisticsView& view) override {
        StatisticsHostRecorder::RequestClose(view);
        windows.at(&view)->RequestClose();
    }
    void Repaint(StatisticsView& view) override {
        StatisticsHostRecorder::Repaint(view);
        windows.at(&view)->Repaint();
    }

    std::map<const StatisticsView*, SDlgFolders*> windows;
    std::array<StatisticsPlacement, 4> placements{};
    std::function<void(SDlgFolders&)> inNested;
    int nestedResult = 0;
};

struct WindowFixture {
    WindowFixture() { LoadPgnText(host.games, FixtureText()); }

    /// Opens the top-level window of mode with act running while it is up.
    int Open(int mode, std::function<void(SDlgFolders&)> act) {
        StatisticsView view(host, nullptr, mode);
        SDlgFolders window(nullptr, view, host.placements[mode], 8);
        host.windows[&view] = &window;
        const int result = Run(window, std::move(act));
        host.windows.erase(&view);
        return result;
    }

    TestModel model;
    WindowHost host{model.app};
};

void PressKey(SDlgFolders& window, int code, bool alt = false) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.SetAltDown(alt);
    Send(&window, key);
}

/// The centre of row in the list's client coordinates.
wxPoint RowPoint(SListCtrl& list, long row) {
    wxRect bounds;
    EXPECT_TRUE(list.GetItemRect(row, bounds));
    return wxPoint(bounds.x + 10, bounds.y + bounds.height / 2);
}

std::vector<long> SelectedRows(SListCtrl& list) {
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void SelectRows(SListCtrl& list, std::initializer_list<long> rows) {
    list.SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (const long row : rows)
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

TEST(FoldersWindow, EachViewShowsItsCaptionColumnsAndRowsAndClosesOnItsOwnKey) {
    const struct {
        int mode;
        const char* caption;
        std::size_t columns;
        long rows;
        const char* secondHeading;
        int closingKey; // 0: the view has none, F7 is tried
        const char* firstRow;
    } cases[] = {
        {kViewGames, " Collection Information", 13, 8, "White", WXK_F6, "Anand|Carlsen"},
        {kViewOpenings, " Openings Statistics ( by Move Order )", 6, 4, "ECO", WXK_F7, "|"},
        {kViewEvents, " Event Statistics", 5, 4, "Event", 0, "|"},
        {kViewPlayers, " Players Statistics", 7, 5, "Player", WXK_F8, "|0"},
    };
    for (const auto& c : cases) {
        WindowFixture f;
        const int result = f.Open(c.mode, [&](SDlgFolders& window) {
            Screenshot(window, std::string("folders_fixture_") + std::to_string(c.mode));
            EXPECT_EQ(window.GetTitle().utf8_string(), c.caption);
            SListCtrl& list = window.List();
            const std::vector<ListColumn> columns = list.Columns();
            ASSERT_EQ(columns.size(), c.columns);
            EXPECT_EQ(columns[1].title, c.secondHeading);
            // The row number column is two 32nds of the list wide.
            EXPECT_NEAR(columns[0].width, 2 * list.GetSize().x / 32, 2);
            EXPECT_EQ(list.GetItemCount(), c.rows);
            EXPECT_EQ(list.GetCellText(0, 0), "1");
            EXPECT_EQ(list.GetCellText(0, 1) + "|" + list.GetCellText(0, 2), c.firstRow);
            EXPECT_EQ(window.CommandButton(kFoldersReorderId) != nullptr, c.mode == kViewGames);
            PressKey(window, c.closingKey != 0 ? c.closingKey : WXK_F7);
        });
        // Closed by its key, or still open for the test to end it.
        EXPECT_EQ(result, c.closingKey != 0 ? wxID_CANCEL : wxID_ABORT) << c.caption;
        EXPECT_TRUE(f.host.placements[c.mode].valid) << c.caption;
    }
}

// Escape is Cancel, as in any dialog: every view closes on it and keeps its layout, the events
// view too, which has no closing key of its own.
TEST(FoldersWindow, EscapeClosesEveryViewAndKeepsItsLayout) {
    for (const int mode : {kViewGames, kViewOpenings, kViewEvents, kViewPlayers}) {
        WindowFixture f;
        const int result = f.Open(mode, [](SDlgFolders& window) {
            window.List().SetFocus();
            PressKey(window, WXK_ESCAPE);
        });
        EXPECT_EQ(result, wxID_CANCEL) << mode;
        EXPECT_TRUE(f.host.placements[mode].valid) << mode;
    }
}

TEST(FoldersWindow, TheLayoutIsKeptPerViewAndTheSavedWidthsComeBack) {
    WindowFixture f;
    f.Open(kViewOpenings, [](SDlgFolders& window) {
        EXPECT_EQ(window.List().Columns()[4].title, "Score");
        window.SetSize(window.GetPosition().x, window.GetPosition().y, 700, 500);
        window.List().SetColumnWidth(2, 123);
    });
    const StatisticsPlacement saved = f.host.placements[kViewOpenings];
    EXPECT_EQ(saved.widths[2], 123);
    EXPECT_FALSE(f.host.placements[kViewPlayers].valid);

    f.Open(kViewOpenings, [](SDlgFolders& window) {
        EXPECT_EQ(window.List().Columns()[4].title, "White Score");
        EXPECT_EQ(window.List().Columns()[2].width, 123);
        EXPECT_EQ(window.GetSize(), wxSize(700, 500));
    });
}

TEST(FoldersWindow, TheRightButtonSelectsItsRowAndOffersTheViewsCommands) {
    WindowFixture f;
    f.Open(kViewPlayers, [&](SDlgFolders& window) {
        SListCtrl& list = window.List();
        SelectRows(list, {0, 1});
        // Pressed on a selected row the selection stays; on another row it becomes that row.
        list.RightButtonDown(RowPoint(list, 1));
        EXPECT_EQ(SelectedRows(list), (std::vector<long>{0, 1}));
        list.RightButtonDown(RowPoint(list, 3));
        EXPECT_EQ(SelectedRows(list), (std::vector<long>{3}));
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 3);
        // Released elsewhere: no menu.
        EXPECT_EQ(list.RightButtonUp(RowPoint(list, 2)), nullptr);

        list.RightButtonDown(RowPoint(list, 3));
        const std::unique_ptr<wxMenu> menu = list.RightButtonUp(RowPoint(list, 3));
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> items;
        for (const wxMenuItem* item : menu->GetMenuItems())
            items.push_back(item->GetItemLabel().utf8_string());
        EXPECT_EQ(items,
                  (std::vector<std::string>{"Show &Games for the Player(s)\tReturn",
                                            "&Erase the Player Games from the Collection\tDelete",
                                            "&Keep selected, erase all others",
                                            "Export the Player Games", "Edit Player &Name"}));

        // Kramnik's games (3, 4 and 8) flagged and exported.
        wxCommandEvent chosen(wxEVT_MENU, kCmExport);
        Send(&list, chosen);
        EXPECT_EQ(f.host.Sent(), std::vector<StatisticsMessage>{StatisticsMessage::ExportSelected});
        EXPECT_TRUE(f.host.games[2].IsSelected() && f.host.games[3].IsSelected() &&
                    f.host.games[7].IsSelected() && !f.host.games[0].IsSelected());
    });
}

TEST(FoldersWindow, AGamesWindowFromPlayersChoosesAGameAndClosesBothWindows) {
    WindowFixture f;
    f.host.inNested = [&](SDlgFolders& nested) {
        EXPECT_EQ(nested.GetTitle().utf8_string(), "Carlsen, ... ( 2 )");
        EXPECT_EQ(nested.CommandButton(kFoldersReorderId), nullptr); // not opened by the frame
        SListCtrl& list = nested.List();
        ASSERT_EQ(list.GetItemCount(), 5); // games 1, 2, 3, 4 and 8
        EXPECT_EQ(list.GetCellText(4, 1), "Carlsen");
        Screenshot(nested, "folders_fixture_nested");
        EXPECT_TRUE(list.DoubleClick(RowPoint(list, 4)));
    };
    const int result = f.Open(kViewPlayers, [&](SDlgFolders& window) {
        SelectRows(window.List(), {2, 3}); // Carlsen and Kramnik
        EXPECT_TRUE(window.HandleKey({StatisticsKey::Return}, true));
    });
    ASSERT_EQ(f.host.messages.size(), 1u);
    EXPECT_EQ(f.host.messages[0].message, StatisticsMessage::SelectGame);
    EXPECT_EQ(f.host.messages[0].lParam, 8);
    EXPECT_EQ(f.host.nestedResult, wxID_CANCEL);
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST(FoldersWindow, ErasingTheLastGamesOfANestedWindowRecountsAndRepaintsItsParent) {
    WindowFixture f;
    f.model.ui.AnswerBoxes({IDYES});
    f.host.inNested = [&](SDlgFolders& nested) {
        SelectRows(nested.List(), {0, 1}); // games 4 and 5: Bonn 2008
        EXPECT_TRUE(nested.HandleKey({StatisticsKey::Delete}, true));
        EXPECT_EQ(nested.List().GetItemCount(), 0);
    };
    std::string before, after;
    const int result = f.Open(kViewEvents, [&](SDlgFolders& window) {
        SListCtrl& list = window.List();
        SelectRows(list, {1}); // Match, Bonn: games 4, 5 and 8
        list.SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        f.host.games[7].header.Set(SSGFDetails::Site, "Bern"); // only 4 and 5 listed now
        before = list.GetCellText(1, 4);
        EXPECT_TRUE(window.HandleKey({StatisticsKey::Return}, true));
        after = list.GetCellText(1, 4);
    });
    EXPECT_EQ(before, "3");
    EXPECT_EQ(after, "0");
    EXPECT_EQ(f.host.nestedResult, wxID_CANCEL);
    EXPECT_EQ(result, wxID_ABORT); // the parent stays open
    EXPECT_EQ(f.host.repainted, std::vector<std::string>{" Event Statistics"});
    ASSERT_GE(f.model.ui.boxes.size(), 2u);
    EXPECT_EQ(f.model.ui.boxes.back().text, "Final item in the list has been deleted.");
}

} // namespace
} // namespace varnoth::testing
