// tests/app/ui/program_dialogs_test.cpp: the program's command dialogs on a real display, driven
// through their controls: each gives its command what the command takes, in the dialog font size
// of the moment, seeded as the command seeds it, and gives nothing when cancelled.
#include "app/ui/program_dialogs.h"
#include "dialogs/core/editing_forms.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "game/pgn_reader.h"
#include "support/ui/tab_edit.h"
#include "support/ui_services_recorder.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/listbox.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::Tick;
using testing::Type;

/// act runs on the dialog of type Dialog once it is up; a dialog still open afterwards is ended,
/// so that no test waits.
template <typename Dialog> void WhenOpen(std::function<void(Dialog&)> act) {
    wxTheApp->CallAfter([act] {
        Dialog* open = testing::OpenDialog<Dialog>();
        ASSERT_NE(open, nullptr);
        act(*open);
        if (open->IsModal())
            open->EndModal(wxID_ABORT);
    });
}

template <typename Dialog> void CancelWhenOpen() {
    WhenOpen<Dialog>([](Dialog& open) { Click(open.Control(IDCANCEL)); });
}

class ProgramDialogsTest : public ::testing::Test {
  protected:
    UiServicesRecorder ui_;
    ModelContext model_{ui_};
    int fontSize_ = 9;
    ProgramDialogs dialogs_{nullptr, [this] { return fontSize_; }, model_, ui_, {}};
};

TEST_F(ProgramDialogsTest, MoveNumberAndReorderKey) {
    WhenOpen<SDlgMoveTo>([](SDlgMoveTo& open) {
        EXPECT_EQ(open.GetTitle(), " Go To Move Number");
        EXPECT_EQ(open.FontSize(), 9);
        Type(open.Control(kMoveNumberId), "12");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(dialogs_.AskMoveNumber(), std::optional<int>(12));
    CancelWhenOpen<SDlgMoveTo>();
    EXPECT_EQ(dialogs_.AskMoveNumber(), std::nullopt);

    fontSize_ = 11; // taken as each dialog opens
    WhenOpen<SDlgReorder>([](SDlgReorder& open) {
        EXPECT_EQ(open.FontSize(), 11);
        dynamic_cast<wxListBox*>(open.Control(kReorderListId))->SetSelection(3);
        Tick(open.Control(kReorderDescendingId), true);
        Click(open.Control(IDOK));
    });
    const std::optional<ReorderChoice> choice = dialogs_.AskReorder();
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->key, 3); // Black
    EXPECT_TRUE(choice->descending);
    CancelWhenOpen<SDlgReorder>();
    EXPECT_FALSE(dialogs_.AskReorder().has_value());
}

TEST_F(ProgramDialogsTest, FenTextAndPastedGamesThatKeepNothingOfTheText) {
    WhenOpen<SDlgComment>([](SDlgComment& open) {
        EXPECT_EQ(open.GetTitle(), " FEN Import");
        Type(open.Edit(), "8/8/8/8/8/8/8/K1k5 w - - 0 1");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(dialogs_.AskFen(), std::optional<std::string>("8/8/8/8/8/8/8/K1k5 w - - 0 1"));
    CancelWhenOpen<SDlgComment>();
    EXPECT_EQ(dialogs_.AskFen(), std::nullopt);

    WhenOpen<SDlgComment>([](SDlgComment& open) {
        EXPECT_EQ(open.GetTitle(), " PGN Import");
        Type(open.Edit(), "[White \"A\"]\n\n1. e4 *\n\n[White \"B\"]\n\n1. d4 d5 *\n");
        Click(open.Control(IDOK));
    });
    std::optional<PastedGames> games = dialogs_.AskPgn();
    ASSERT_TRUE(games.has_value());
    ASSERT_EQ(games->size(), 2u);
    EXPECT_EQ((*games)[0]->header[SSGFDetails::White], "A");
    EXPECT_EQ((*games)[1]->header[SSGFDetails::White], "B");
    for (const std::unique_ptr<SGridFrame>& game : *games) {
        // Written from their trees when saved: no offsets into a text the collection lacks.
        EXPECT_EQ(game->textLength, 0u);
        EXPECT_EQ(game->movetextOffset, 0);
        EXPECT_EQ(game->changeFlags(), kTreeChanged | kHeaderChanged);
    }
    CancelWhenOpen<SDlgComment>();
    EXPECT_FALSE(dialogs_.AskPgn().has_value());
}

TEST_F(ProgramDialogsTest, PgnExportIsSeededWithTheOptionsAndStoresTheChoiceOnlyOnAccept) {
    const std::string text = "1. e4 e5 (1... c5) 2. Nf3 *\n";
    SGridFrame game(model_);
    Board board = model_.startBoard;
    std::int16_t changed = 0;
    std::size_t cursor = 0;
    int count = 0;
    int errors = 0;
    PgnReaderSession session;
    ASSERT_EQ(Do_FilePGN(game, board, kPgnFullRead, &changed, "", text, &cursor, &count, &errors,
                         session),
              1);

    PGNExportOptions options;
    options.notation = 1;
    options.includeVariations = 0;
    WhenOpen<SDlgPGNExport>([](SDlgPGNExport& open) {
        EXPECT_TRUE(open.Control(kIncludeVariationsId)->IsEnabled()); // the game has a side line
        EXPECT_TRUE(dynamic_cast<wxRadioButton*>(open.Control(3103))->GetValue());
        Tick(open.Control(kIncludeVariationsId), true);
        Click(open.Control(IDCANCEL));
    });
    EXPECT_FALSE(dialogs_.AskPgnExport(options, game));
    EXPECT_EQ(options.includeVariations, 0);

    WhenOpen<SDlgPGNExport>([](SDlgPGNExport& open) {
        Tick(open.Control(kIncludeVariationsId), true);
        Click(open.Control(IDOK));
    });
    EXPECT_TRUE(dialogs_.AskPgnExport(options, game));
    EXPECT_EQ(options.includeVariations, 1);
    EXPECT_EQ(options.notation, 1);

    // A game whose main line has no side line: variations greyed.
    SGridFrame plain(model_);
    WhenOpen<SDlgPGNExport>([](SDlgPGNExport& open) {
        EXPECT_FALSE(open.Control(kIncludeVariationsId)->IsEnabled());
        Click(open.Control(IDOK));
    });
    EXPECT_TRUE(dialogs_.AskPgnExport(options, plain));
}

} // namespace
} // namespace varnoth
