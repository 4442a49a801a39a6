// tests/app/ui/preview_windows_test.cpp: the comment windows beside the board and the board
// preview window on a real display: typed comments kept through commands, clicks and closing,
// untouched texts never stored, a pane focused without a click, the preview's sizes, keys,
// title, node, the move it shows under the pointer and its closing message.
#include "analysis/explorer_moves.h"
#include "app/core/app_messages.h"
#include "app/core/collection_commands.h"
#include "app/core/comment_preview.h"
#include "app/core/navigation_commands.h"
#include "app/core/view_commands.h"
#include "app/ui/app_events.h"
#include "app/ui/board_preview_win.h"
#include "app/ui/comment_preview_win.h"
#include "frame_game_fixture.h"
#include "game/node_positions.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/tab_edit.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/uiaction.h>

// Xlib's macros (None, Bool) come after the headers they would break.
#include "tests/support/ui/x_window.h"

#include <X11/Xatom.h>

namespace varnoth {
namespace {

using PreviewWindows = testing::FrameWithGame;
using testing::Pump;
using testing::PumpUntil;
using testing::Screenshot;

constexpr int kCmdAbout = 1262;

NodeRef NodeAtPly(const ModelContext& model, const SGridFrame& game, int ply) {
    NodeRef node = game.root();
    for (int i = 0; i < ply; ++i) {
        node = model.pools.Node(node).next();
    }
    return node;
}

TEST_F(PreviewWindows, ATypedCommentIsKeptWhenACommandRunsOrTheBoardIsClicked) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const NodeRef e4 = NodeAtPly(model_, game, 1);
    game.SetCurrent(e4);
    frame_->ShowNodeComments();
    SDlgCommentPreview& comment = frame_->CommentWindow(kCommentPane);
    SDlgCommentPreview& pre = frame_->CommentWindow(kPreMoveCommentPane);
    ASSERT_TRUE(comment.IsShown());
    EXPECT_EQ(comment.GetEdit().GetValue(), "");
    EXPECT_EQ(pre.GetEdit().GetValue(), "");

    // Typing, then a menu command: the text is stored before the command acts.
    int abouts = 0;
    frame_->Commands().Add(kCmdAbout, [&] {
        ++abouts;
        const std::string* stored = model_.comments.FindFirst(e4);
        EXPECT_TRUE(stored != nullptr && *stored == "King's pawn\r\nfirst");
    });
    comment.GetEdit().WriteText("King's pawn\nfirst");
    wxCommandEvent menu(wxEVT_MENU, kCmdAbout);
    menu.SetEventObject(frame_);
    frame_->ProcessWindowEvent(menu);
    EXPECT_EQ(abouts, 1);
    EXPECT_TRUE(model_.pools.Node(e4).hasComment());
    EXPECT_TRUE(frame_->IsModified());
    EXPECT_NE(game.changeFlags() & kTreeChanged, 0);
    // The move list shows the new text under the move.
    const auto& lines = frame_->MoveList().Lines().Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const SPreviewLine& line) {
        return line.text.find("King's pawn\\first") != std::string::npos;
    }));

    // A node without a pre-move comment: typing there and clicking the board stores one.
    pre.GetEdit().WriteText("Now");
    Screenshot("comment-windows");
    const PaneLayout& panes = frame_->Panes();
    Click(wxPoint(panes.boardX + 10, panes.boardY + 10));
    const std::string* before = model_.preTexts.FindFirst(e4);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(*before, "Now");

    // Leaving the panes untouched stores nothing and leaves the game as it was.
    const auto revision = game.revision();
    frame_->CommitComments();
    ASSERT_TRUE(frame_->Dispatch(kCmdAbout));
    EXPECT_EQ(game.revision(), revision);

    // Escape in a pane leaves it open and its text as typed.
    comment.GetEdit().SetFocus();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    comment.GetEdit().ProcessWindowEvent(escape);
    Pump();
    EXPECT_TRUE(comment.IsShown());
}

TEST_F(PreviewWindows, TypingIsKeptWhenTheWindowCloses) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const NodeRef node = NodeAtPly(model_, game, 3);
    game.SetCurrent(node);
    frame_->ShowNodeComments();
    frame_->CommentWindow(kCommentPane).GetEdit().WriteText("kept at the end");
    frame_->Close(true); // the window goes at the next idle time, its game with it
    const std::string* stored = model_.comments.FindFirst(node);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, "kept at the end");
    Pump();
    frame_ = nullptr;
}

void PressKey(wxWindow& window, int key, bool ctrlShift) {
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = key;
    event.SetControlDown(ctrlShift);
    event.SetShiftDown(ctrlShift);
    event.SetEventObject(&window);
    window.ProcessWindowEvent(event);
}

TEST_F(PreviewWindows, TheBoardPreviewSizesInStepsShowsItsNodeAndTellsTheFrameItCloses) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const NodeRef e4 = NodeAtPly(model_, game, 1);
    auto* preview = new SDlgPreview(kPreviewMode, *frame_, e4, session_, model_);
    frame_->SetPreviewWindows(preview, nullptr);
    preview->Show();
    Pump();
    const int margin = DialogLayoutMargin();
    EXPECT_EQ(preview->SquareSize(), 22);
    EXPECT_EQ(preview->GetClientSize(), wxSize(176 + 2 * margin, 176 + 2 * margin));
    EXPECT_EQ(preview->GetTitle().utf8_string(), PreviewTitle(model_, game, e4, kPreviewMode));
    EXPECT_NE(preview->GetTitle().Find("e4"), wxNOT_FOUND);
    Screenshot("board-preview");

    // The same node again changes nothing; another one is shown with its move as the title.
    EXPECT_EQ(preview->SetNode(e4), 0);
    const NodeRef e5 = NodeAtPly(model_, game, 2);
    EXPECT_EQ(preview->SetNode(e5), 1);
    EXPECT_NE(preview->GetTitle().Find("e5"), wxNOT_FOUND);

    for (int i = 0; i < 5; ++i) {
        PressKey(*preview, WXK_LEFT, true);
    }
    EXPECT_EQ(preview->SquareSize(), 18);
    EXPECT_EQ(preview->GetClientSize(), wxSize(144 + 2 * margin, 144 + 2 * margin));
    PressKey(*preview, WXK_LEFT, false); // without Ctrl and Shift: not a size key
    EXPECT_EQ(preview->SquareSize(), 18);
    for (int i = 0; i < 20; ++i) {
        PressKey(*preview, WXK_RIGHT, true);
    }
    EXPECT_EQ(preview->SquareSize(), 46);
    Pump();
    Screenshot("board-preview-large");

    // A reversed board is taken when the frame says so.
    game.flipped = 1;
    preview->UpdateOrientation();
    EXPECT_TRUE(preview->Reversed());

    // F4 closes it: the frame forgets it, and its size is kept for the next one.
    PressKey(*preview, WXK_F4, false);
    Pump();
    EXPECT_EQ(frame_->PreviewWindow(), nullptr);
    EXPECT_EQ(session_.Profile().GetInt("SDlgPreview", "dlgDisplay Size", 0), 46);
    EXPECT_NE(session_.Profile().GetString("SDlgPreview", "dlgDisplay Placement", "NULL"), "NULL");
}

TEST_F(PreviewWindows, TheBoardPreviewOpensOnADisplayWhereverItWasLeft) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const wxRect display = wxDisplay(0u).GetClientArea();
    struct Case {
        int left, top;
        bool kept; // where it was left is on the display and taken as it is
    };
    const Case cases[] = {{100, 120, true}, {50000, 50000, false}, {-3000, 200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        BoardPreviewSettings stored;
        stored.hasPlacement = true;
        stored.placement.left = c.left;
        stored.placement.top = c.top;
        stored.placement.right = c.left + 200;
        stored.placement.bottom = c.top + 200;
        WriteBoardPreviewSettings(session_.Profile(), kPreviewMode, stored);
        auto* preview = new SDlgPreview(kPreviewMode, *frame_, game.root(), session_, model_);
        if (c.kept) {
            EXPECT_EQ(preview->GetPosition(), wxPoint(c.left, c.top));
        }
        EXPECT_TRUE(display.Contains(preview->GetRect()));
        preview->Destroy();
        Pump();
    }
}

TEST_F(PreviewWindows, TheBoardPreviewKeepsThePlaceItWasClosedAt) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    BoardPreviewSettings stored;
    stored.hasPlacement = true;
    stored.placement.left = 300;
    stored.placement.top = 200;
    stored.placement.right = 500;
    stored.placement.bottom = 400;
    WriteBoardPreviewSettings(session_.Profile(), kPreviewMode, stored);
    auto* preview = new SDlgPreview(kPreviewMode, *frame_, game.root(), session_, model_);
    frame_->SetPreviewWindows(preview, nullptr);
    preview->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(preview->GetHandle()); }));
    ASSERT_EQ(preview->GetPosition(), wxPoint(300, 200));
    // Told a frame, as by a window manager (of nothing: there is none here), the toolkit takes a
    // window's place from the events that tell it where the window was put.
    Display* display = testing::XDisplay();
    const ::Window xWindow = testing::XWindowOf(*preview);
    long extents[4] = {0, 0, 0, 0};
    XChangeProperty(display, xWindow, XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                    XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(extents), 4);
    XSync(display, False);
    Pump();

    // Closed, it is hidden at once and goes at the next idle time. Meanwhile the window manager,
    // letting go of it, puts the window where its frame stood, which the toolkit counts as a
    // place further up and left: that place is not the one it was left at.
    bool movedAway = false;
    preview->Bind(wxEVT_MOVE, [&](wxMoveEvent& event) {
        event.Skip();
        movedAway = movedAway || event.GetPosition() != wxPoint(300, 200);
    });
    preview->Close();
    XMoveWindow(display, xWindow, 290, 180);
    XSync(display, False);
    ASSERT_TRUE(PumpUntil([&] { return frame_->PreviewWindow() == nullptr; }, testing::kPatientWait,
                          testing::PumpRound{std::chrono::milliseconds(5), true}));
    ASSERT_TRUE(movedAway);

    const BoardPreviewSettings kept = ReadBoardPreviewSettings(session_.Profile(), kPreviewMode);
    EXPECT_EQ(kept.placement.left, 300);
    EXPECT_EQ(kept.placement.top, 200);
}

TEST_F(PreviewWindows, TheBoardPreviewShowsTheMoveThePointerRestsOnInTheMoveList) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const NodeRef e4 = NodeAtPly(model_, game, 1);
    const NodeRef e5 = NodeAtPly(model_, game, 2);
    const auto moveTo = [&](wxPoint at) {
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = at.x;
        motion.m_y = at.y;
        motion.SetEventObject(&frame_->Canvas());
        frame_->Canvas().ProcessWindowEvent(motion);
    };
    const std::optional<wxPoint> overE5 = PointOf(e5);
    ASSERT_TRUE(overE5.has_value());

    moveTo(*overE5); // no preview open: nothing to show
    auto* preview = new SDlgPreview(kPreviewMode, *frame_, e4, session_, model_);
    frame_->SetPreviewWindows(preview, nullptr);
    preview->Show();
    Pump();
    moveTo(*overE5);
    EXPECT_EQ(preview->Node(), e5);
    EXPECT_NE(preview->GetTitle().Find("e5"), wxNOT_FOUND);
    EXPECT_EQ(game.current(), game.root()); // only the preview follows the pointer
    // Over the board, nothing changes.
    moveTo(wxPoint(frame_->Panes().boardX + 10, frame_->Panes().boardY + 10));
    EXPECT_EQ(preview->Node(), e5);
    Screenshot("board-preview-hover");
    preview->Close();
    Pump();
}

// Moves the real pointer, so it runs on an X server of its own (see tests/CMakeLists.txt).
TEST_F(PreviewWindows, RealKeyACommentPaneFocusedWithoutAClickKeepsItsTextOrGivesTheKeysBack) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    game.SetCurrent(NodeAtPly(model_, game, 1));
    frame_->ShowNodeComments();
    SDlgCommentPreview& pane = frame_->CommentWindow(kCommentPane);
    SEdit2& edit = pane.GetEdit();
    edit.ChangeValue("alpha beta");
    wxUIActionSimulator pointer;
    frame_->Raise();

    // The pointer over the pane: the pane keeps the focus, its text whole and nothing selected.
    pointer.MouseMove(pane.ClientToScreen(wxPoint(20, 10)));
    Pump();
    edit.SetFocus();
    edit.SetSelection(-1, -1);
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), &edit);
    EXPECT_EQ(edit.GetValue(), "alpha beta");
    long from = -1;
    long to = -1;
    edit.GetSelection(&from, &to);
    EXPECT_EQ(from, to);

    // The pointer elsewhere: the keys go back to the main window, the text stays.
    frame_->Canvas().SetFocus();
    const PaneLayout& panes = frame_->Panes();
    pointer.MouseMove(
        frame_->Canvas().ClientToScreen(wxPoint(panes.boardX + 10, panes.boardY + 10)));
    Pump();
    edit.SetFocus();
    Pump();
    EXPECT_EQ(wxWindow::FindFocus(), &frame_->Canvas());
    EXPECT_EQ(edit.GetValue(), "alpha beta");
}

// Types real keys, so it runs on an X server of its own (see tests/CMakeLists.txt).
TEST_F(PreviewWindows, RealKeyEditingKeysTypedIntoACommentPaneStayThere) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    // 2... Nc6, below the junction 2. Nf3: BackSpace taken by the main window would turn the
    // junction's lines round and go to 2... Nf6, Home would go to the start position.
    const NodeRef nf3 = NodeAtPly(model_, game, 3);
    const NodeRef nc6 = NodeAtPly(model_, game, 4);
    game.SetCurrent(nc6);
    frame_->ShowNodeComments();
    SDlgCommentPreview& pane = frame_->CommentWindow(kCommentPane);
    SEdit2& edit = pane.GetEdit();
    ASSERT_EQ(edit.GetValue(), "");
    wxUIActionSimulator user;
    frame_->Raise();
    user.MouseMove(edit.ClientToScreen(wxPoint(20, 10)));
    Pump();
    user.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &edit; }));

    for (const char letter : {'a', 'b', 'c'}) {
        user.Char(letter);
    }
    user.Char(WXK_BACK);
    user.Char(WXK_HOME);
    user.Char('x');
    user.Char(WXK_LEFT, wxMOD_CONTROL);
    Pump();
    EXPECT_EQ(edit.GetValue(), "xab");
    EXPECT_EQ(game.current(), nc6);
    EXPECT_EQ(model_.pools.Node(nf3).next(), nc6);
    EXPECT_FALSE(frame_->IsModified());

    // Away from the pane, the same keys are the main window's again.
    frame_->Canvas().SetFocus();
    Pump();
    user.Char(WXK_BACK);
    Pump();
    EXPECT_NE(model_.pools.Node(nf3).next(), nc6);
    EXPECT_NE(model_.comments.FindFirst(nc6), nullptr); // the typed comment was stored first
}

// Types real keys, so it runs on an X server of its own (see tests/CMakeLists.txt). The preview
// opened from the main window takes its keys once the user is in it: Ctrl+Shift+Right and Left
// size it, F4 and Escape close it.
TEST_F(PreviewWindows, RealKeyTheBoardPreviewSizesAndClosesFromItsKeys) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    game.SetCurrent(NodeAtPly(model_, game, 1));
    wxUIActionSimulator user;
    for (const int closeKey : {WXK_F4, WXK_ESCAPE}) {
        SCOPED_TRACE(closeKey);
        // The user is in the main window when they open the preview. Opening it gives the main
        // window's board the focus again, and the toolkit brings that window to the front when
        // it is not the active one yet, as it may not be just after the last preview closed on a
        // busy machine: with no window manager the main window then stands over the new preview
        // and holds the keyboard, and the click and keys below go to it.
        user.MouseMove(frame_->Canvas().ClientToScreen(wxPoint(10, 10)));
        ASSERT_TRUE(PumpUntil([&] { return frame_->IsActive(); }));
        ASSERT_TRUE(frame_->Dispatch(1500));
        Pump();
        auto* preview = dynamic_cast<SDlgPreview*>(frame_->PreviewWindow());
        ASSERT_NE(preview, nullptr);
        const int size = preview->SquareSize();
        // The user moves into the middle of the window once the display server shows it there,
        // until the preview is the active window: with no window manager the keys go to the
        // window the display server has under the pointer, which the toolkit reports by making it
        // the active one; the preview's place alone does not tell, another window could stand
        // over it.
        ASSERT_TRUE(PumpUntil([&] { return preview->IsShownOnScreen(); }));
        ASSERT_TRUE(PumpUntil([&] {
            const wxSize area = preview->GetClientSize();
            const wxPoint inside = preview->ClientToScreen(wxPoint(area.x / 2, area.y / 2));
            if (wxGetMousePosition() != inside)
                user.MouseMove(inside);
            return preview->IsActive();
        }));
        user.MouseClick();
        Pump();
        user.Char(WXK_RIGHT, wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return preview->SquareSize() == size + 2; }));
        user.Char(WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT);
        user.Char(WXK_LEFT, wxMOD_CONTROL | wxMOD_SHIFT);
        ASSERT_TRUE(PumpUntil([&] { return preview->SquareSize() == size - 2; }));
        user.Char(closeKey);
        Pump(20, testing::PumpRound{std::chrono::milliseconds(5), true});
        ASSERT_EQ(frame_->PreviewWindow(), nullptr);
    }
}

TEST_F(PreviewWindows, TheNotePreviewHasNoTitleAndClosesWithItsMode) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    auto* note =
        new SDlgPreview(kPreviewNoteMode, *frame_, NodeAtPly(model_, game, 5), session_, model_);
    frame_->SetPreviewWindows(nullptr, note);
    note->Show();
    Pump();
    EXPECT_EQ(note->GetTitle(), "");
    std::intptr_t closedMode = -1;
    frame_->Bind(EVT_APP_MESSAGE, [&](AppMessageEvent& event) {
        event.Skip();
        if (event.Message() == AppMessage::ChildClosed) {
            closedMode = event.LParam();
        }
    });
    note->Close();
    Pump();
    EXPECT_EQ(closedMode, 1);
    EXPECT_EQ(frame_->StoredPositionWindow(), nullptr);
}

/// A move played on the shown game as a continuation chosen in the Explorer is.
void Play(FrameWin& frame, int from, int to) {
    SExplorerMove move;
    move.from = from;
    move.to = to;
    AppMessageEvent message(AppMessage::ExplorerDoMove, reinterpret_cast<std::intptr_t>(&move));
    frame.ProcessWindowEvent(message);
}

std::vector<std::uint8_t> PixelsOf(const SMemoryDC& picture) {
    const auto bytes = picture.View().bytes;
    return {bytes.begin(), bytes.end()};
}

// The stored-position window keeps a position of a game that the collection may lose; turning
// the board or repainting it afterwards read the deleted node (an abort in the node pools).
TEST_F(PreviewWindows, APreviewKeepsItsPositionWhenItsGameIsDeletedAndShowsANewMoveInAReusedSlot) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    frame_->GoToNode(NodeAtPly(model_, game, 5), false);
    Board atPly5{};
    GetBoardAtNode(model_, game.current(), atPly5);
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    auto* stored = dynamic_cast<SDlgPreview*>(frame_->StoredPositionWindow());
    ASSERT_NE(stored, nullptr);
    Pump();
    const std::vector<std::uint8_t> before = PixelsOf(*stored->Picture());

    ui_.AnswerBoxes({IDYES});
    ASSERT_TRUE(frame_->Dispatch(kCmdNewCollection));
    ASSERT_EQ(frame_->Collection().size(), 1u);
    ASSERT_TRUE(frame_->Dispatch(kCmdReverseBoard));
    EXPECT_TRUE(stored->Reversed());
    EXPECT_EQ(stored->ShownBoard(), atPly5);
    ASSERT_TRUE(frame_->Dispatch(kCmdReverseBoard));
    stored->RedrawBoard(); // as a change of the board's colours or font does
    EXPECT_EQ(PixelsOf(*stored->Picture()), before);
    Screenshot("stored-position-after-new-collection");

    // A move deleted and another entered in its place: the new node may name the same slot,
    // and the window shows the new position all the same.
    const int e2 = SquareIndex(4, 6), e4 = SquareIndex(4, 4);
    const int d2 = SquareIndex(3, 6), d4 = SquareIndex(3, 4);
    Play(*frame_, e2, e4);
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    const NodeRef first = frame_->GetCurrentGame()->current();
    EXPECT_EQ(stored->Node(), first);
    EXPECT_NE(stored->ShownBoard()[e4], 0);
    ui_.AnswerBoxes({IDYES});
    ASSERT_TRUE(frame_->Dispatch(kCmdDeleteCurrentMove));
    ASSERT_EQ(frame_->GetCurrentGame()->current(), frame_->GetCurrentGame()->root());
    Play(*frame_, d2, d4);
    ASSERT_TRUE(frame_->Dispatch(kCmdStoredPositionWindow));
    EXPECT_EQ(stored->Node(), frame_->GetCurrentGame()->current());
    EXPECT_EQ(stored->ShownBoard()[e4], 0);
    EXPECT_EQ(stored->ShownBoard()[e2], kWhite | kPawn);
    EXPECT_EQ(stored->ShownBoard()[d4], kWhite | kPawn);
    stored->Close();
    Pump();
}

// Loading another file left an open preview on a position of the collection replaced, titled
// with a move of a game no longer there.
TEST_F(PreviewWindows, APreviewShowsTheNewCollectionAfterAnotherFileIsLoaded) {
    SGridFrame& game = LoadGame("pgn/variations-comments-codes.pgn");
    const NodeRef e4 = NodeAtPly(model_, game, 1);
    frame_->GoToNode(e4, false);
    ASSERT_TRUE(frame_->Dispatch(kCmdPreviewWindow));
    auto* preview = dynamic_cast<SDlgPreview*>(frame_->PreviewWindow());
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Node(), e4);

    frame_->SetModified(false);
    ASSERT_TRUE(
        frame_->ReLoad(std::string(VARNOTH_TESTDATA) + "pgn/master-slice-with-openings.pgn"));
    const SGridFrame& loaded = *frame_->GetCurrentGame();
    Board shown{};
    GetBoardAtNode(model_, loaded.current(), shown);
    EXPECT_EQ(preview->Node(), loaded.current());
    EXPECT_EQ(preview->ShownBoard(), shown);
    EXPECT_EQ(preview->GetTitle().utf8_string(),
              PreviewTitle(model_, loaded, loaded.current(), kPreviewMode));
    Screenshot("board-preview-after-load");
    preview->Close();
    Pump();
}

} // namespace
} // namespace varnoth
