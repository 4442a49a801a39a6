// tests/app/ui/frame_mouse_test.cpp: the main window's mouse and keys on a real display: a game
// played by clicks on the board (castling, en passant, a promotion through the chooser), a
// variation added and brought forward from the move list, a comment typed into the comment pane,
// a result set through its chooser and question, saved and read back; the context
// menus for right-button drags on the board and the move list and for the menu key; real key
// presses, with the shortcuts of disabled commands doing nothing.
#include "app/core/app_session.h"
#include "app/core/board_input.h"
#include "app/core/comment_preview.h"
#include "app/core/context_menus.h"
#include "app/core/file_commands.h"
#include "app/core/move_list_box.h"
#include "app/core/navigation_commands.h"
#include "app/ui/board_canvas.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/frame_win.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/move_notation.h"
#include "game/preview_lines.h"
#include "support/ui/tab_edit.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/support/ui/event_pump.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace varnoth {
namespace {

using testing::kLongRound;
using testing::Pump;
using testing::PumpUntil;

/// With VARNOTH_SCREENSHOTS set to a folder, the whole screen is saved there as name.png.
void Screenshot(const char* name) {
    const char* folder = std::getenv("VARNOTH_SCREENSHOTS");
    if (folder == nullptr) {
        return;
    }
    Pump(40, kLongRound);
    const std::string file = std::string(folder) + "/" + name + ".png";
    const char* argv[] = {"import", "-window", "root", file.c_str(), nullptr};
    wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NODISABLE);
}

class FrameMouseTest : public testing::FrameOnFile {
  protected:
    FrameMouseTest() : FrameOnFile(20, kLongRound) {}
    void SetUp() override {
        StartSession(Folders());
        file_ = WriteGames("[Event \"Clicks\"]\r\n\r\n*\r\n\r\n", "played.pgn");
        Open(Services(), file_, {1000, 700});
        ASSERT_TRUE(PumpUntil([&] { return frame_->LayoutRuns() > 0; }));
        // The start-up file is read once the window shows.
        ASSERT_TRUE(PumpUntil([&] { return frame_->CollectionFormat() == kFormatPgn; }));
        frame_->SetMenuChooser([this](const ContextMenu& menu, wxPoint) {
            menus_.push_back(menu);
            return chosen_;
        });
        ui_.boxes.clear();
    }

    SGridFrame& Game() { return *frame_->GetCurrentGame(); }

    /// The canvas point at the centre of a square named as the user reads it.
    wxPoint PointOf(const char* name) {
        FileRow view{name[0] - 'a', '8' - name[1]};
        if (Game().flipped) {
            view = {7 - view.file, 7 - view.row};
        }
        const int size = frame_->CellSize();
        const PaneLayout& panes = frame_->Panes();
        return {panes.boardX + view.file * size + size / 2,
                panes.boardY + view.row * size + size / 2};
    }
    /// The canvas point of node's move or line in the move list, if shown.
    std::optional<wxPoint> PanePointOf(NodeRef node) {
        const SWnd& pane = *frame_->MoveList().Pane();
        const PaneRect& rect = frame_->Panes().movePane;
        for (int y = pane.TopMargin(); y < rect.Height(); y += 3) {
            for (int x = 0; x < rect.Width(); x += 3) {
                if (pane.NodeAtPoint(x, pane.FindLine(x, y)) == node) {
                    return wxPoint(rect.left + x, rect.top + y);
                }
            }
        }
        return std::nullopt;
    }
    void Mouse(wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetEventObject(&frame_->Canvas());
        frame_->Canvas().ProcessWindowEvent(event);
        Pump(5, kLongRound);
    }
    void Click(wxPoint at) { Mouse(wxEVT_LEFT_DOWN, at); }
    void RightDrag(wxPoint from, wxPoint to) {
        Mouse(wxEVT_RIGHT_DOWN, from);
        Mouse(wxEVT_RIGHT_UP, to);
    }
    /// The main line of the current game as numbered moves.
    std::string MainLine() {
        std::string out;
        for (NodeRef at = Game().Node(Game().root()).next(); at != kNoNode;
             at = Game().Node(at).next()) {
            out += (out.empty() ? "" : " ") + GetNumberedMoveText(model_, at, 1);
        }
        return out;
    }
    std::string Saved() {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path file_;
    std::vector<ContextMenu> menus_;
    int chosen_ = 0;
};

// The moves of a game with en passant (3. exf6), a promotion (5. gxh8=Q) and castling (8. O-O).
constexpr const char* kClickedMoves[][2] = {{"e2", "e4"}, {"d7", "d5"}, {"e4", "e5"}, {"f7", "f5"},
                                            {"e5", "f6"}, {"e7", "e6"}, {"f6", "g7"}, {"e8", "e7"},
                                            {"g7", "h8"}, {"b8", "c6"}, {"g1", "f3"}, {"c8", "d7"},
                                            {"f1", "c4"}, {"a7", "a6"}, {"e1", "g1"}};
constexpr const char* kPlayedLine =
    "1. e4 1... d5 2. e5 2... f5 3. exf6 3... e6 4. fxg7 4... Ke7 5. gxh8=Q 5... Nc6 6. Nf3 "
    "6... Bd7 7. Bc4 7... a6 8. O-O";

TEST_F(FrameMouseTest, RealKeyAndClickGamePlayedVariedSavedAndReadBack) {
    wxUIActionSimulator user;
    frame_->Raise();
    frame_->Canvas().SetFocus();
    Pump(20, kLongRound);
    const auto click = [&](wxPoint at) {
        user.MouseMove(frame_->Canvas().ClientToScreen(at));
        Pump(3, kLongRound);
        user.MouseClick();
    };
    ui_.AnswerPromotions({{true, 1}});
    int shot = 0;
    for (const auto& move : kClickedMoves) {
        SCOPED_TRACE(std::string(move[0]) + "-" + move[1]);
        const NodeRef before = Game().current();
        click(PointOf(move[0]));
        ASSERT_TRUE(PumpUntil([&] { return frame_->PickedSquare().has_value(); }));
        if (++shot == 9) {
            Screenshot("mouse_promotion_picked"); // the pawn on g7, picked
        }
        click(PointOf(move[1]));
        ASSERT_TRUE(PumpUntil([&] { return Game().current() != before; }));
    }
    EXPECT_EQ(ui_.promotionPrompts, 1);
    EXPECT_EQ(MainLine(), kPlayedLine);
    Screenshot("mouse_game_played");

    // A variation: one move back (the Left key), another move in place of castling, which
    // becomes the main line; then the castling line is brought forward again from the list.
    const NodeRef castled = Game().current();
    user.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == Game().Node(castled).prev(); }));
    const NodeRef a6 = Game().current();
    click(PointOf("d2"));
    ASSERT_TRUE(PumpUntil([&] { return frame_->PickedSquare().has_value(); }));
    click(PointOf("d3"));
    ASSERT_TRUE(PumpUntil([&] { return Game().current() != a6; }));
    EXPECT_EQ(GetNumberedMoveText(model_, Game().current(), 1), "8. d3");
    EXPECT_EQ(Game().Node(a6).next(), Game().current()); // the new move is the main line
    Screenshot("mouse_variation_added");
    const auto sideLine = PanePointOf(castled);
    ASSERT_TRUE(sideLine.has_value());
    click(*sideLine);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == castled; }));
    EXPECT_EQ(MainLine(), kPlayedLine);
    EXPECT_EQ(frame_->MenuNode(), castled);
    Screenshot("mouse_variation_promoted");

    // A comment on 8. O-O typed into the comment pane beside the board, stored when the board is
    // clicked.
    SDlgCommentPreview& commentPane = frame_->CommentWindow(kCommentPane);
    ASSERT_TRUE(commentPane.IsShown());
    ASSERT_EQ(commentPane.Node(), castled);
    user.MouseMove(commentPane.GetEdit().ClientToScreen(wxPoint(20, 10)));
    Pump(3, kLongRound);
    user.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &commentPane.GetEdit(); }));
    user.Text("castled into safety");
    ASSERT_TRUE(
        PumpUntil([&] { return commentPane.GetEdit().GetValue() == "castled into safety"; }));
    click(PointOf("e4")); // an empty square
    ASSERT_TRUE(PumpUntil([&] { return Game().Node(castled).hasComment(); }));
    ASSERT_NE(model_.comments.FindFirst(castled), nullptr);
    EXPECT_EQ(*model_.comments.FindFirst(castled), "castled into safety");
    EXPECT_EQ(Game().current(), castled);

    // Results by the result command's shortcut, each chosen in its chooser: a draw on 7... a6,
    // then 1-0 on 8. O-O, where the question whether to replace the draw is answered Yes.
    ui_.boxes.clear();
    ui_.AnswerSelections({3, 1});
    ui_.AnswerBoxes({IDYES});
    user.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == a6; }));
    user.Char('g', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().Node(a6).result() == 3; }));
    EXPECT_TRUE(ui_.boxes.empty());
    user.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == castled; }));
    user.Char('g', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().Node(castled).result() == 1; }));
    EXPECT_EQ(Game().Node(a6).result(), 0);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmResult()");
    EXPECT_EQ(ui_.selectionModes, (std::vector<int>{1, 1}));
    Screenshot("mouse_comment_and_result");

    // Saved by its shortcut and read back: the moves, the side line, the comment, the result and
    // the position.
    ASSERT_TRUE(frame_->IsModified());
    user.Char('s', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return !frame_->IsModified(); }));
    const std::string saved = Saved();
    EXPECT_NE(saved.find("exf6"), std::string::npos) << saved;
    EXPECT_NE(saved.find("gxh8=Q"), std::string::npos) << saved;
    // The comment follows castling, then come the side line and the game's result.
    const std::size_t castling = saved.find("8. O-O {castled into safety}");
    EXPECT_NE(castling, std::string::npos) << saved;
    EXPECT_NE(saved.find("( 8. d3 ) 1-0", castling), std::string::npos) << saved;
    EXPECT_NE(saved.find("[Result \"1-0\"]"), std::string::npos) << saved;
    ASSERT_TRUE(frame_->ReLoad(file_));
    EXPECT_EQ(MainLine(), kPlayedLine);
    NodeRef end = Game().root();
    while (Game().Node(end).next() != kNoNode) {
        end = Game().Node(end).next();
    }
    Board board{};
    GetBoardAtNode(model_, end, board);
    EXPECT_EQ(Game().GetFENAtNode(end, board),
              "r2q1bnQ/1ppbk2p/p1n1p3/3p4/2B5/5N2/PPPP1PPP/RNBQ1RK1 b - - 1 8");
    const auto branches = model_.branches.FindAll(Game().Node(end).prev());
    ASSERT_EQ(branches.size(), 1u);
    EXPECT_EQ(GetNumberedMoveText(model_, branches[0]->first, 1), "8. d3");
    const std::string* comment = model_.comments.FindFirst(end);
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(*comment, "castled into safety");
    EXPECT_EQ(Game().Node(end).result(), 1);
    EXPECT_EQ(Game().Node(Game().Node(end).prev()).result(), 0);
    Screenshot("mouse_read_back");
}

TEST_F(FrameMouseTest, RightDragsOpenTheSquareMenuWithTheirSquares) {
    RightDrag(PointOf("e2"), PointOf("e4"));
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0][menus_[0].size() - 1].id, kCmdArrowBetween);
    EXPECT_EQ(menus_[0].back().label, "Arrow from 'e2' to 'e4'");
    EXPECT_EQ(frame_->PressSquare().row, 6);
    EXPECT_EQ(frame_->ReleaseSquare().row, 4);

    RightDrag(PointOf("e2"), PointOf("e2"));
    ASSERT_EQ(menus_.size(), 2u);
    EXPECT_EQ(menus_[1][13].label, "Bookmark all Moves from 'e2'");

    // The board shown from Black's side: the same screen squares are d7 and d5.
    const wxPoint e2 = PointOf("e2"), e4 = PointOf("e4");
    Game().flipped = 1;
    RightDrag(e2, e4);
    ASSERT_EQ(menus_.size(), 3u);
    EXPECT_EQ(menus_[2].back().label, "Arrow from 'd7' to 'd5'");
    Game().flipped = 0;

    // The arrow entry adds the arrow of the drag.
    chosen_ = kCmdArrowBetween;
    RightDrag(PointOf("g1"), PointOf("f3"));
    EXPECT_TRUE(Game().Node(Game().current()).hasArrows());
    chosen_ = 0;

    // A release without a press of its own, or off the board, opens nothing.
    Mouse(wxEVT_RIGHT_UP, e2);
    RightDrag(e2, wxPoint(2, 2));
    EXPECT_EQ(menus_.size(), 4u);
}

TEST_F(FrameMouseTest, NodeMenuActsOnTheNodeItOpenedOn) {
    for (const auto& move : {std::pair{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}}) {
        Click(PointOf(move.first));
        Click(PointOf(move.second));
    }
    ASSERT_EQ(MainLine(), "1. e4 1... e5 2. Nf3");
    const NodeRef e5 = Game().Node(Game().Node(Game().root()).next()).next();
    const auto at = PanePointOf(e5);
    ASSERT_TRUE(at.has_value());

    // Pressed on one move and released on another: nothing.
    const auto nf3 = PanePointOf(Game().current());
    ASSERT_TRUE(nf3.has_value());
    RightDrag(*at, *nf3);
    EXPECT_TRUE(menus_.empty());

    // The node's bookmark is set from the menu, and removed again.
    chosen_ = kCmdNodeBookmark;
    RightDrag(*at, *at);
    int number = 0;
    EXPECT_TRUE(Game().FindBookmark(e5, &number));
    RightDrag(*at, *at);
    EXPECT_FALSE(Game().FindBookmark(e5, &number));
    ASSERT_EQ(menus_.size(), 2u);
    EXPECT_EQ(menus_[0][menus_[0].size() - 2].label, "Set &Bookmark");
    EXPECT_EQ(menus_[1][menus_[1].size() - 2].label, "Remove &Bookmark");
    menus_.clear();
    ui_.boxes.clear();

    // The editing commands of the node menu mark the node opened on, not the current move.
    chosen_ = kCmdAddDiagram;
    RightDrag(*at, *at);
    EXPECT_TRUE(Game().Node(e5).diagram());
    EXPECT_FALSE(Game().Node(Game().current()).diagram());
    chosen_ = kCmdRemoveDiagram;
    RightDrag(*at, *at);
    EXPECT_FALSE(Game().Node(e5).diagram());
    menus_.clear();
    ui_.boxes.clear();

    // Truncate from the node menu, after the question.
    chosen_ = kCmdTruncateAtNode;
    ui_.AnswerBoxes({IDYES});
    RightDrag(*at, *at);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0].back().label, "&Truncate");
    EXPECT_EQ(frame_->MenuNode(), e5);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "CmTruncate()");
    EXPECT_EQ(MainLine(), "1. e4 1... e5");
}

TEST_F(FrameMouseTest, TreeScrollingCommandsMoveTheList) {
    // A long game: the list scrolls down a line, a page, to the bottom and back to the top.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(frame_->Dispatch(kCmdPass));
    }
    frame_->Dispatch(1864);
    EXPECT_EQ(frame_->MovePaneFirstLine(), 0);
    frame_->Dispatch(1834);
    EXPECT_EQ(frame_->MovePaneFirstLine(), 1);
    frame_->Dispatch(1874);
    const int bottom = frame_->MovePaneFirstLine();
    EXPECT_GT(bottom, 1);
    frame_->Dispatch(1824);
    EXPECT_EQ(frame_->MovePaneFirstLine(), bottom - 1);
    frame_->Dispatch(1844);
    EXPECT_EQ(frame_->MovePaneFirstLine(),
              std::max(0, bottom - 1 - frame_->MoveList().Pane()->Rows()));
}

TEST_F(FrameMouseTest, RealKeysOfTheBoardAndShortcutsOfDisabledCommands) {
    wxUIActionSimulator keys;
    frame_->Raise();
    frame_->Canvas().SetFocus();
    Pump(20, kLongRound);
    Click(PointOf("e2"));
    Click(PointOf("e4"));
    Click(PointOf("e7"));
    Click(PointOf("e5"));
    ASSERT_EQ(MainLine(), "1. e4 1... e5");
    const NodeRef e5 = Game().current();

    // Escape drops a picked square.
    Click(PointOf("g1"));
    ASSERT_TRUE(frame_->PickedSquare());
    keys.Char(WXK_ESCAPE);
    ASSERT_TRUE(PumpUntil([&] { return !frame_->PickedSquare(); }));

    // Left and Right step; Shift+Ctrl+3 stores, Ctrl+3 comes back.
    keys.Char('3', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().GetStoredPosition('3') == e5; }));
    keys.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() != e5; }));
    keys.Char(WXK_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == e5; }));
    keys.Char(WXK_LEFT);
    keys.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == Game().root(); }));
    keys.Char('3', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == e5; }));

    // Delete takes the last move back.
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(PumpUntil([&] { return MainLine() == "1. e4"; }));

    // Shortcuts of disabled commands do nothing: Save with the changes saved, deleting the only
    // game, and the previous position at the root.
    frame_->SetModified(false);
    const std::string before = Saved();
    keys.Char(WXK_LEFT);
    ASSERT_TRUE(PumpUntil([&] { return Game().current() == Game().root(); }));
    ui_.boxes.clear();
    keys.Char('s', wxMOD_CONTROL);
    keys.Char(WXK_DELETE, wxMOD_CONTROL);
    keys.Char(WXK_LEFT);
    Pump(60, kLongRound);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(frame_->Collection().size(), 1u);
    EXPECT_EQ(Game().current(), Game().root());
    EXPECT_EQ(MainLine(), "1. e4");
    EXPECT_TRUE(ui_.boxes.empty());

    // The menu key opens the keyboard menu.
    keys.Char(WXK_MENU);
    ASSERT_TRUE(PumpUntil([&] { return !menus_.empty(); }));
    EXPECT_EQ(menus_[0][0].label, "About &Varnoth");
}

} // namespace
} // namespace varnoth
