// tests/dialogs/ui/preferences_sheet_test.cpp: the preferences sheet driven through its pages'
// controls, every chooser answered from code: the board colours and chess font shown while it is
// open and put back by Cancel, the font copies keeping their styles, the backup count refused
// outside its range with the sheet staying open, the program choosers and the dialog font size.
#include "dialog_test_support.h"
#include "dialogs/ui/preferences_sheet.h"
#include "support/chooser_services.h"
#include "support/file_prompt_recorder.h"
#include "support/ui_services_recorder.h"

#include <wx/bookctrl.h>
#include <wx/choice.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::TextOf;
using testing::Tick;
using testing::Type;

// Only indices 3 and 4 are true; the board test finds two combo entries, with start type 3 at
// entry 0 and entry 1 giving type 4, so entry i stands for the i-th true index.
constexpr std::array<bool, 5> kMeridaAndMotif = {false, false, false, true, true};

/// Runs the sheet; act runs while it is up and should end it. A sheet still open afterwards is
/// ended, so that no test waits.
std::optional<PreferenceValues> RunSheet(PreferencesSheet& sheet,
                                         std::function<void(PreferencesSheet&)> act) {
    // CallAfter runs act once Run's modal loop is pumping; if act returns without closing the
    // sheet, for example after a failed ASSERT, the sheet is ended with wxID_ABORT.
    wxTheApp->CallAfter([&sheet, act] {
        act(sheet);
        if (sheet.Sheet().IsModal())
            sheet.Sheet().EndModal(wxID_ABORT);
    });
    // Gives values after OK and nothing after Cancel, as the board test's EXPECT_FALSE shows.
    return sheet.Run();
}

/// Picks entry index of the list control and reports it as the control does.
void Pick(wxWindow* control, int index) {
    // SetSelection on a wxChoice sends no event, so a wxEVT_CHOICE carrying the index is built and
    // sent, as a user's choice would send it.
    auto* list = dynamic_cast<wxChoice*>(control);
    ASSERT_NE(list, nullptr);
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetInt(index);
    testing::Send(list, event);
}

class PreferencesSheetTest : public ::testing::Test {
  protected:
    // The grid colour 0xDFDFDF and font type 3 are what Cancel must put back on the board;
    // highMove is copied from main only after main's face and height are set, then made weight
    // 700; the backup count starts as the text "120".
    PreferenceValues Start() const {
        PreferenceValues v;
        v.board.gridColour = 0xDFDFDF;
        v.board.chessFontType = 3;
        v.fonts.main.SetFaceName("DejaVu Sans Mono");
        v.fonts.main.lfHeight = -12;
        v.fonts.highMove = v.fonts.main;
        v.fonts.highMove.lfWeight = 700;
        v.fonts.moves = v.fonts.branch = v.fonts.main;
        v.others.backupFiles = "120";
        v.others.fileViewer = "/usr/bin/less";
        return v;
    }

    /// A sheet whose board colours and chess font, as shown on the board, go to shown; dialog
    /// font sizes applied go to sizes.
    std::unique_ptr<PreferencesSheet> MakeSheet(const PreferenceValues& start) {
        PreferenceHooks hooks;
        // Every call is recorded, so tests can count how often the board was updated and which
        // dialog font sizes were applied.
        hooks.showOnBoard = [this](const BoardDisplayValues& v) { shown.push_back(v); };
        hooks.applyFontSize = [this](int size) { sizes.push_back(size); };
        // With 96 given, the 12-point font chosen in one test becomes lfHeight -16, since 12 × 96
        // / 72 = 16.
        return std::make_unique<PreferencesSheet>(
            nullptr, 11, start, kMeridaAndMotif, std::move(hooks),
            PreferenceChoosers{ui, fonts, programs, custom, false, 96});
    }

    UiServicesRecorder ui;
    ChooserServicesRecorder fonts;
    FilePromptRecorder programs;
    std::array<std::uint32_t, 16> custom{};
    std::vector<BoardDisplayValues> shown;
    std::vector<int> sizes;
};

TEST_F(PreferencesSheetTest, BoardColoursAndChessFontShowAtOnceAndCancelPutsThemBack) {
    auto sheet = MakeSheet(Start());
    // One answer for each colour request, in order: green for the grid, nullopt (cancelled) for
    // the arrow, and 0x123456 for the background.
    ui.AnswerColours({0x00FF00, std::nullopt, 0x123456});
    const auto result = RunSheet(*sheet, [&](PreferencesSheet& open) {
        EXPECT_EQ(open.Sheet().GetTitle(), "Varnoth Preferences");
        wxBookCtrlBase* book = open.Sheet().GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 3u);
        EXPECT_EQ(book->GetPageText(0), "Board Display");
        EXPECT_EQ(book->GetPageText(1), "Game Tree Fonts");
        EXPECT_EQ(book->GetPageText(2), " Other Options");
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            testing::ExpectNothingClipped(*book->GetPage(i), book->GetPageText(i).utf8_string());
        SDlgColour& page = open.BoardPage();
        testing::Screenshot(open.Sheet(), "preferences_board_display");

        Click(page.FindWindow(kBoardColourButtonId)); // green
        Click(page.FindWindow(kArrowButtonId));       // cancelled: nothing
        Click(page.FindWindow(kBackgroundButtonId));  // the page's own sample only
        auto* combo = dynamic_cast<wxChoice*>(page.FindWindow(kChessFontComboId));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCount(), 2u);
        EXPECT_EQ(combo->GetString(1), "Motif Chess Font");
        EXPECT_EQ(combo->GetSelection(), 0);
        Pick(combo, 1);
        Tick(page.FindWindow(kShowPlayersId), false);
        EXPECT_FALSE(page.Form().Values().showPlayers);

        // Only the grid colour and the font change reached the board; the cancelled arrow and the
        // background sample did not.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].gridColour, 0x00FF00u);
        EXPECT_EQ(shown[1].chessFontType, 4);
        EXPECT_EQ(page.Form().Values().backgroundColour, 0x123456u);
        Click(open.Sheet().FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(ui.colourCaptions,
              (std::vector<std::string>{"Grid Colour", "Arrow Colour", "Background Colour"}));
    // Cancel adds a third board update carrying the start values.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back().gridColour, 0xDFDFDFu);
    EXPECT_EQ(shown.back().chessFontType, 3);
}

TEST_F(PreferencesSheetTest, ANewMoveListFontKeepsHighMoveBoldAndTheValuesAreAccepted) {
    auto sheet = MakeSheet(Start());
    SFontDetails chosen;
    chosen.face = "DejaVu Serif";
    chosen.size = 12;
    // One font answer is queued; the move list font button consumes it.
    fonts.fontAnswers.push_back(chosen);
    ui.AnswerColours({0x0000FF});
    const auto result = RunSheet(*sheet, [&](PreferencesSheet& open) {
        open.Sheet().GetBookCtrl()->SetSelection(1);
        SDlgFont& page = open.FontsPage();
        EXPECT_TRUE(dynamic_cast<wxCheckBox*>(page.FindWindow(kHighMoveBoldId))->GetValue());
        Tick(page.FindWindow(kBranchItalicId), true);
        Click(page.FindWindow(kMoveListFontButtonId));
        Click(page.FindWindow(kMovesColourButtonId));
        testing::Screenshot(open.Sheet(), "preferences_game_tree_fonts");
        Click(open.Sheet().FindWindow(wxID_OK));
    });
    ASSERT_TRUE(result);
    // main and highMove take the new face, highMove keeps weight 700 and moves keeps 400.
    const TreeFontsValues& v = result->fonts;
    EXPECT_EQ(v.main.FaceName(), "DejaVu Serif");
    EXPECT_EQ(v.main.lfHeight, -16); // 12 points at 96 pixels an inch
    EXPECT_EQ(v.highMove.FaceName(), "DejaVu Serif");
    EXPECT_EQ(v.highMove.lfWeight, 700);
    EXPECT_EQ(v.moves.lfWeight, 400);
    EXPECT_EQ(v.branch.lfItalic, 1);
    EXPECT_EQ(v.movesColour, 0x0000FFu);
    EXPECT_EQ(ui.colourCaptions, (std::vector<std::string>{"Font Colour Moves"}));
    // Parsed from the untouched start text "120".
    EXPECT_EQ(result->backupFiles, 120);
}

TEST_F(PreferencesSheetTest, ABackupCountOutOfRangeKeepsTheSheetOpenOnItsPage) {
    auto sheet = MakeSheet(Start());
    // The viewer select gets the path, and the RTF editor select gets nullopt, as if cancelled.
    programs.Answer("/usr/bin/view");
    programs.Answer(std::nullopt);
    const auto result = RunSheet(*sheet, [&](PreferencesSheet& open) {
        SDlgOthers& page = open.OthersPage();
        EXPECT_FALSE(page.FindWindow(kLogInfoRepliesId)->IsShown());
        EXPECT_FALSE(page.FindWindow(kLoadAllGridsId)->IsEnabled());
        // One above the highest count accepted, so the first OK is refused.
        Type(page.FindWindow(kBackupFilesId), "1001");
        Type(page.FindWindow(kPieceCharactersId), "kd");
        Tick(page.FindWindow(420), true); // short notation
        Click(page.FindWindow(kFileViewerSelectId));
        Click(page.FindWindow(kRtfEditorSelectId)); // cancelled: the edit keeps its text
        Pick(page.FindWindow(kDialogFontSizeId), 3);

        Click(open.Sheet().FindWindow(wxID_OK));
        ASSERT_TRUE(open.Sheet().IsModal()) << "refused, the sheet stays open";
        // Page 2 holds the refused field.
        EXPECT_EQ(open.Sheet().GetBookCtrl()->GetSelection(), 2);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "Integer Number Validation");
        EXPECT_EQ(ui.boxes[0].text, "Please enter a value between 0 and 1000");

        // 0 is the lowest count accepted, so the second OK closes the sheet.
        Type(page.FindWindow(kBackupFilesId), "0");
        testing::Screenshot(open.Sheet(), "preferences_other_options");
        Click(open.Sheet().FindWindow(wxID_OK));
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->backupFiles, 0);
    EXPECT_EQ(result->others.pieceInitials, "kd"); // completed and capitalised when stored
    EXPECT_TRUE(result->others.shortNotation);
    EXPECT_EQ(result->others.fileViewer, "/usr/bin/view");
    // Empty because the cancelled chooser left the edit as Start set it, and Start set no RTF
    // editor.
    EXPECT_EQ(result->others.rtfEditor, "");
    EXPECT_EQ(result->others.dialogFontSize, 11);
    // Picking entry 3 of the size list stores 11, and the font size is applied exactly once.
    EXPECT_EQ(sizes, (std::vector<int>{11}));
    ASSERT_EQ(programs.requests.size(), 2u);
    EXPECT_EQ(programs.requests[0].title, "Select Viewer");
    EXPECT_EQ(programs.requests[1].title, "Select RTF Viewer / Editor");
    // Nothing on this page is shown on the board.
    EXPECT_TRUE(shown.empty());
}

} // namespace
} // namespace varnoth
