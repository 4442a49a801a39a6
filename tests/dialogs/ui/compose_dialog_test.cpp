// tests/dialogs/ui/compose_dialog_test.cpp: the position composer window on a real display: its
// controls laid out unclipped, castling boxes of a flipped board, keys and clicks reaching the
// composition, the square menu only over one square, FEN typed in and copied, Accept refusing an
// empty board and staying open on the cancel choice, and the analysis window it opened closed
// with it, or forgotten when it closed first.
#include "dialogs/ui/compose_dialog.h"
#include "game/model_context.h"
#include "support/clipboard_recorder.h"
#include "support/ui_services_recorder.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/game/game_builder.h"
#include "tests/support/ui/event_pump.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::RunModal;
using testing::Sq;
using testing::TextOf;

// The FEN handed to the composer beside the start board. The FEN-copy test expects this same text
// back, with only the half-move field changed to the typed 3.
constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Holds what the dialog reports to. ui records message boxes and clipboard records copied text.
// menus keeps every item list offered through chooseMenu.
struct ComposeFixture {
    UiServicesRecorder ui;
    ClipboardRecorder clipboard;
    // Members are built in declaration order, so ui is already constructed when app takes it.
    ModelContext app{ui};
    std::vector<std::vector<ComposerMenuItem>> menus;

    // Each call builds fresh services. A test may replace fields such as askFen before moving them
    // into the dialog.
    ComposeServices Services() {
        ComposeServices services(ui, clipboard);
        // The lambda captures this, so the fixture must outlive the dialog. Each menu offered is
        // recorded and answered with 0.
        services.chooseMenu = [this](const std::vector<ComposerMenuItem>& items) {
            menus.push_back(items);
            return 0;
        };
        return services;
    }
};

// Gives false both when no control has the id and when the control is not a check box, because
// dynamic_cast of a null or foreign pointer yields null.
bool Checked(SDlgCompose& dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog.Control(static_cast<std::uint32_t>(id)));
    return box != nullptr && box->GetValue();
}

// Sends a char-hook event straight to the dialog. The character is the explicit one when given,
// otherwise the key code when it is below 127, otherwise 0. So WXK_DELETE (127) carries no
// character, while Key(d, 'N', 0, 'n') carries 'n'.
void Key(SDlgCompose& dialog, int code, int modifiers = 0, wxChar character = 0) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_uniChar = character != 0 ? character : (code < 127 ? code : 0);
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    key.m_altDown = (modifiers & wxMOD_ALT) != 0;
    key.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(key);
}

// Aims at the centre of screen square (column, row), taking the board as 8 squares of size s
// centred in the client area. With a client width of 400 and s = 40, the margin is (400 - 320) / 2
// = 40, so column 3 lands at 40 + 120 + 20 = 180.
void Mouse(SDlgCompose& dialog, wxEventType type, int column, int row, bool shift = false) {
    wxWindow* board = dialog.BoardWindow();
    const wxSize area = board->GetClientSize();
    const int s = dialog.SquareSize();
    wxMouseEvent event(type);
    event.m_x = (area.x - 8 * s) / 2 + column * s + s / 2;
    event.m_y = (area.y - 8 * s) / 2 + row * s + s / 2;
    event.m_shiftDown = shift;
    event.SetEventObject(board);
    board->ProcessWindowEvent(event);
}

// The composer is built with true as its last argument. The expectations show the board seen from
// Black: screen column c is file h minus c, and screen row r is rank r + 1, so (0, 0) is h1 and
// (3, 7) is e8.
TEST(ComposeDialog, AFlippedBoardsBoxesKeysAndClicksReachTheComposition) {
    ComposeFixture f;
    PositionComposer composer(f.app, testing::BoardOf(kStandardStartPlacement), kWhite, kStartFen,
                              true);
    SDlgCompose dialog(nullptr, composer, f.Services());
    RunModal<SDlgCompose>(dialog, [&](SDlgCompose& d) {
        testing::ExpectNothingClipped(d, "composer");
        // Seen from Black, White's pieces and castling boxes sit at the top, so the top label
        // names White's rights.
        EXPECT_EQ(d.Control(kComposeTopLabelId)->GetLabel(), "White - K, Q");
        EXPECT_EQ(d.Control(kComposeBottomLabelId)->GetLabel(), "Black - K, Q");
        for (int id : {kComposeCastleTopLeft, kComposeCastleTopRight, kComposeCastleBottomLeft,
                       kComposeCastleBottomRight})
            EXPECT_TRUE(Checked(d, id)) << id;
        EXPECT_EQ(TextOf(d.Control(kComposeSelectionId)), "h1");

        // The top-left box is White's king side here.
        testing::Tick(d.Control(kComposeCastleTopLeft), false);
        EXPECT_EQ(composer.Position().castleWhiteKing, 0);
        EXPECT_FALSE(Checked(d, kComposeCastleTopLeft));

        // A click on screen square (3, 7) is e8 from Black's side; Delete empties it and drops
        // both of Black's rights.
        Mouse(d, wxEVT_LEFT_DOWN, 3, 7);
        EXPECT_EQ(TextOf(d.Control(kComposeSelectionId)), "e8");
        Key(d, WXK_DELETE);
        EXPECT_EQ(composer.GetBoard()[Sq("e8")], 0);
        EXPECT_FALSE(Checked(d, kComposeCastleBottomLeft));
        EXPECT_FALSE(Checked(d, kComposeCastleBottomRight));
        // After Delete the cursor moves on one screen column, from e8 at column 3 to d8 at column
        // 4.
        EXPECT_EQ(TextOf(d.Control(kComposeSelectionId)), "d8");

        // A Shift-click grows the selection; a typed letter fills it; the square menu is
        // offered over one square only.
        Mouse(d, wxEVT_LEFT_DOWN, 0, 3);
        Mouse(d, wxEVT_LEFT_DOWN, 1, 4, true);
        EXPECT_EQ(TextOf(d.Control(kComposeSelectionId)), "h4 - g5");
        // A right-click inside a selection of four squares offers no menu, so nothing is recorded.
        Mouse(d, wxEVT_RIGHT_DOWN, 1, 4);
        EXPECT_TRUE(f.menus.empty());
        Key(d, WXK_DELETE, wxMOD_CONTROL | wxMOD_SHIFT); // not over four squares
        EXPECT_FALSE(composer.Empty());
        Key(d, 'N', 0, 'n');
        for (const char* square : {"h5", "g5", "h4", "g4"})
            EXPECT_EQ(composer.GetBoard()[Sq(square)], kWhite | kKnight) << square;
        // Square (5, 5) is c6, a single square, so the menu is offered this time. The recorded
        // list is checked by its first and last items.
        Mouse(d, wxEVT_RIGHT_DOWN, 5, 5);
        ASSERT_EQ(f.menus.size(), 1u);
        EXPECT_EQ(f.menus[0].front().id, kCmdComposeClear);
        EXPECT_EQ(f.menus[0].back().id, kCmdComposeHelp);
        EXPECT_EQ(composer.Cursor(), (ScreenSquare{2, 4})); // the menu does not move it

        // The Colour button toggles the side to move.
        testing::Click(d.Control(kComposeColourId));
        EXPECT_EQ(composer.SideToMove(), kBlack);
        // Saves a picture only when VARNOTH_DIALOG_SHOTS is set; otherwise this does nothing.
        testing::Screenshot(d, "compose_flipped");
    });
}

TEST(ComposeDialog, FenIsTypedInWithTheFieldsShownAndCopiedWithTheFieldsTyped) {
    ComposeFixture f;
    // Built with false, so the board is seen from White.
    PositionComposer composer(f.app, testing::BoardOf(kStandardStartPlacement), kWhite, kStartFen,
                              false);
    ComposeServices services = f.Services();
    std::vector<std::string> preset;
    // Records the FEN offered to the prompt and answers with a fixed position whose fields all
    // differ from the start's.
    services.askFen = [&preset](const std::string& fen) -> std::optional<std::string> {
        preset.push_back(fen);
        return std::string("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 41");
    };
    SDlgCompose dialog(nullptr, composer, std::move(services));
    RunModal<SDlgCompose>(dialog, [&](SDlgCompose& d) {
        // The half-move count typed here must already appear in the FEN offered by Ctrl+Alt+F.
        testing::Type(d.Control(kComposeHalfMovesId), "3");
        Key(d, 'F', wxMOD_CONTROL | wxMOD_ALT, 'f');
        ASSERT_EQ(preset.size(), 1u);
        EXPECT_EQ(preset[0], "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 3 1");
        // The answer replaces the board and refills each field control from the typed FEN; its
        // castling field "-" clears the boxes.
        EXPECT_EQ(composer.GetBoard(), testing::BoardOf("4k3/8/8/3pP3/8/8/8/4K3"));
        EXPECT_EQ(TextOf(d.Control(kComposeEnPassantId)), "d6");
        EXPECT_EQ(TextOf(d.Control(kComposeHalfMovesId)), "0");
        EXPECT_EQ(TextOf(d.Control(kComposeFullMovesId)), "41");
        EXPECT_FALSE(Checked(d, kComposeCastleTopLeft));

        // The copy is built from the controls as they stand, so the typed 42 replaces the 41 given
        // in the FEN.
        testing::Type(d.Control(kComposeFullMovesId), "42");
        d.RunCommand(kCmdComposeFenCopy);
        EXPECT_EQ(f.clipboard.text, "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 42");
        ASSERT_FALSE(f.ui.boxes.empty());
        EXPECT_EQ(f.ui.boxes.back().caption, "SDlgCompose::CmGetFEN()");
    });
}

TEST(ComposeDialog, AcceptRefusesAnEmptyBoardAndStaysOpenOnTheCancelChoice) {
    ComposeFixture f;
    PositionComposer composer(f.app, Board{}, kWhite, "8/8/8/8/8/8/8/8 w - - 0 1", false);
    ComposeServices services = f.Services();
    // The first call to askComposition is answered with Cancel and the second with NewGame. The
    // counter asked shows how many calls were made.
    std::vector<int> choices = {kCompositionCancel, kCompositionNewGame};
    int asked = 0;
    services.askComposition = [&] { return choices[static_cast<std::size_t>(asked++)]; };
    SDlgCompose dialog(nullptr, composer, std::move(services));
    const int answer = RunModal<SDlgCompose>(dialog, [&](SDlgCompose& d) {
        // On an empty board Accept shows one message and stays open without asking anything.
        testing::Click(d.Control(IDOK));
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, "Empty composition");
        EXPECT_TRUE(d.IsModal());
        EXPECT_EQ(asked, 0);

        // Fills the board from the start position, which the result is later compared with as
        // app.startBoard.
        d.RunCommand(kCmdComposeStart);
        // The first question gets Cancel, so the dialog stays modal.
        testing::Click(d.Control(IDOK));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(d.IsModal());
        // The second question gets NewGame and ends the dialog with IDOK, so RunModal has nothing
        // left to end.
        testing::Click(d.Control(IDOK));
        EXPECT_EQ(asked, 2);
    });
    EXPECT_EQ(answer, IDOK);
    ASSERT_TRUE(dialog.Result());
    EXPECT_TRUE(dialog.Result()->newGame);
    EXPECT_EQ(dialog.Result()->position.board, f.app.startBoard);
    // Only the empty-board message was shown; the two questions added no boxes.
    EXPECT_EQ(f.ui.boxes.size(), 1u);
}

// The analysis window lives on its own and may be closed by the user before the composer ends:
// the composer then must not touch it. One still open when the composer ends is closed.
TEST(ComposeDialog, TheAnalysisWindowClosesWithTheComposerOrIsForgottenWhenClosedFirst) {
    for (const bool closedFirst : {true, false}) {
        SCOPED_TRACE(closedFirst ? "closed first" : "left open");
        ComposeFixture f;
        PositionComposer composer(f.app, testing::BoardOf("4k3/8/8/8/8/8/8/4K3"), kWhite,
                                  "8/8/8/8/8/8/8/8 w - - 0 1", false);
        ComposeServices services = f.Services();
        bool running = false;
        std::vector<std::string> analysed;
        // A weak reference becomes null once the window is destroyed, so it shows whether the
        // analysis window still exists.
        wxWeakRef<wxDialog> opened;
        services.engineRunning = [&running] { return running; };
        services.openEngine = [&](const std::string& fen) -> wxWindow* {
            analysed.push_back(fen);
            auto* window = new wxDialog(nullptr, wxID_ANY, "Analysis");
            // Closing destroys the window. Top-level windows are deleted when the event loop is
            // idle, hence the Pump calls before the checks.
            window->Bind(wxEVT_CLOSE_WINDOW, [window](wxCloseEvent&) { window->Destroy(); });
            window->Show();
            opened = window;
            return window;
        };
        {
            auto dialog = std::make_unique<SDlgCompose>(nullptr, composer, std::move(services));
            RunModal<SDlgCompose>(*dialog, [&](SDlgCompose& d) {
                // Ctrl+U opens analysis with the composer's current FEN.
                Key(d, 'U', wxMOD_CONTROL, 'u');
                ASSERT_EQ(analysed.size(), 1u);
                EXPECT_EQ(analysed[0], "4k3/8/8/8/8/8/8/4K3 w - - 0 1");
                EXPECT_EQ(d.EngineWindow(), opened.get());
                // While an analysis runs no other starts.
                running = true;
                d.RunCommand(kCmdComposeEngine);
                EXPECT_EQ(analysed.size(), 1u);
                ASSERT_EQ(f.ui.boxes.size(), 1u);
                EXPECT_EQ(f.ui.boxes[0].text, "A UCI engine is already running");
                if (closedFirst) {
                    // The user closes the analysis window first; once it is gone the dialog must
                    // report no engine window.
                    opened->Close(true);
                    Pump(10);
                    EXPECT_FALSE(opened);
                    EXPECT_EQ(d.EngineWindow(), nullptr);
                }
            });
            // Destroying the composer closes an analysis window left open, while running, analysed
            // and opened, which the services captured, are still alive.
            dialog.reset();
        }
        // Lets the deferred deletion run before the weak reference is checked.
        Pump(10);
        EXPECT_FALSE(opened);
    }
}

} // namespace
} // namespace varnoth
