// tests/app/ui/frame_preferences_test.cpp: the main window's Preferences command on a real display,
// every chooser answered from code: the board follows the board page's colour and chess font while
// the sheet is open and is as before after Cancel; the move list and the comment windows take the
// fonts page's colours and fonts, and the move list the other options' notation, once accepted; the
// piece letters are stored in capitals and the dialog font size stays after Cancel.
#include "app/core/app_session.h"
#include "app/core/preferences_apply.h"
#include "app/ui/board_canvas.h"
#include "app/ui/comment_preview_win.h"
#include "app/ui/frame_edits.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/preferences_sheet.h"
#include "game/game_record.h"
#include "game/model_context.h"
#include "support/chooser_services.h"
#include "support/file_prompt_recorder.h"
#include "support/ui/tab_edit.h"
#include "support/ui_services_recorder.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/support/ui/event_pump.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

// One game of six plies, so the move list has text to draw and the header gives White "Anna" to
// wait on.
constexpr const char* kGame = "[Event \"One\"]\r\n[White \"Anna\"]\r\n[Black \"Bert\"]\r\n"
                              "[Result \"*\"]\r\n\r\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *\r\n\r\n";

/// The preferences sheet that is up, found among the top-level windows.
CMyPropertySheet* OpenSheet() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* sheet = dynamic_cast<CMyPropertySheet*>(window); sheet && sheet->IsModal())
            return sheet;
    }
    return nullptr;
}

template <typename Page> Page* PageOf(CMyPropertySheet& sheet, int index) {
    // The page is selected first, as a user would bring it up, and then cast; a page of another
    // type gives nullptr.
    sheet.GetBookCtrl()->SetSelection(static_cast<std::size_t>(index));
    return dynamic_cast<Page*>(sheet.GetBookCtrl()->GetPage(static_cast<std::size_t>(index)));
}

class FramePreferencesTest : public testing::FrameOnFile {
  protected:
    void SetUp() override {
        ProgramFolders folders = Folders();
        // The chess fonts folder is set from the build, so the board draws its pieces from those
        // fonts.
        folders.fontsFolder = VARNOTH_CHESS_FONTS;
        StartSession(folders);
        FrameServices services = Services();
        // The file prompt recorder is kept as programs_; the frame gets the services and opens the
        // written game.
        services.filePrompt = &programs_;
        frame_ = new FrameWin(services, {WriteGames(kGame).string()});
        // The chooser recorder answers the font choosers that the preferences pages open.
        frame_->SetUpPreferences(&fonts_);
        frame_->Show();
        frame_->SetClientSize(900, 650);
        // Loading runs through queued events, so SetUp waits for a layout and for the game's
        // header.
        ASSERT_TRUE(PumpUntil([&] {
            return frame_->LayoutRuns() > 0 &&
                   frame_->GetCurrentGame()->header[SSGFDetails::White] == "Anna";
        }));
        // At the root the board shows the starting position, which is the state the pixel counts
        // below start from.
        frame_->GoToNode(frame_->GetCurrentGame()->root(), false);
        Pump();
    }

    /// Runs the Preferences command; act runs while the sheet is up and should end it. A sheet
    /// still open afterwards is ended, so that no test waits.
    void RunPreferences(std::function<void(CMyPropertySheet&)> act) {
        // act is copied into the queued callback, which runs from the sheet's modal loop; Dispatch
        // enters that loop and leaves it only when the sheet ends.
        wxTheApp->CallAfter([act] {
            CMyPropertySheet* sheet = OpenSheet();
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
            if (sheet->IsModal())
                sheet->EndModal(wxID_ABORT);
        });
        // Dispatch returns only after the sheet has closed and reports the command handled.
        ASSERT_TRUE(frame_->Dispatch(kCmdPreferences));
    }

    /// Pixels of colour in the back buffer: on the board's squares, or in the move list.
    int OnBoard(Colour colour) {
        const PaneLayout& panes = frame_->Panes();
        // The board is eight cells on a side from the pane origin, so for a 40-pixel cell OnBoard
        // counts a 320 × 320 block.
        const int side = 8 * frame_->CellSize();
        return Count(panes.boardX, panes.boardY, side, side, colour);
    }
    int InMoveList(Colour colour) {
        const PaneRect& rect = frame_->Panes().movePane;
        return Count(rect.left, rect.top, rect.Width(), rect.Height(), colour);
    }
    int Count(int left, int top, int width, int height, Colour colour) {
        const SMemoryDC& buffer = frame_->Canvas().Buffer();
        int count = 0;
        // Only exact colour matches count.
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += buffer.PixelAt(x, y) == colour ? 1 : 0;
        return count;
    }
    /// The board's squares as they stand.
    std::vector<Colour> BoardPixels() {
        const PaneLayout& panes = frame_->Panes();
        const int side = 8 * frame_->CellSize();
        const SMemoryDC& buffer = frame_->Canvas().Buffer();
        std::vector<Colour> pixels;
        for (int y = panes.boardY; y < panes.boardY + side; ++y)
            for (int x = panes.boardX; x < panes.boardX + side; ++x)
                pixels.push_back(buffer.PixelAt(x, y));
        return pixels;
    }
    /// The move list's picture as it stands.
    std::vector<Colour> MoveListPixels() {
        const PaneRect& rect = frame_->Panes().movePane;
        const SMemoryDC& buffer = frame_->Canvas().Buffer();
        std::vector<Colour> pixels;
        // The right and bottom edges are excluded.
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                pixels.push_back(buffer.PixelAt(x, y));
        return pixels;
    }

    ChooserServicesRecorder fonts_;
    FilePromptRecorder programs_;
};

TEST_F(FramePreferencesTest, TheBoardFollowsTheBoardPageWhileOpenAndCancelPutsItBack) {
    constexpr Colour kGreen = 0x00FF00;
    const Colour grid = session_.Settings().gridColour;
    // The count of grid-coloured pixels now is the number the new colour must take over exactly.
    const int squares = OnBoard(grid);
    ASSERT_GT(squares, 0);
    ASSERT_EQ(OnBoard(kGreen), 0);
    testing::Screenshot(*frame_, "main_window_before_preferences");

    // The first pass cancels and the second accepts, so the green answer is queued for each pass.
    for (const bool accept : {false, true}) {
        ui_.AnswerColours({kGreen});
        std::vector<Colour> stripWhileOpen;
        RunPreferences([&](CMyPropertySheet& sheet) {
            auto* page = PageOf<SDlgColour>(sheet, 0);
            ASSERT_NE(page, nullptr);
            testing::Click(page->FindWindow(kBoardColourButtonId));
            // The board shows the new colour at once, in place of the old one.
            EXPECT_EQ(OnBoard(kGreen), squares);
            EXPECT_EQ(OnBoard(grid), 0);
            if (!accept)
                testing::Screenshot(*frame_, "main_window_while_board_page_open");
            // The session's setting has already changed while the sheet is still open.
            EXPECT_EQ(session_.Settings().gridColour, kGreen);
            testing::Click(sheet.FindWindow(accept ? wxID_OK : wxID_CANCEL));
        });
        if (!accept) {
            // Cancel puts back both the stored setting and the pixels.
            EXPECT_EQ(session_.Settings().gridColour, grid);
            EXPECT_EQ(OnBoard(kGreen), 0);
            EXPECT_EQ(OnBoard(grid), squares);
            testing::Screenshot(*frame_, "main_window_after_cancel");
        }
    }
    EXPECT_EQ(session_.Settings().gridColour, kGreen);
    EXPECT_EQ(OnBoard(kGreen), squares);
    // The colour chooser was opened once per pass, each time with this caption.
    EXPECT_EQ(ui_.colourCaptions, (std::vector<std::string>{"Grid Colour", "Grid Colour"}));
}

TEST_F(FramePreferencesTest, TheChessFontShowsAtOnceAndCancelPutsItBack) {
    const std::vector<Colour> before = BoardPixels();
    const int type = session_.Settings().model.chessFontType;
    RunPreferences([&](CMyPropertySheet& sheet) {
        auto* page = PageOf<SDlgColour>(sheet, 0);
        auto* combo = dynamic_cast<wxChoice*>(page->FindWindow(kChessFontComboId));
        ASSERT_NE(combo, nullptr);
        // At least two fonts are needed to pick one other than the current font.
        ASSERT_GE(combo->GetCount(), 2u);
        // Picks index 1 when 0 is selected, and 0 otherwise.
        const int other = combo->GetSelection() == 0 ? 1 : 0;
        combo->SetSelection(other);
        // SetSelection raises no event, so the choice event is sent by hand, as a user's pick
        // would raise it.
        wxCommandEvent event(wxEVT_CHOICE, kChessFontComboId);
        event.SetInt(other);
        testing::Send(combo, event);
        EXPECT_NE(session_.Settings().model.chessFontType, type);
        EXPECT_NE(BoardPixels(), before) << "the pieces are drawn in the other font";
        testing::Click(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(session_.Settings().model.chessFontType, type);
    // After Cancel every board pixel matches the first picture.
    EXPECT_EQ(BoardPixels(), before);
}

TEST_F(FramePreferencesTest, TheForegroundColourWritesTheTextsAndTheLineAroundTheBoard) {
    constexpr Colour kRed = 0x0000FF;
    const PaneLayout& panes = frame_->Panes();
    const int side = 8 * frame_->CellSize();
    // The paper strip above the board that holds the file name and the players: it ends where
    // its right end meets the frame's outer border.
    const auto above = [&](Colour colour) {
        const SMemoryDC& buffer = frame_->Canvas().Buffer();
        const Colour paper = session_.Settings().gridColour;
        // Starting 5 pixels above the board, the scan climbs the board's right column while the
        // pixel is paper, so top stops at the first non-paper pixel above or at 0.
        int top = panes.boardY - 5;
        while (top > 0 && buffer.PixelAt(panes.boardX + side - 1, top - 1) == paper)
            --top;
        // The counted band runs from that top down to 5 pixels above the board, across the board's
        // width.
        return Count(panes.boardX, top, side, panes.boardY - 5 - top, colour);
    };
    const auto lineCorner = [&] {
        // The pixel 4 pixels above and left of the board lies on the line drawn around it.
        return frame_->Canvas().Buffer().PixelAt(panes.boardX - 4, panes.boardY - 4);
    };
    const Colour foreground = session_.Settings().borderColour;
    ASSERT_GT(above(foreground), 0);
    EXPECT_EQ(lineCorner(), foreground);

    ui_.AnswerColours({kRed});
    RunPreferences([&](CMyPropertySheet& sheet) {
        auto* page = PageOf<SDlgColour>(sheet, 0);
        ASSERT_NE(page, nullptr);
        testing::Click(page->FindWindow(kForegroundButtonId));
        testing::Click(sheet.FindWindow(wxID_OK));
    });
    // Pumping lets the repaint after OK finish before the pixels are read.
    Pump();
    EXPECT_EQ(session_.Settings().borderColour, kRed);
    // More than 20 red pixels above the board, and none in the old colour, show the texts redrawn
    // in the new ink.
    EXPECT_GT(above(kRed), 20) << "the file name and the players are written in the new colour";
    EXPECT_EQ(above(foreground), 0);
    EXPECT_EQ(lineCorner(), kRed);
}

TEST_F(FramePreferencesTest, TheMoveListAndCommentsTakeTheFontsPageOnlyWhenAccepted) {
    constexpr Colour kRed = 0x0000FF;
    ASSERT_EQ(InMoveList(kRed), 0);
    const std::vector<Colour> before = MoveListPixels();
    for (const bool accept : {false, true}) {
        // The moves colour button takes the queued red; the comment font answer is queued next,
        // before its button is pressed.
        ui_.AnswerColours({kRed});
        RunPreferences([&](CMyPropertySheet& sheet) {
            auto* page = PageOf<SDlgFont>(sheet, 1);
            ASSERT_NE(page, nullptr);
            testing::Click(page->FindWindow(kMovesColourButtonId));
            SFontDetails comment;
            comment.face = "DejaVu Serif";
            comment.size = 14;
            fonts_.fontAnswers.push_back(comment);
            testing::Click(page->FindWindow(kCommentFontButtonId));
            if (accept)
                testing::Screenshot(sheet, "frame_preferences_fonts_page");
            testing::Click(sheet.FindWindow(accept ? wxID_OK : wxID_CANCEL));
        });
        Pump();
        // The comment window's edit font shows whether the fonts page reached it.
        const wxFont shown = frame_->CommentWindow(1).GetEdit().GetFont();
        if (!accept) {
            // After Cancel the move list is unchanged pixel for pixel.
            EXPECT_EQ(MoveListPixels(), before);
            EXPECT_NE(shown.GetFaceName(), "DejaVu Serif");
        } else {
            EXPECT_EQ(shown.GetFaceName(), "DejaVu Serif");
        }
    }
    // After the accepted pass the Moves role holds red, and the move list shows it.
    EXPECT_EQ(session_.Settings().Role(FontRoleIndex::Moves).colour, kRed);
    EXPECT_GT(InMoveList(kRed), 20);
    testing::Screenshot(*frame_, "main_window_after_moves_colour");
}

TEST_F(FramePreferencesTest, TheBackgroundStyleAndTheBoardTextFontReachTheMainWindow) {
    // The strip left of the board: background only.
    const auto backgroundColours = [&] {
        const SMemoryDC& buffer = frame_->Canvas().Buffer();
        std::set<Colour> colours;
        // Only a strip at most 40 pixels wide, and no wider than half the board's left offset, is
        // read, across the whole canvas height.
        for (int y = 0; y < frame_->Canvas().GetClientSize().y; ++y)
            for (int x = 0; x < std::min(frame_->Panes().boardX / 2, 40); ++x)
                colours.insert(buffer.PixelAt(x, y));
        return colours;
    };
    // Pixels written in the ink of the texts above the board (the file name and the players).
    const auto textInk = [&] {
        const Colour ink = session_.Settings().borderColour;
        const PaneLayout& panes = frame_->Panes();
        // Counts ink from the canvas top down to the board, within the board's width.
        return Count(panes.boardX, 0, 8 * frame_->CellSize(), panes.boardY, ink);
    };
    const auto chooseStyle = [&](int index, std::optional<SFontDetails> textFont) {
        RunPreferences([&](CMyPropertySheet& sheet) {
            auto* page = PageOf<SDlgColour>(sheet, 0);
            ASSERT_NE(page, nullptr);
            // Style radios are two ids apart, so style 2 is kGradedOptionFirstId + 4.
            testing::Choose(page->FindWindow(kGradedOptionFirstId + 2 * index));
            // A text font, when given, is queued before its button is pressed.
            if (textFont) {
                fonts_.fontAnswers.push_back(*textFont);
                testing::Click(page->FindWindow(kTextFontButtonId));
            }
            testing::Click(sheet.FindWindow(wxID_OK));
        });
        Pump();
    };

    chooseStyle(0, std::nullopt);
    EXPECT_EQ(session_.Settings().gradedOption, 0);
    // Style 0 leaves one colour in the strip, the background colour.
    EXPECT_EQ(backgroundColours(), std::set<Colour>{session_.Settings().backgroundColour});
    const int smallText = textInk();
    ASSERT_GT(smallText, 0);

    SFontDetails large;
    large.face = "DejaVu Sans";
    large.size = 28;
    // With style 2 and a 28-point DejaVu Sans, the strip shows more than ten colours and the board
    // texts use more than twice the ink.
    chooseStyle(2, large);
    EXPECT_EQ(session_.Settings().gradedOption, 2);
    EXPECT_GT(backgroundColours().size(), 10u) << "the background is graded";
    EXPECT_GT(textInk(), smallText * 2) << "the texts around the board are written larger";
    testing::Screenshot(*frame_, "main_window_graded_background_large_text");
}

TEST_F(FramePreferencesTest, OtherOptionsTakeNotationAndCapitalLettersAndKeepTheFontSize) {
    const std::vector<Colour> before = MoveListPixels();
    // Cancelled: the font size chosen stays, nothing else changes.
    RunPreferences([&](CMyPropertySheet& sheet) {
        auto* page = PageOf<SDlgOthers>(sheet, 2);
        ASSERT_NE(page, nullptr);
        auto* sizes = dynamic_cast<wxChoice*>(page->FindWindow(kDialogFontSizeId));
        ASSERT_NE(sizes, nullptr);
        // Selects entry 3 and sends the choice event by hand, since SetSelection raises none.
        sizes->SetSelection(3);
        wxCommandEvent event(wxEVT_CHOICE, kDialogFontSizeId);
        event.SetInt(3);
        testing::Send(sizes, event);
        // Control 420 is ticked here as well, and then the sheet is cancelled.
        testing::Tick(page->FindWindow(420), true);
        testing::Click(sheet.FindWindow(wxID_CANCEL));
    });
    // After Cancel the dialog font size reads 11, short notation is still off and the move list is
    // unchanged.
    EXPECT_EQ(session_.Settings().dialogFontSize, 11);
    EXPECT_FALSE(session_.Settings().model.shortNotation);
    EXPECT_EQ(MoveListPixels(), before);

    RunPreferences([&](CMyPropertySheet& sheet) {
        auto* page = PageOf<SDlgOthers>(sheet, 2);
        ASSERT_NE(page, nullptr);
        // Accepting with control 420 ticked turns short notation on, as checked below.
        testing::Tick(page->FindWindow(420), true);
        // Lower-case letters are typed, and both settings hold them in capitals.
        testing::Type(page->FindWindow(kPieceCharactersId), "kdtlsb");
        testing::Type(page->FindWindow(kBackupFilesId), "40");
        testing::Screenshot(sheet, "frame_preferences_other_options");
        testing::Click(sheet.FindWindow(wxID_OK));
    });
    Pump();
    const AppSettings& user = session_.Settings();
    EXPECT_TRUE(user.model.shortNotation);
    // The change reaches both the session's settings and the model's own settings.
    EXPECT_TRUE(model_.settings.shortNotation);
    EXPECT_EQ(user.model.pieceInitials, "KDTLSB");
    EXPECT_EQ(model_.settings.pieceInitials, "KDTLSB");
    EXPECT_EQ(user.backupFiles, 40);
    // The font size still reads 11 after accepting, though this run did not touch it.
    EXPECT_EQ(user.dialogFontSize, 11);
    EXPECT_NE(MoveListPixels(), before) << "the moves are written in short notation";
    testing::Screenshot(*frame_, "main_window_after_short_notation");
}

} // namespace
} // namespace varnoth
