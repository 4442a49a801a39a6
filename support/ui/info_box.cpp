// support/ui/info_box.cpp: the information box: its document assembled from the text store,
// shown as styled text, laid out with a margin, placed where it was left if that is on a screen.
#include "support/ui/info_box.h"

#include "support/info_box_text.h"
#include "support/ui/display_areas.h"
#include "support/ui/first_show_placement.h"
#include "support/ui/frame_position.h"
#include "support/ui/least_size_around.h"
#include "support/ui/window_rect.h"
#include "support/ui/wx_ui_services.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

constexpr int kTextId = 9310;

/// The height of the dialog base unit in pixels: what eight vertical dialog units measure.
int DialogUnitHeight(wxWindow* window) {
    return window->ConvertDialogToPixels(wxSize(0, 8)).y;
}

} // namespace

SDynAbout3::SDynAbout3(wxWindow* parent, const std::string& version, const std::string& buildDate,
                       const std::string& buildTime, const std::string& body, int topic, int title,
                       int header, int trailer, BoxPlacements placements,
                       const std::string& placementKey, int dialogFontSize)
    : wxDialog(parent, wxID_ANY, " " + ScreenText(InfoText(title)), wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      placements_(std::move(placements)), placementKey_(placementKey) {
    SetFont(wxFont(wxFontInfo(dialogFontSize)));
    const int unitHeight = DialogUnitHeight(this);
    margin_ = unitHeight + 2;
    const auto sizeWords = ScaledSizeWords(unitHeight);
    const std::string document =
        ScaleHeader(InfoText(header), sizeWords) +
        ExpandTopic(InfoText(topic), version, buildDate, buildTime, body, sizeWords) +
        std::string(InfoText(trailer));

    text_ = new wxTextCtrl(this, kTextId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxBORDER_SIMPLE);
    text_->SetBackgroundColour(*wxWHITE);
    for (const TextRun& run : ReadRichTextRuns(document)) {
        wxFont font(wxFontInfo(std::max(run.halfPoints / 2, 1))
                        .Bold(run.bold)
                        .Italic(run.italic)
                        .Underlined(run.underline));
        text_->SetDefaultStyle(wxTextAttr(*wxBLACK, *wxWHITE, font));
        text_->AppendText(ScreenText(run.text));
    }
    text_->SetInsertionPoint(0);
    close_ = new wxButton(this, wxID_OK, "Close", wxDefaultPosition,
                          ConvertDialogToPixels(wxSize(50, 14)));
    // The smallest box holds Close whole below the text.
    SetLeastSizeAround(*this, *text_, margin_, {close_->GetSize()});

    SetSize(ConvertDialogToPixels(wxSize(299, 183)));
    Centre();
    if (placements_.load) {
        if (const auto rect = placements_.load(placementKey_)) {
            const Rect32 saved{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
            // Only where it is seen on a screen, and of a usable size, and no larger than the
            // display it is on.
            if (IsPlausibleWindowRect(saved) && saved.right - saved.left > 50 &&
                saved.bottom - saved.top > 50 &&
                wxDisplay::GetFromPoint(wxPoint(saved.left + 20, saved.top + 10)) != wxNOT_FOUND) {
                const Rect32 shown = KeepOnDisplays(saved, DisplayAreas());
                SetWindowRect(*this, shown.left, shown.top, shown.right - shown.left,
                              shown.bottom - shown.top);
            }
        }
    }
    // At its place or at a place and size of its own, the window opens at its outer size whatever
    // frame the window manager puts around it, and keeps where the user leaves it.
    KeepPlacementWhenShown(*this);
    Bind(wxEVT_SIZE, &SDynAbout3::OnSize, this);
    Bind(wxEVT_CHAR_HOOK, &SDynAbout3::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &SDynAbout3::OnClose, this);
    ArrangeControls();
}

wxString SDynAbout3::ShownText() const {
    return text_->GetValue();
}

void SDynAbout3::ArrangeControls() {
    const wxSize client = GetClientSize();
    const wxSize button = close_->GetSize();
    close_->SetPosition(wxPoint(client.x - margin_ - button.x, client.y - margin_ - button.y));
    text_->SetSize(margin_, margin_, std::max(client.x - 2 * margin_, 1),
                   std::max(client.y - 3 * margin_ - button.y, 1));
}

void SDynAbout3::OnSize(wxSizeEvent& event) {
    ArrangeControls();
    event.Skip();
}

void SDynAbout3::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_F1) {
        Close();
        return;
    }
    event.Skip();
}

void SDynAbout3::OnClose(wxCloseEvent& event) {
    SavePlacement();
    event.Skip();
}

void SDynAbout3::SavePlacement() {
    if (!placements_.save || !InNormalState(*this)) {
        return;
    }
    const wxRect rect = GetRect();
    placements_.save(placementKey_,
                     {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1});
}

void SDynAbout3::EndModal(int code) {
    SavePlacement();
    wxDialog::EndModal(code);
}

} // namespace varnoth
