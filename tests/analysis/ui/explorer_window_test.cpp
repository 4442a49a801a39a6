// tests/analysis/ui/explorer_window_test.cpp: the Explorer window on a real display over a small
// games database: it follows a stand-in for the main window's position, lists the continuations,
// hands a double-clicked move on, reports a missing database and closes, and keeps its placement.
#include "analysis/eco_database.h"
#include "analysis/eco_resources.h"
#include "analysis/ui/explorer_list.h"
#include "analysis/ui/explorer_window.h"
#include "tests/analysis/explorer_test_support.h"
#include "tests/game/game_builder.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace varnoth {
namespace {

using testing::BoardAfter;
using testing::BoardOf;
using testing::Sq;
using testing::Word;

/// Stands in for the main window: the position it shows, and the moves it was asked to play.
struct FakeFrame {
    std::optional<ExplorerShown> shown;
    std::vector<SExplorerMove> played;
    int looks = 0;
    bool closed = false;
};

struct ExplorerFixture {
    testing::TestModel model;
    EcoDatabase eco{model.app, EcoTableResource(), EcoPositionIndexResource()};
    testing::ScratchFolder folder;
    std::unique_ptr<SExplorerGames> games;
    ExplorerPlacement placement;
    FakeFrame frame;
    std::unique_ptr<wxFrame> parent{new wxFrame(nullptr, wxID_ANY, "main")};

    explicit ExplorerFixture(bool withDatabase = true) {
        if (withDatabase) {
            EXPECT_FALSE(testing::SmallExplorerDatabase().WriteFile(
                (folder / kExplorerDatabaseName).string()));
        }
        frame.shown = ExplorerShown{1, 0x10001, BoardOf(testing::kStartPosition), false};
        parent->Show();
    }

    /// Opens the window and starts it following, as the main window's command does.
    SDlgExplorer* Open() {
        ExplorerServices services{model.ui};
        services.eco = &eco;
        services.games = &games;
        services.explorerFolder = folder.path();
        services.placement = &placement;
        services.shownPosition = [this] {
            ++frame.looks;
            return frame.shown;
        };
        services.doMove = [this](const SExplorerMove& move) { frame.played.push_back(move); };
        services.onClosed = [this] { frame.closed = true; };
        auto* window = new SDlgExplorer(parent.get(), services);
        EXPECT_EQ(window->StartThread(), 1);
        wxYield();
        return window;
    }

    /// Shows the main window's position after these moves, as a new node of the same game.
    void Play(std::initializer_list<std::uint16_t> words, NodeRef node) {
        frame.shown->board = BoardAfter(words);
        frame.shown->blackToMove = words.size() % 2 == 1;
        frame.shown->node = node;
    }

    /// Lets the toolkit delete the windows closed (they go when idle).
    static void DeleteClosed() {
        wxTheApp->ProcessIdle();
        wxYield();
    }
};

std::vector<std::string> FirstCells(SDlgExplorer& window) {
    std::vector<std::string> cells;
    for (const ExplorerRow& row : window.List().Rows())
        cells.push_back(row[0]);
    return cells;
}

/// A double-click on a row's middle, sent to the window that shows the rows.
void DoubleClickRow(SListExplorerCtrl& list, long row) {
    wxRect bounds;
    ASSERT_TRUE(list.GetItemRect(row, bounds));
    wxWindow* rows = list.RowsWindow();
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(bounds.GetPosition() + wxPoint(10, bounds.height / 2) -
                      (rows == &list ? wxPoint() : rows->GetPosition()));
    click.SetEventObject(rows);
    rows->GetEventHandler()->ProcessEvent(click);
}

TEST(ExplorerWindow, FollowsTheShownPositionAndListsItsContinuations) {
    ExplorerFixture f;
    SDlgExplorer* window = f.Open();
    EXPECT_TRUE(window->IsFollowing());
    // The start position's three moves, least played on top.
    EXPECT_EQ(FirstCells(*window), (std::vector<std::string>{"Ng1-f3", "d2-d4", "e2-e4"}));
    EXPECT_EQ(window->List().Rows()[2][1], "2");
    EXPECT_EQ(window->List().GetItemCount(), 3);
    EXPECT_EQ(window->List().GetColumnCount(), 6);

    // Nothing changes: a look finds the same position and leaves the list alone.
    window->List().ShowRows({});
    window->LookNow();
    EXPECT_TRUE(window->List().Rows().empty());

    // 1.e4 on the board: Black's replies, and the caption names the opening.
    f.Play({Word("e2", "e4")}, 0x10002);
    window->LookNow();
    EXPECT_EQ(FirstCells(*window), (std::vector<std::string>{"c7-c5", "e7-e5"}));
    EXPECT_EQ(window->GetTitle().substr(0, 5), " B00 ");

    // Another game whose current node has the same handle and board: still a new position.
    f.frame.shown->serial = 2;
    f.frame.shown->board = BoardOf(testing::kStartPosition);
    f.frame.shown->blackToMove = false;
    window->LookNow();
    EXPECT_EQ(FirstCells(*window).size(), 3u);

    // A position the database does not hold: one row of zeros, no caption (the table does not
    // name the position either).
    f.Play({Word("a2", "a3"), Word("h7", "h6")}, 0x10005);
    window->LookNow();
    ASSERT_EQ(window->List().Rows().size(), 1u);
    EXPECT_EQ(window->List().Rows()[0], (ExplorerRow{"0", "0", "0", "0", "0", ""}));
    EXPECT_EQ(window->GetTitle(), "");

    // The timer of the interface thread makes the looks by itself.
    f.Play({Word("d2", "d4")}, 0x10006);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (window->Continuations().size() != 0 && std::chrono::steady_clock::now() < until) {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After 1.d4 the database holds the position but no replies.
    EXPECT_EQ(window->List().Rows()[0][0], "0");
    EXPECT_EQ(f.frame.played.size(), 0u);
    window->OnCancel();
    ExplorerFixture::DeleteClosed();
    EXPECT_TRUE(f.frame.closed);
    EXPECT_TRUE(f.model.ui.boxes.empty());
}

// The numbers and the move stand on the right of their columns, the opening on the left: the
// first and last ink of each cell of a painted row are measured against the cell's edges.
TEST(ExplorerWindow, TheMoveAndTheNumbersStandOnTheRightOfTheirColumns) {
    ExplorerFixture f;
    SDlgExplorer* window = f.Open();
    window->List().ShowRows({{"Ng1-f3", "2", "50", "0", "50", "A04"}});
    wxYield();
    SListExplorerCtrl& list = window->List();
    const wxSize size = list.RowsWindow()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        list.PaintRows(dc, false);
    }
    const wxImage image = bitmap.ConvertToImage();
    const wxColour fill = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    wxRect row;
    ASSERT_TRUE(list.GetItemRect(0, row));
    row.Offset(-list.RowsWindow()->GetPosition());
    int left = row.x;
    for (const ListColumn& column : list.Columns()) {
        SCOPED_TRACE(column.title);
        int firstInk = -1, lastInk = -1;
        for (int x = std::max(left, 0); x < std::min(left + column.width, size.x); ++x)
            for (int y = row.y; y < row.GetBottom(); ++y)
                if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) !=
                    fill) {
                    lastInk = x;
                    if (firstInk < 0)
                        firstInk = x;
                    break;
                }
        ASSERT_GE(firstInk, 0);
        const int gapLeft = firstInk - left, gapRight = left + column.width - 1 - lastInk;
        if (column.align == ListAlign::Right)
            EXPECT_LT(gapRight, gapLeft);
        else
            EXPECT_LT(gapLeft, gapRight);
        left += column.width;
    }
    window->Close();
    ExplorerFixture::DeleteClosed();
}

TEST(ExplorerWindow, DoubleClickHandsTheMoveToTheMainWindow) {
    ExplorerFixture f;
    SDlgExplorer* window = f.Open();
    ASSERT_EQ(FirstCells(*window), (std::vector<std::string>{"Ng1-f3", "d2-d4", "e2-e4"}));
    DoubleClickRow(window->List(), 1);
    ASSERT_EQ(f.frame.played.size(), 1u);
    EXPECT_EQ(f.frame.played[0].text, "d2-d4");
    EXPECT_EQ(f.frame.played[0].from, Sq("d2"));
    EXPECT_EQ(f.frame.played[0].to, Sq("d4"));
    EXPECT_EQ(f.frame.played[0].total, 2u);

    // The clicked row was chosen; the next position's rows replace it whole and none of them is
    // chosen, although a row stands at the same place.
    window->List().SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    f.Play({Word("e2", "e4")}, 0x10002);
    window->LookNow();
    ASSERT_EQ(FirstCells(*window), (std::vector<std::string>{"c7-c5", "e7-e5"}));
    EXPECT_EQ(window->List().GetSelectedItemCount(), 0);
    EXPECT_EQ(window->List().GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), -1);

    // The row of zeros names no move: nothing is played.
    f.Play({Word("a2", "a3")}, 0x10003);
    window->LookNow();
    DoubleClickRow(window->List(), 0);
    EXPECT_EQ(f.frame.played.size(), 1u);

    // Escape and Enter leave the window open.
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        wxKeyEvent press(wxEVT_CHAR_HOOK);
        press.m_keyCode = key;
        press.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(press);
        ExplorerFixture::DeleteClosed();
        EXPECT_FALSE(f.frame.closed) << key;
    }
    window->Close();
    ExplorerFixture::DeleteClosed();
    EXPECT_TRUE(f.frame.closed);
}

TEST(ExplorerWindow, MissingDatabaseIsReportedAndClosesTheWindow) {
    ExplorerFixture f(/*withDatabase=*/false);
    f.Open();
    ExplorerFixture::DeleteClosed();
    ASSERT_EQ(f.model.ui.boxes.size(), 1u);
    EXPECT_EQ(f.model.ui.boxes[0].caption, "::LoadFile");
    EXPECT_NE(f.model.ui.boxes[0].text.find(kExplorerDatabaseName), std::string::npos);
    EXPECT_TRUE(f.frame.closed);
    EXPECT_EQ(f.games, nullptr);
}

TEST(ExplorerWindow, ClosingSavesPlacementAndWidthsAndAnOffScreenPlaceIsBroughtBack) {
    ExplorerFixture f;
    SDlgExplorer* window = f.Open();
    // Fresh: the columns share the list's width 8:8:5:5:5:10.
    const std::vector<ListColumn> fresh = window->List().Columns();
    EXPECT_EQ(fresh[0].width, window->List().GetSize().x * 8 / 42);
    window->List().SetColumnWidth(0, 111);
    window->Close();
    ExplorerFixture::DeleteClosed();
    ASSERT_TRUE(f.placement.valid);
    EXPECT_EQ(f.placement.columnWidths[0], 111);
    EXPECT_EQ(f.placement.columnWidths[5], fresh[5].width);

    // The database stays loaded for the next window; the saved widths come back; a place on a
    // display that is gone is brought onto the screen.
    ASSERT_NE(f.games, nullptr);
    f.frame.closed = false;
    f.placement.rect = {6000, 5000, 6400, 5300};
    SDlgExplorer* again = f.Open();
    EXPECT_EQ(again->List().Columns()[0].width, 111);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_TRUE(screen.Contains(again->GetRect()))
        << again->GetRect().x << "," << again->GetRect().y;
    EXPECT_EQ(again->GetSize(), wxSize(400, 300));
    again->Close();
    ExplorerFixture::DeleteClosed();
    EXPECT_TRUE(f.model.ui.boxes.empty());
}

} // namespace
} // namespace varnoth
