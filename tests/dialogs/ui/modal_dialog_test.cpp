// tests/dialogs/ui/modal_dialog_test.cpp: the modal dialog base (its font from the stored size,
// its message boxes), the preferences sheet in the dialog font, and the colour samples and
// chooser data.
#include "dialog_test_support.h"
#include "dialogs/core/swatch.h"
#include "dialogs/ui/colour_dialog.h"
#include "dialogs/ui/modal_dialog.h"
#include "dialogs/ui/property_sheet.h"
#include "support/dialog_controls.h"
#include "support/ui_services_recorder.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;

/// A dialog with one edit, reporting on Accept when the edit is empty.
class OneFieldDialog : public ModalDialog {
  public:
    // The size goes to ModalDialog as given; the first test expects the base to hold it to the
    // range 7 to 12.
    OneFieldDialog(int fontSize, UiServices* messages)
        : ModalDialog(nullptr, " One Field", fontSize, messages) {}
    // Bound to the edit with id 100 through AddControl's data pointer and filled only when
    // TransferDataFromWindow runs.
    std::string text;

  protected:
    // The ids 100 and IDOK given here are the ones the tests look up with Control().
    void BuildControls() override {
        AddControl(kCtlEdit, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, DialogRect{7, 7, 100, 21},
                   &text, 100);
        AddControl(kCtlButton, "Accept", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 0,
                   DialogRect{7, 28, 50, 42}, {}, IDOK);
    }
    // Empty text is refused through the UiServices passed at construction, and the early return
    // keeps the dialog modal. Only a non-empty field reaches ModalDialog::OnOK, which the test
    // expects to end the dialog with IDOK.
    void OnOK() override {
        TransferDataFromWindow();
        if (text.empty()) {
            ReportFieldError({100, "Type something."}, "OneFieldDialog::OnOK()");
            return;
        }
        ModalDialog::OnOK();
    }
};

TEST(ModalDialog, StoredSizesAreHeldToSevenToTwelveAndBoxesGoToTheMessages) {
    // One case above the range (20 shown as 12), one below it (3 shown as 7) and one inside it (10
    // kept).
    for (const auto& [stored, shown] : {std::pair{20, 12}, {3, 7}, {10, 10}}) {
        UiServicesRecorder messages;
        OneFieldDialog dialog(stored, &messages);
        // RunModal runs the lambda while the dialog is up and returns the code the dialog ended
        // with.
        const int code = RunModal<OneFieldDialog>(dialog, [&](OneFieldDialog& open) {
            EXPECT_EQ(open.GetFont().GetPointSize(), shown);
            EXPECT_EQ(open.Control(100)->GetFont().GetPointSize(), shown);
            Click(open.Control(IDOK));
            // The empty field was refused with a box that names the operation; still open.
            EXPECT_TRUE(open.IsModal());
            // Exactly one box is expected, so the refusal must not be reported twice.
            ASSERT_EQ(messages.boxes.size(), 1u);
            EXPECT_EQ(messages.boxes[0].caption, "OneFieldDialog::OnOK()");
            EXPECT_EQ(messages.boxes[0].text, "Type something.");
            // With text in the edit, the second click passes the check, and TransferDataFromWindow
            // copies "typed" into text.
            dynamic_cast<wxTextCtrl*>(open.Control(100))->SetValue("typed");
            Click(open.Control(IDOK));
        });
        EXPECT_EQ(code, IDOK);
        EXPECT_EQ(dialog.text, "typed");
    }
}

TEST(ModalDialog, ThePreferencesSheetShowsEveryPageInTheDialogFont) {
    // Both ends of the allowed range, so a size is checked at each limit.
    for (const int size : {7, 12}) {
        CMyPropertySheet sheet(nullptr, size);
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        wxCheckBox* boxes[2] = {};
        for (int i = 0; i < 2; ++i) {
            // The pages are built before the sheet is shown, with no font of their own, so the
            // checks below show that the sheet passes its size down to them.
            auto* page = new wxPanel(book);
            new wxStaticText(page, wxID_ANY, "A label of the page", wxPoint(10, 10));
            boxes[i] = new wxCheckBox(page, wxID_ANY, "A choice", wxPoint(10, 40));
            sheet.AddSheetPage(page, i == 0 ? "Colours" : "Fonts");
        }
        // DoModal blocks, so the checks are queued to run inside its loop. They end by sending OK,
        // which lets DoModal return IDOK.
        wxTheApp->CallAfter([&] {
            auto* open = testing::OpenDialog<CMyPropertySheet>();
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->GetTitle(), "Varnoth Preferences");
            EXPECT_EQ(open->GetBookCtrl()->GetFont().GetPointSize(), size);
            for (wxCheckBox* box : boxes) {
                EXPECT_EQ(box->GetFont().GetPointSize(), size);
                EXPECT_EQ(box->GetParent()->GetFont().GetPointSize(), size);
            }
            testing::Screenshot(*open, "preferences_sheet_" + std::to_string(size));
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            testing::Send(open->FindWindow(wxID_OK), ok);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
}

TEST(ModalDialog, ColourSamplesPaintTheirShapes) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "samples");
    SwatchValues values;
    values.colour = MakeColour(200, 10, 10);
    values.darkSquare = MakeColour(0, 0, 200);
    values.sideToMove = 2;
    const auto give = [&values] { return values; };
    // Uses a plain sample with no click callback; only its drawing is checked.
    SColourStatic plain(frame, 3260, wxRect(0, 0, 60, 30), give);
    // This sample gets a toggle callback, so the left press below turns side 2 into 1 through
    // ToggledSide.
    SColourStatic side(frame, kSideToMoveSwatchId, wxRect(0, 40, 60, 30), give,
                       [&values] { values.sideToMove = ToggledSide(values.sideToMove); });
    const auto paint = [](SColourStatic& sample) {
        // Each sample is drawn onto a green bitmap, so a pixel the sample leaves alone stays
        // green. That is how the 5-pixel inset on the left and the 15-pixel margin on the right
        // are told apart from the frame and the fill.
        wxBitmap bitmap(60, 30, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxGREEN_BRUSH);
        dc.Clear();
        sample.Draw(dc);
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    const auto colourAt = [](const wxImage& image, int x, int y) {
        return MakeColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    const wxImage plainImage = paint(plain);
    EXPECT_EQ(colourAt(plainImage, 4, 15), MakeColour(0, 255, 0));  // left of the inset
    EXPECT_EQ(colourAt(plainImage, 5, 15), 0u);                     // the black frame
    EXPECT_EQ(colourAt(plainImage, 20, 15), values.colour);         // the colour inside
    EXPECT_EQ(colourAt(plainImage, 50, 15), MakeColour(0, 255, 0)); // 15 pixels in at the right

    // Side 2: the white square in front, where the squares overlap.
    EXPECT_EQ(colourAt(paint(side), 30, 19), MakeColour(255, 255, 255));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    testing::Send(&side, press);
    EXPECT_EQ(values.sideToMove, 1);
    // After the toggle, the same overlap region shows the dark square, sampled at row 12.
    EXPECT_EQ(colourAt(paint(side), 30, 12), values.darkSquare);
    frame->Destroy();
}

TEST(ModalDialog, TheColourChooserStartsOnTheColourUnderTheCaption) {
    // The red channel runs 0, 10, …, 150 so that each slot differs. CustomColours must hand back
    // all 16 unchanged and in order.
    std::array<Colour, 16> custom{};
    for (std::size_t i = 0; i < custom.size(); ++i) {
        custom[i] = MakeColour(static_cast<std::uint8_t>(i * 10), 0, 0);
    }
    SColourDialog chooser(nullptr, 0x00008C, "Print Variations Colour", custom);
    EXPECT_EQ(chooser.GetTitle(), "Print Variations Colour");
    EXPECT_TRUE(chooser.GetColourData().GetChooseFull());
    // Before anything is picked, Chosen returns the starting colour given to the constructor.
    EXPECT_EQ(chooser.Chosen(), 0x00008Cu);
    EXPECT_EQ(chooser.CustomColours(), custom);
}

} // namespace
} // namespace varnoth
