// tests/app/ui/frame_pictures_test.cpp: the board picture commands of the main window on a real
// display (the GIF file through the file prompt, the bitmap through its options dialog, driven
// and ended from code, the rich-text diagram), the options dialog's rows, and the board settings
// taken at run time.
#include "app/core/app_session.h"
#include "app/core/bitmap_options.h"
#include "app/core/board_picture.h"
#include "app/ui/bitmap_options_dialog.h"
#include "app/ui/board_canvas.h"
#include "app/ui/frame_win.h"
#include "game/model_context.h"
#include "support/clipboard_recorder.h"
#include "support/file_prompt_recorder.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/event_pump.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

namespace fs = std::filesystem;

// The event is processed at once through the window's handler, with the window as its object, as
// the control itself would do; on a null window the assertion returns before the event is touched.
void Send(wxWindow* window, wxEvent& event) {
    ASSERT_NE(window, nullptr);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* button) {
    // A null button gives id 0, so the null check in Send fails the test instead of the call
    // crashing on GetId.
    wxCommandEvent click(wxEVT_BUTTON, button ? button->GetId() : 0);
    Send(button, click);
}

/// Chooses a radio button as a click does.
void Choose(wxWindow* window) {
    auto* radio = dynamic_cast<wxRadioButton*>(window);
    ASSERT_NE(radio, nullptr);
    // The value is set before the event so a handler reading the button sees it chosen; SetInt(1)
    // marks the event as checked.
    radio->SetValue(true);
    wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
    chosen.SetInt(1);
    Send(radio, chosen);
}

/// The options dialog that is up, found among the top-level windows.
SDlgBMPClipboard* OpenOptions() {
    for (wxWindow* window : wxTopLevelWindows) {
        // Only a modal dialog counts, so a dialog that is hidden or closing is not picked.
        if (auto* dialog = dynamic_cast<SDlgBMPClipboard*>(window); dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

/// Runs start() (which opens the options dialog); act(dialog) runs while the dialog is up, and
/// a dialog still open afterwards is ended so that no test waits on it.
void WithOptions(const std::function<void()>& start,
                 const std::function<void(SDlgBMPClipboard&)>& act) {
    bool seen = false;
    // start() stays inside the dialog's modal loop until the dialog ends, and the queued callback
    // runs from that loop; checking seen afterwards shows the dialog was found at all.
    wxTheApp->CallAfter([&] {
        SDlgBMPClipboard* dialog = OpenOptions();
        ASSERT_NE(dialog, nullptr);
        seen = true;
        act(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_ABORT);
    });
    start();
    EXPECT_TRUE(seen);
}

class FramePictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings and temporary files go into the scratch folder, and the chess fonts come from
        // the build's folder.
        ProgramFolders folders;
        folders.settingsFile = scratch_ / "varnoth.ini";
        folders.tempFolder = scratch_ / "Temp";
        folders.fontsFolder = VARNOTH_CHESS_FONTS;
        // The callback answers true for any path it is given.
        session_.Start(folders, [](const fs::path&) { return true; });
        // Both arrow settings start off, so the options dialog offers no arrows box until a test
        // turns one on.
        session_.Settings().arrowLast = false;
        session_.Settings().arrowNext = false;
        // The last member is an empty callable. The prompt and the clipboard are recorders, so
        // tests can read back what the frame asked and copied.
        FrameServices services{session_, ui_, model_, [] {}};
        services.filePrompt = &prompt_;
        services.clipboard = &clipboard_;
        // The frame is given no files to open.
        frame_ = new FrameWin(std::move(services), {});
        frame_->Show();
        frame_->SetClientSize(900, 650);
        Pump();
        // The tests read the cell size and the panes, so SetUp waits for at least one layout pass.
        ASSERT_TRUE(PumpUntil([&] { return frame_->LayoutRuns() > 0; }));
    }
    void TearDown() override {
        // The modified flag is cleared before the forced close, and the pump lets the close and
        // the destruction finish before the members go.
        frame_->SetModified(false);
        frame_->Close(true);
        Pump();
    }

    // Members are built in declaration order: ui_ comes before session_ and model_, which take it,
    // and scratch_ is destroyed last, after every other member.
    testing::ScratchFolder scratch_;
    UiServicesRecorder ui_;
    AppSession session_{ui_};
    ModelContext model_{ui_};
    FilePromptRecorder prompt_;
    ClipboardRecorder clipboard_;
    FrameWin* frame_ = nullptr;
};

TEST_F(FramePictureTest, GifFileThroughThePrompt) {
    // Cancelled: no file, no message.
    prompt_.Answer(std::nullopt);
    // The command reports itself handled even when it is cancelled.
    EXPECT_TRUE(frame_->Dispatch(1694));
    EXPECT_TRUE(ui_.boxes.empty());

    // The answer has no extension; the command adds ".gif", as the file checked below shows.
    prompt_.Answer((scratch_ / "board").string());
    EXPECT_TRUE(frame_->Dispatch(1694));
    ASSERT_EQ(prompt_.requests.size(), 2u);
    EXPECT_EQ(prompt_.requests[1].title, "Export Image as a GIF File");
    const fs::path file = scratch_ / "board.gif";
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "'" + file.string() + "'\n\nFile created");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_GT(fs::file_size(file), 100u);

    // "Do ClassicFileOpen" gives the untitled prompt.
    session_.Settings().classicFileOpen = true;
    prompt_.Answer(std::nullopt);
    frame_->Dispatch(1694);
    ASSERT_EQ(prompt_.requests.size(), 3u);
    EXPECT_EQ(prompt_.requests[2].title, "");
}

TEST_F(FramePictureTest, BitmapOptionsDialogStartsAtTheBoardAndChoosesThePicture) {
    // The options dialog's edit starts at the frame's current cell size.
    const int s = frame_->CellSize();
    WithOptions([&] { frame_->Dispatch(1690); },
                [&](SDlgBMPClipboard& dialog) {
                    EXPECT_EQ(dialog.GetTitle(), " Copying BMP Image to Clipboard");
                    auto* board = dynamic_cast<wxRadioButton*>(dialog.Control(2148));
                    auto* colours = dynamic_cast<wxRadioButton*>(dialog.Control(2144));
                    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.Control(2152));
                    ASSERT_TRUE(board && colours && edit);
                    // Both radios start chosen, and the edit is off while control 2148 is chosen.
                    EXPECT_TRUE(board->GetValue());
                    EXPECT_TRUE(colours->GetValue());
                    EXPECT_EQ(edit->GetValue(), std::to_string(s));
                    EXPECT_FALSE(edit->IsEnabled());
                    // No arrow settings and no arrows at the node: none offered.
                    EXPECT_EQ(dialog.Control(2158), nullptr);

                    // The edit follows the size radios at once.
                    Choose(dialog.Control(2150));
                    EXPECT_TRUE(edit->IsEnabled());
                    Choose(dialog.Control(2148));
                    EXPECT_FALSE(edit->IsEnabled());
                    Choose(dialog.Control(2150));
                    // ChangeValue sets the text without raising an event; the typed 30 still sets
                    // the picture's width once OK is pressed.
                    edit->ChangeValue("30");
                    Choose(dialog.Control(2142));
                    Click(dialog.Control(IDOK));
                });
    ASSERT_EQ(clipboard_.kind, ClipboardRecorder::Kind::Bitmap);
    // The picture's width follows the typed 30, not the frame's cell size, through the same grid
    // picture geometry.
    EXPECT_EQ(clipboard_.width, GridPictureGeometryOf(30).side);
    // Black and white: white paper inside the frame.
    EXPECT_EQ(clipboard_.pixels[(3 * static_cast<std::size_t>(clipboard_.width) + 3) * 3], 255);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "Bitmap has been copied to the Windows Clipboard");
    EXPECT_EQ(ui_.boxes[0].caption, "CreateGridImage()");

    // Cancelled: nothing more.
    ClipboardRecorder before = clipboard_;
    WithOptions([&] { frame_->Dispatch(1690); },
                [](SDlgBMPClipboard& dialog) { Click(dialog.Control(IDCANCEL)); });
    EXPECT_EQ(clipboard_.width, before.width);
    EXPECT_EQ(ui_.boxes.size(), 1u);
}

TEST_F(FramePictureTest, IncludeArrowsIsOfferedBelowTheGroupsOnlyWithArrows) {
    // The height without arrows is kept to compare with the taller dialog below.
    int shortHeight = 0;
    WithOptions([&] { frame_->Dispatch(1690); },
                [&](SDlgBMPClipboard& dialog) {
                    shortHeight = dialog.GetClientSize().y;
                    Click(dialog.Control(IDCANCEL));
                });
    // Turning on one arrow setting is enough for the box to be offered, and it starts ticked.
    session_.Settings().arrowNext = true;
    WithOptions([&] { frame_->Dispatch(1690); },
                [&](SDlgBMPClipboard& dialog) {
                    auto* arrows = dynamic_cast<wxCheckBox*>(dialog.Control(2158));
                    ASSERT_NE(arrows, nullptr);
                    EXPECT_TRUE(arrows->GetValue());
                    EXPECT_EQ(arrows->GetLabel(), "Include Arrows");
                    // The box sits below control 2142 and above OK, so the dialog grows to hold
                    // it.
                    EXPECT_GT(arrows->GetPosition().y, dialog.Control(2142)->GetRect().GetBottom());
                    EXPECT_GT(dialog.Control(IDOK)->GetPosition().y, arrows->GetRect().GetBottom());
                    EXPECT_GT(dialog.GetClientSize().y, shortHeight);
                    Click(dialog.Control(IDOK));
                });
    // Accepting with arrows included still copies a bitmap.
    EXPECT_EQ(clipboard_.kind, ClipboardRecorder::Kind::Bitmap);
}

TEST_F(FramePictureTest, RichTextDiagramInTheChosenFontAndPrintSize) {
    // RTF font sizes are in half-points, so a square size of 20 gives \fs40.
    session_.Settings().model.printOptions.boardSquareSize = 20;
    EXPECT_TRUE(frame_->Dispatch(1704));
    ASSERT_EQ(clipboard_.kind, ClipboardRecorder::Kind::RichText);
    EXPECT_NE(clipboard_.rtf.find("\\fcharset0 Chess Merida;"), std::string::npos);
    EXPECT_NE(clipboard_.rtf.find("\\fs40 "), std::string::npos);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text,
              "Diagram ( in MS Word format ) has been copied to the Windows Clipboard.");

    // The font change is applied to the frame before the second diagram, which then names Chess
    // Alpha.
    session_.Settings().model.chessFontType = 0;
    frame_->ApplyBoardSettings();
    EXPECT_TRUE(frame_->Dispatch(1704));
    EXPECT_NE(clipboard_.rtf.find("Chess Alpha;"), std::string::npos);
}

TEST_F(FramePictureTest, ChessFontAndColoursTakenAtRunTime) {
    const int s = frame_->CellSize();
    // Cells lie side by side in one row of the strip, each s pixels square, so a cell starts at
    // column index × s.
    const auto cell = [&](int index) {
        std::vector<Colour> pixels;
        const SMemoryDC& strip = frame_->Strip().image();
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x)
                pixels.push_back(strip.PixelAt(index * s + x, y));
        return pixels;
    };
    // Fonts 0 and 3 differ in their knights: the black knight on a light square is cell 4.
    const std::vector<Colour> merida = cell(4);
    AppSettings& user = session_.Settings();
    user.model.chessFontType = 0;
    // ApplyBoardSettings makes the strip and the board follow these settings; the test then reads
    // both without pumping.
    user.gridColour = MakeColour(0xF0, 0xE0, 0xA0);
    user.borderColour = MakeColour(0x20, 0x40, 0x10);
    frame_->ApplyBoardSettings();

    EXPECT_NE(cell(4), merida);
    const SMemoryDC& strip = frame_->Strip().image();
    // Pixel (1, 1) lies in cell 0 and shows the new grid colour.
    EXPECT_EQ(strip.PixelAt(1, 1), user.gridColour);
    EXPECT_EQ(strip.PixelAt(26 * s + 1, 1), user.borderColour);
    // The board on screen follows at once: a8's corner in the new paper, its rook in the new
    // ink.
    const PaneLayout& layout = frame_->Panes();
    const SMemoryDC& buffer = frame_->Canvas().Buffer();
    EXPECT_EQ(buffer.PixelAt(layout.boardX + 1, layout.boardY + 1), user.gridColour);
    int ink = 0;
    // Counts border-coloured pixels over a8's cell; more than one twentieth of the cell, 80 pixels
    // for s = 40, shows the rook drawn in the new ink.
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            ink += buffer.PixelAt(layout.boardX + x, layout.boardY + y) == user.borderColour;
    EXPECT_GT(ink, s * s / 20);
}

} // namespace
} // namespace varnoth
