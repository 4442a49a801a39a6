// tests/app/ui/frame_files_test.cpp: the main window with a collection file: the start-up file
// shown with its caption, surround and move list, another game selected, a players line wider
// than the board kept in its strip, the file saved through the command, and a Latin-1 name
// readable in the caption.
#include "app/core/app_session.h"
#include "app/core/file_commands.h"
#include "app/core/game_selection.h"
#include "app/core/main_menu.h"
#include "app/core/move_list_box.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>
#include <wx/app.h>
#include <wx/menu.h>

namespace varnoth {
namespace {

using testing::PumpUntil;

constexpr const char* kGames = "[Event \"One\"]\r\n[White \"Jos\xE9\"]\r\n[Black \"Bert\"]\r\n"
                               "[Result \"1-0\"]\r\n\r\n1. e4 e5 2. Qh5 Nc6 3. Qxf7# 1-0\r\n\r\n"
                               "[Event \"Two\"]\r\n[White \"Carl\"]\r\n[Black \"Dora\"]\r\n"
                               "[Result \"*\"]\r\n\r\n1. d4 *\r\n\r\n";

class FrameFilesTest : public testing::FrameOnFile {
  protected:
    FrameFilesTest() : FrameOnFile(300, testing::kLongRound) {}
    void SetUp() override {
        StartSession(Folders());
        ui_.boxes.clear();
        file_ = WriteGames(kGames);
    }
    /// A frame on args, shown; resized afterwards unless it is to start as the program starts
    /// it, at the size it places itself.
    void Open(std::vector<std::string> args, bool resize = true) {
        frame_ = new FrameWin(Services(), args);
        frame_->Show();
        if (resize)
            frame_->SetClientSize(900, 650);
        ASSERT_TRUE(PumpUntil([&] { return frame_->LayoutRuns() > 0; }));
    }

    std::filesystem::path file_;
};

TEST_F(FrameFilesTest, TheStartUpFileIsShownSelectedAndSaved) {
    Open({file_.string()});
    ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 2; }));
    EXPECT_EQ(frame_->CollectionPath(), file_);
    // A Latin-1 name is shown, decoded, in the caption.
    EXPECT_EQ(frame_->GetTitle().utf8_string(), "games.pgn  [1/2]  Jos\u00e9 / Bert");

    // The surround is painted: the top strip above the board holds text pixels.
    const PaneLayout& panes = frame_->Panes();
    const SMemoryDC& buffer = frame_->Canvas().Buffer();
    const AppSettings& user = session_.Settings();
    int inked = 0;
    for (int y = panes.boardY - 24; y < panes.boardY - 6; ++y)
        for (int x = panes.boardX; x < panes.boardX + 120; ++x)
            inked += buffer.PixelAt(x, y) != user.gridColour ? 1 : 0;
    EXPECT_GT(inked, 20);

    frame_->SelectGame(1, true);
    EXPECT_EQ(frame_->GetTitle().utf8_string(), "games.pgn  [2/2]  Carl / Dora");
    EXPECT_EQ(frame_->GetCurrentGame(), &frame_->Collection()[1]);
    EXPECT_EQ(frame_->CurrentBoard()[SquareIndex(3, 4)], kWhite | kPawn); // d4

    // The recent-file entries stand in the File menu before it opens (a menu that grows while it
    // opens keeps the size it opened with, its last entries behind scroll arrows), above Exit.
    const wxMenu* fileMenu = frame_->GetMenuBar()->GetMenu(0);
    const auto recentLabels = [fileMenu] {
        std::vector<std::string> labels;
        for (const wxMenuItem* item : fileMenu->GetMenuItems())
            if (item->GetId() >= MenuItemId(kRecentFileFirst) &&
                item->GetId() < MenuItemId(kRecentFileEnd))
                labels.push_back(item->GetItemLabelText().utf8_string());
        return labels;
    };
    ASSERT_TRUE(PumpUntil(
        [&] { return recentLabels().size() == 1 && recentLabels()[0] != "Recent File"; }));
    const std::string label = recentLabels()[0];
    EXPECT_EQ(label.rfind("1 ", 0), 0u) << label;
    EXPECT_EQ(label.substr(label.size() - 9), "games.pgn");
    const auto other = scratch_.path() / "other.pgn";
    std::ofstream(other, std::ios::binary) << kGames;
    ASSERT_TRUE(frame_->ReLoad(other));
    ASSERT_TRUE(PumpUntil([&] { return recentLabels().size() == 2; }));
    EXPECT_EQ(recentLabels()[0].substr(recentLabels()[0].size() - 9), "other.pgn");
    EXPECT_EQ(fileMenu->GetMenuItems().GetLast()->GetData()->GetId(), 1184);
    ASSERT_TRUE(frame_->ReLoad(file_));
    frame_->SelectGame(1, true);

    EXPECT_FALSE(frame_->Dispatch(kCmdSave)); // nothing to save
    frame_->SetModified(true);
    ui_.boxes.clear();
    EXPECT_TRUE(frame_->Dispatch(kCmdSave));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmSave()");
    EXPECT_FALSE(frame_->IsModified());
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), kGames);
}

// Three games: the first with a players line far wider than the board, then a short one, then
// one without players.
constexpr const char* kWidePlayers =
    "[Event \"Wide\"]\r\n[White \"Barden-Featherstonehaugh, Leonard William Alexander\"]\r\n"
    "[Black \"Adams-Montgomery, Michael Christopher Jonathan\"]\r\n[Result \"*\"]\r\n\r\n"
    "1. e4 c5 2. Nf3 d6 *\r\n\r\n"
    "[Event \"Short\"]\r\n[White \"Adams\"]\r\n[Black \"Piket\"]\r\n[Result \"*\"]\r\n\r\n"
    "1. d4 *\r\n\r\n"
    "[Event \"None\"]\r\n[Result \"*\"]\r\n\r\n1. c4 *\r\n\r\n";

TEST_F(FrameFilesTest, TheFirstGamesMovesAreListedAndAWidePlayersLineStaysInItsStrip) {
    const auto wide = scratch_.path() / "wide.pgn";
    std::ofstream(wide, std::ios::binary) << kWidePlayers;
    Open({wide.string()}, false);
    ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 3; }));
    testing::Pump(300, testing::kLongRound);

    // The file is read before the window's first layout: its first game's moves are listed all
    // the same, without another selection.
    const SGridFrame& first = *frame_->GetCurrentGame();
    const NodeRef e4 = model_.pools.Node(first.root()).next();
    const auto& lines = frame_->MoveList().Lines().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const SPreviewLine& line) { return line.node == e4; }));
    EXPECT_GE(frame_->MoveList().Pane()->ShownLine(), 0);

    // Beside the board, right of its top strip, nothing changes from game to game: the
    // players line is cut at the strip's edge, so no tail of it is left there either.
    const PaneLayout& panes = frame_->Panes();
    const SMemoryDC& buffer = frame_->Canvas().Buffer();
    const int right = panes.boardX + 8 * frame_->CellSize();
    const auto beside = [&] {
        std::vector<Colour> pixels;
        for (int y = std::max(panes.boardY - 80, 0); y < panes.boardY; ++y)
            for (int x = right; x < panes.verticalBar.left; ++x)
                pixels.push_back(buffer.PixelAt(x, y));
        return pixels;
    };
    frame_->SelectGame(2, true);
    const std::vector<Colour> plain = beside();
    ASSERT_FALSE(plain.empty());
    for (const std::size_t game : {0, 1, 2, 0}) {
        SCOPED_TRACE(game);
        frame_->SelectGame(game, true);
        EXPECT_TRUE(beside() == plain);
    }
    // The strip still shows the start of the line.
    int inked = 0;
    for (int y = panes.boardY - 24; y < panes.boardY - 6; ++y)
        for (int x = panes.boardX; x < right; ++x)
            inked += buffer.PixelAt(x, y) != session_.Settings().gridColour ? 1 : 0;
    EXPECT_GT(inked, 20);
}

/// The recorder's answers, with a look at the window taken as each message box comes up.
class WatchedUi final : public UiServices {
  public:
    WatchedUi(UiServicesRecorder& recorder, std::function<void()> look)
        : recorder_(recorder), look_(std::move(look)) {}
    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override {
        look_();
        return recorder_.MessageBox(text, caption, style);
    }
    bool ChoosePromotion(int& result) override { return recorder_.ChoosePromotion(result); }

  private:
    UiServicesRecorder& recorder_;
    std::function<void()> look_;
};

TEST_F(FrameFilesTest, AnEmptyBoardShowsWhileTheStartUpFileIsReadAndOneThatCannotBeIsDropped) {
    const auto bad = scratch_.path() / "bad.pgn";
    std::ofstream(bad, std::ios::binary) << std::string(3, '\0');
    // Ink of the piece on a8 (a light square: paper alone when it is empty).
    const auto inkOnA8 = [this] {
        const PaneLayout& panes = frame_->Panes();
        const int s = frame_->CellSize();
        int ink = 0;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                ink += frame_->Canvas().Buffer().PixelAt(panes.boardX + x, panes.boardY + y) ==
                               session_.Settings().borderColour
                           ? 1
                           : 0;
        return ink;
    };
    bool looked = false;
    int layoutRuns = 0, pictures = 0, inkWhileRead = -1;
    WatchedUi watched(ui_, [&] {
        if (!looked) {
            looked = true;
            layoutRuns = frame_->LayoutRuns();
            pictures = frame_->Canvas().PicturesPainted();
            inkWhileRead = inkOnA8();
        }
    });
    frame_ = new FrameWin(FrameServices{session_, watched, model_, [] {}}, {bad.string()});
    frame_->Show();
    ASSERT_TRUE(PumpUntil([&] { return !ui_.boxes.empty(); }));
    EXPECT_EQ(ui_.boxes[0].caption, "ReLoad()");
    EXPECT_TRUE(frame_->CollectionPath().empty());
    EXPECT_EQ(frame_->Collection().size(), 1u);

    // When the file was read the window was laid out and showed an empty board.
    EXPECT_GT(layoutRuns, 0);
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(inkWhileRead, 0);
    // Afterwards the new game's start position stands on it.
    const int s = frame_->CellSize();
    EXPECT_GT(inkOnA8(), s * s / 20);
    // The window is closed while the watcher is alive.
    frame_->SetModified(false);
    frame_->Close(true);
    frame_ = nullptr;
    testing::Pump();
}

} // namespace
} // namespace varnoth
