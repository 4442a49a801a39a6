// tests/app/ui/frame_statistics_test.cpp: the collection windows opened by the main window's
// collection commands on real master games: each view's caption and rows, the games sorted from
// the games window, a games window opened from a player whose chosen game the main window shows,
// a renamed player reaching the caption, a game's information edited from the games window in the
// main window's dialog (with the game's extra tags), and each view's placement kept in the
// settings.
#include "app/core/app_session.h"
#include "app/core/collection_commands.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/folders_window.h"
#include "dialogs/ui/game_details_dialog.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "dialogs/ui/statistics_list_ctrl.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace varnoth {
namespace {

using testing::PumpUntil;

/// With VARNOTH_SCREENSHOTS set to a folder, what the screen shows of window is saved there as
/// name.png.
void Screenshot(wxWindow& window, const std::string& name) {
    // Without the variable set the function returns at once, so an ordinary test run saves nothing
    // and does not wait.
    const char* folder = std::getenv("VARNOTH_SCREENSHOTS");
    if (folder == nullptr)
        return;
    // Forty rounds of repaint, yield and a 25 ms sleep, about one second in all, let the window
    // finish drawing before the screen is read.
    for (int i = 0; i < 40; ++i) {
        window.Update();
        wxTheApp->Yield(true);
        wxMilliSleep(25);
    }
    const wxRect rect = window.GetScreenRect();
    // The crop geometry reads WIDTHxHEIGHT+X+Y in screen coordinates, so a 760 by 520 window at
    // (50, 30) gives "760x520+50+30".
    const std::string crop = std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                             std::to_string(rect.x) + "+" + std::to_string(rect.y);
    const std::string file = std::string(folder) + "/" + name + ".png";
    // The external import command grabs the whole root window, crops it to the rectangle and drops
    // the page offset; the argument array ends with a null pointer as wxExecute expects.
    const char* argv[] = {"import",     "-window", "root",       "-crop",
                          crop.c_str(), "+repage", file.c_str(), nullptr};
    // wxEXEC_SYNC waits for the command to end, so the file is complete before the test moves on.
    wxExecute(argv, wxEXEC_SYNC);
}

/// Runs act on the modal dialog of type Dialog once it is up.
template <typename Dialog> void WhenUp(std::function<void(Dialog&)> act, int tries = 400) {
    // The search runs from the event loop, so it can happen once the code under test has entered
    // the dialog's modal loop and the dialog is among the top-level windows.
    wxTheApp->CallAfter([act, tries] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal()) {
                act(*dialog);
                return;
            }
        // When the dialog is not up yet, the search schedules itself again with one try fewer, 5
        // ms apart; once tries reaches zero the assertion fails and the retries stop.
        ASSERT_GT(tries, 0) << "the dialog did not come up";
        wxMilliSleep(5);
        WhenUp(act, tries - 1);
    });
}

/// The collection window that is up modally, opened by the main window (nested false) or over
/// another collection window (nested true); null when there is none yet.
SDlgFolders* ShownWindow(bool nested) {
    // A collection window opened by the main window has a top-level view, one shown over another
    // collection window does not; the comparison with nested picks one kind.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<SDlgFolders*>(window);
            dialog && dialog->IsModal() && dialog->View().IsTopLevel() != nested)
            return dialog;
    return nullptr;
}

/// Runs act on the collection window (nested or not) once it is up, then ends that window when
/// it is still open after the events act queued, so that no test waits on it.
void InWindow(std::function<void(SDlgFolders&)> act, bool nested = false, int tries = 400) {
    // As in WhenUp, the search is deferred to the event loop and retried up to tries times before
    // failing.
    wxTheApp->CallAfter([act, nested, tries] {
        SDlgFolders* window = ShownWindow(nested);
        if (window == nullptr) {
            ASSERT_GT(tries, 0) << "no collection window came up";
            wxMilliSleep(5);
            InWindow(act, nested, tries - 1);
            return;
        }
        // The weak reference turns null if act, or an event it queued, destroys the window, so the
        // check below never touches a deleted dialog.
        wxWeakRef<wxDialog> open(window);
        act(*window);
        // Two nested CallAfter calls let the events act queued run first; a window still modal
        // after them is ended with wxID_ABORT, so the modal loop that showed it returns and the
        // test can go on.
        wxTheApp->CallAfter([open] {
            wxTheApp->CallAfter([open] {
                if (open && open->IsModal())
                    open->EndModal(wxID_ABORT);
            });
        });
    });
}

void Click(wxWindow* control) {
    ASSERT_NE(control, nullptr);
    // The button event goes straight to the control's own handler, so it needs no mouse or focus
    // and has been handled when Click returns.
    wxCommandEvent click(wxEVT_BUTTON, control->GetId());
    click.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(click);
}

wxPoint RowPoint(SListCtrl& list, long row) {
    wxRect bounds;
    EXPECT_TRUE(list.GetItemRect(row, bounds));
    // A point 10 pixels in from the row's left edge and halfway down; the expectation fails when
    // the row has no rectangle, for example when it is out of range.
    return wxPoint(bounds.x + 10, bounds.y + bounds.height / 2);
}

/// The row whose first text column is text, or -1.
long RowOf(SListCtrl& list, const std::string& text) {
    // The search is linear over column 1 and returns the earliest match, so two rows with the same
    // text resolve to the first.
    for (long row = 0; row < list.GetItemCount(); ++row)
        if (list.GetCellText(row, 1) == text)
            return row;
    return -1;
}

class FrameStatisticsTest : public testing::FrameOnFile {
  protected:
    FrameStatisticsTest() : FrameOnFile(300, testing::kLongRound) {}
    void SetUp() override {
        // The file loads asynchronously, so setup pumps events until all 120 games are in the
        // collection.
        StartSession(Folders());
        Open(Services(), std::string(VARNOTH_TESTDATA) + "pgn/master-slice-with-openings.pgn",
             {1000, 700});
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 120; }));
        // Message boxes raised while loading are dropped, so each test sees only the boxes its own
        // steps cause.
        ui_.boxes.clear();
    }
    void FromMenu(int id) {
        // The menu event goes through the frame as a chosen menu entry would; when the command
        // opens a modal collection window, this returns only after that window has ended.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame_);
        frame_->ProcessWindowEvent(event);
    }
    std::set<std::string> Headers(std::initializer_list<SSGFDetails::Field> fields) {
        // Each game gives one key, its chosen fields each followed by a bar, so the set's size
        // counts the distinct combinations in the collection.
        std::set<std::string> values;
        for (std::size_t i = 0; i < frame_->Collection().size(); ++i) {
            std::string value;
            for (const SSGFDetails::Field field : fields)
                value += std::string(frame_->Collection()[i].header[field]) + "|";
            values.insert(value);
        }
        return values;
    }
};

TEST_F(FrameStatisticsTest, EachStatisticsViewListsTheCollectionInOrderAndKeepsItsPlacement) {
    std::set<std::string> players;
    for (const std::string& pair : Headers({SSGFDetails::White, SSGFDetails::Black})) {
        // For the key "A|B|" the bar is at 1: substr(0, 1) is "A" and substr(2, 4 - 1 - 2) is "B",
        // the length leaving out the trailing bar.
        const std::size_t bar = pair.find('|');
        players.insert(pair.substr(0, bar));
        players.insert(pair.substr(bar + 1, pair.size() - bar - 2));
    }
    // Per case: the command sent, the view's mode, the expected caption and row count, and the key
    // that closes the window, where 0 leaves the closing to InWindow's abort.
    const struct {
        int command;
        int mode;
        const char* caption;
        std::size_t rows;
        int closingKey;
    } cases[] = {
        {kCmdOpenings, kCollectionOpenings, " Openings Statistics ( by Move Order )",
         Headers({SSGFDetails::ECO, SSGFDetails::Opening}).size(), WXK_F7},
        {kCmdEvents, kCollectionEvents, " Event Statistics",
         Headers({SSGFDetails::Event, SSGFDetails::Site, SSGFDetails::EventDate}).size(), 0},
        {kCmdPlayers, kCollectionPlayers, " Players Statistics", players.size(), WXK_F8},
    };
    for (const auto& c : cases) {
        bool shown = false;
        InWindow([&](SDlgFolders& window) {
            shown = true;
            EXPECT_EQ(window.GetTitle().utf8_string(), c.caption);
            SListCtrl& list = window.List();
            ASSERT_EQ(static_cast<std::size_t>(list.GetItemCount()), c.rows) << c.caption;
            // Rows in byte order of their first column's text (ECO for openings).
            for (long row = 1; row < list.GetItemCount(); ++row)
                EXPECT_LE(list.GetCellText(row - 1, 1), list.GetCellText(row, 1)) << row;
            // The left edge 40 + 10 * mode differs for each view, so the rectangle found in the
            // settings can only have come from that view.
            window.SetSize(40 + 10 * c.mode, 30, 760, 520);
            Screenshot(window, std::string("statistics_") + std::to_string(c.mode));
            if (c.closingKey != 0) {
                // A char-hook event carries the closing key to the window as a real key press
                // would.
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = c.closingKey;
                key.SetEventObject(&window);
                window.ProcessWindowEvent(key);
            }
        });
        FromMenu(c.command);
        EXPECT_TRUE(shown) << c.caption;
        // The rectangle went to the view's own settings record.
        const AppSettings& settings = session_.Settings();
        // Openings keep their placement in resultsWindow, events in eventsWindow and players in
        // playersWindow.
        const WindowDimensions& kept = c.mode == kCollectionOpenings ? settings.resultsWindow
                                       : c.mode == kCollectionEvents ? settings.eventsWindow
                                                                     : settings.playersWindow;
        EXPECT_EQ(kept.valid, 1) << c.caption;
        EXPECT_EQ(kept.right - kept.left, 760) << c.caption;
        EXPECT_EQ(kept.left, 40 + 10 * c.mode) << c.caption;
    }
    // The games window's own record stays unset, and no message box came up in any of the three
    // runs.
    EXPECT_EQ(session_.Settings().foldersWindow.valid, 0);
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(FrameStatisticsTest, AGameChosenInAPlayersGamesWindowBecomesTheMainWindowsGame) {
    const std::string player(frame_->Collection()[6].header[SSGFDetails::White]);
    std::size_t chosen = 0;
    long nestedRows = 0;
    // The players window is opened by the main window; the games window in the inner call is
    // nested over it.
    InWindow([&](SDlgFolders& players) {
        SListCtrl& list = players.List();
        const long row = RowOf(list, player);
        ASSERT_GE(row, 0);
        // Selecting and focusing the player's row is what makes the Return key below open that
        // player's games.
        list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list.EnsureVisible(row);
        InWindow(
            [&](SDlgFolders& games) {
                EXPECT_EQ(games.GetTitle().utf8_string(), player);
                SListCtrl& rows = games.List();
                nestedRows = rows.GetItemCount();
                ASSERT_GE(nestedRows, 2);
                const long last = nestedRows - 1;
                // Rows point into the collection, so the last row's game is found by its address,
                // giving its index in the collection.
                for (std::size_t i = 0; i < frame_->Collection().size(); ++i)
                    if (&frame_->Collection()[i] == games.View().list.Rows()[last].game)
                        chosen = i;
                games.SetSize(60, 60, 900, 560);
                Screenshot(games, "statistics_nested_player_games");
                rows.EnsureVisible(last);
                // The double-click on the last row chooses that game; the main window must show it
                // once both windows have ended.
                EXPECT_TRUE(rows.DoubleClick(RowPoint(rows, last)));
            },
            /*nested=*/true);
        // Return opens the games window modally; the nested InWindow, scheduled just before, runs
        // inside that window's loop.
        EXPECT_TRUE(players.HandleKey({StatisticsKey::Return}, true));
    });
    FromMenu(kCmdPlayers);
    // The expected count has each game with the player as White or as Black, a game counted once
    // even with the player on both sides.
    std::size_t games = 0;
    for (std::size_t i = 0; i < frame_->Collection().size(); ++i)
        if (frame_->Collection()[i].header[SSGFDetails::White] == player ||
            frame_->Collection()[i].header[SSGFDetails::Black] == player)
            ++games;
    EXPECT_EQ(static_cast<std::size_t>(nestedRows), games);
    // chosen stays 0 when no address matched, so the assertion also requires that some game was
    // found and that it is not the first one.
    ASSERT_GT(chosen, 0u);
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[chosen]);
    testing::Pump(300, testing::kLongRound);
    frame_->Raise();
    Screenshot(*frame_, "statistics_chosen_game_in_main_window");
}

TEST_F(FrameStatisticsTest, TheGamesWindowSortsTheCollectionFromItsReorderButton) {
    bool sorted = false;
    InWindow([&](SDlgFolders& window) {
        EXPECT_EQ(window.GetTitle().utf8_string(), " Collection Information");
        SListCtrl& list = window.List();
        ASSERT_EQ(list.GetItemCount(), 120);
        // The games window opens with its first row focused.
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
        // The reorder dialog answers with its first key (ECO, ascending).
        WhenUp<SDlgReorder>([](SDlgReorder& reorder) { Click(reorder.Control(IDOK)); });
        wxCommandEvent click(wxEVT_BUTTON, kFoldersReorderId);
        click.SetEventObject(window.CommandButton(kFoldersReorderId));
        // The window processes the reorder button's event itself, with the button as the event's
        // object, and the sort is done when this returns.
        window.ProcessWindowEvent(click);
        sorted = true;
        for (long row = 1; row < list.GetItemCount(); ++row)
            EXPECT_LE(list.GetCellText(row - 1, 5), list.GetCellText(row, 5)) << row;
        window.SetSize(20, 20, 1100, 600);
        Screenshot(window, "statistics_games_sorted_by_eco");
    });
    FromMenu(kCmdDisplayGames);
    EXPECT_TRUE(sorted);
    // The sort reports its result in a message box, which the recorder keeps.
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_EQ(ui_.boxes.back().text, "Completed.  Reordered 120 games, by ECO");
    EXPECT_TRUE(frame_->IsModified());
}

TEST_F(FrameStatisticsTest, ARenamedPlayerReachesTheCaptionOfTheMainWindow) {
    // The caption is built from the shown game, so its White player's name is what the rename must
    // reach.
    const std::string old(frame_->GetCurrentGame()->header[SSGFDetails::White]);
    InWindow([&](SDlgFolders& players) {
        SListCtrl& list = players.List();
        const long row = RowOf(list, old);
        ASSERT_GE(row, 0);
        list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        WhenUp<SDlgEditPlayerName>([](SDlgEditPlayerName& dialog) {
            // The name field is looked up by its control id and must be a text control.
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog.Control(2324));
            ASSERT_NE(edit, nullptr);
            edit->SetValue("Renamed, Player");
            Click(dialog.Control(IDOK));
        });
        // The rename runs as the list's own command; WhenUp answers its modal dialog.
        EXPECT_TRUE(list.Run(kCmEditNames));
    });
    FromMenu(kCmdPlayers);
    EXPECT_EQ(frame_->GetCurrentGame()->header[SSGFDetails::White], "Renamed, Player");
    EXPECT_NE(frame_->GetTitle().utf8_string().find("Renamed, Player"), std::string::npos)
        << frame_->GetTitle().utf8_string();
    EXPECT_TRUE(frame_->IsModified());
}

TEST_F(FrameStatisticsTest, GameInformationFromTheGamesWindowIsTheMainWindowsWithTheExtraTags) {
    // The second game, not the one shown: its Variation tag is one the header does not keep.
    SGridFrame& game = frame_->Collection()[1];
    ASSERT_NE(&game, frame_->GetCurrentGame());
    const std::string white(game.header[SSGFDetails::White]);
    // Clearing the flag lets the cancelled pass show that Cancel leaves the collection unmodified.
    frame_->SetModified(false);
    std::vector<std::string> extraTags;
    InWindow([&](SDlgFolders& window) {
        SListCtrl& list = window.List();
        ASSERT_EQ(list.GetItemCount(), 120);
        ASSERT_EQ(window.View().list.Rows()[1].game, &game);
        // The second row alone selected (the window opens with the first one selected).
        for (long row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
        list.SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        // Cancelled first, then accepted with White changed.
        for (const bool accept : {false, true}) {
            // The extra tags are recorded before the answer, so both the cancelled and the
            // accepted dialog are checked.
            WhenUp<SDlgGameDetails>([&extraTags, accept](SDlgGameDetails& dialog) {
                extraTags.push_back(dialog.ExtraTags());
                if (!accept) {
                    Click(dialog.Control(IDCANCEL));
                    return;
                }
                auto* edit = dynamic_cast<wxTextCtrl*>(dialog.Control(1261));
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->GetValue().utf8_string(), "Adams, Michael");
                edit->SetValue("Changed, White");
                Click(dialog.Control(IDOK));
            });
            // The command counts as run whether the dialog was cancelled or accepted; only the
            // modified flag tells the two apart.
            EXPECT_EQ(list.Run(kCmEditGameDetails), true);
            EXPECT_EQ(frame_->IsModified(), accept);
        }
        // The row shows the new name.
        bool shown = false;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            shown = shown || list.GetCellText(1, column) == "Changed, White";
        EXPECT_TRUE(shown);
    });
    FromMenu(kCmdDisplayGames);
    ASSERT_EQ(extraTags.size(), 2u);
    // Both dialogs must carry the Variation tag, which only the extra tags keep.
    for (const std::string& tags : extraTags)
        EXPECT_NE(tags.find("[Variation \"4.e3\"]"), std::string::npos) << tags;
    EXPECT_EQ(white, "Adams, Michael");
    EXPECT_EQ(game.header[SSGFDetails::White], "Changed, White");
    // The header-changed flag is set on the game as well as the frame's modified flag.
    EXPECT_NE(game.changeFlags() & kHeaderChanged, 0);
    EXPECT_TRUE(frame_->IsModified());
}

} // namespace
} // namespace varnoth
