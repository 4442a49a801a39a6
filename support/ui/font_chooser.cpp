// support/ui/font_chooser.cpp: the font chooser's lists of faces and sizes, the style boxes, the
// sample that follows every change, and the layout that sizes the window around them.
#include "support/ui/font_chooser.h"

#include "support/chooser_layouts.h"
#include "support/dialog_controls.h"
#include "support/font_names.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/font_attributes.h"
#include "support/ui/wx_ui_services.h"

#include <algorithm>
#include <cstdlib>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace varnoth {

namespace {

// Every control is a visible child that Tab reaches. The two lists are also simple, sorted combo
// boxes with a scroll bar, and each starts a new group.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
constexpr std::uint32_t kList = kChild | CBS_SIMPLE | CBS_SORT | WS_VSCROLL | WS_GROUP;

// DialogRect keeps edges, while wxRect wants an origin and a size, so Width() and Height() supply
// the size.
wxRect ToRect(const DialogRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

ControlSize SizeOf(wxWindow* window) {
    const wxSize size = window->GetSize();
    return {size.x, size.y};
}

} // namespace

// The dialog font is set from fontSize and the template's face before any control is added, so
// dialog units are measured in it.
SDynFontCombo::SDynFontCombo(const SFontDetails& font, wxWindow* parent, bool hideStyles,
                             int fontSize, UiServices* messages)
    : CDynDialogEx(parent, messages), font_(font), hideStyles_(hideStyles) {
    SetDialogFont(fontSize, Template().fontFace);
    SetWindowTitle(" Font");
}

wxComboBox* SDynFontCombo::Faces() const {
    return dynamic_cast<wxComboBox*>(Control(kFontFacesId));
}
wxComboBox* SDynFontCombo::Sizes() const {
    return dynamic_cast<wxComboBox*>(Control(kFontSizesId));
}
wxStaticText* SDynFontCombo::Sample() const {
    return dynamic_cast<wxStaticText*>(Control(kFontSampleId));
}

// The style flags are reloaded from font_ on every run, so the check boxes bound to them start
// from the font's current styles.
int SDynFontCombo::DoModal() {
    italic_ = font_.italic != 0;
    bold_ = font_.bold != 0;
    underline_ = font_.underline != 0;
    // Controls go into the template once per object; a second DoModal reuses them instead of
    // adding duplicates. Every rect starts at 0,0, and LayOut places them.
    if (!built_) {
        built_ = true;
        AddTemplateControl("STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, 0,
                           DialogRect{0, 0, 156, 32}, {}, kFontSampleId);
        AddTemplateControl("COMBOBOX", "", kList, 0, DialogRect{0, 0, 156, 64}, {}, kFontFacesId);
        AddTemplateControl("COMBOBOX", "", kList, 0, DialogRect{0, 0, 36, 64}, {}, kFontSizesId);
        // Each caption is paired with the int its box reflects. Ids step by 10 from kFontItalicId
        // (9230, 9240, 9250), matching kFontBoldId and kFontUnderlineId.
        const std::pair<const char*, int*> boxes[] = {
            {"Italic", &italic_}, {"Bold", &bold_}, {"Underline", &underline_}};
        int id = kFontItalicId;
        for (const auto& [caption, flag] : boxes) {
            AddTemplateControl("BUTTON", caption, kChild | BS_AUTOCHECKBOX | WS_GROUP, 0,
                               DialogRect{0, 0, 60, 10}, flag, static_cast<std::uint32_t>(id));
            id += 10;
        }
        AddTemplateControl("BUTTON", "Accept", kChild | BS_DEFPUSHBUTTON, 0,
                           DialogRect{0, 0, 50, 14}, {}, IDOK);
        AddTemplateControl("BUTTON", "Cancel", kChild, 0, DialogRect{0, 0, 50, 14}, {}, IDCANCEL);
    }
    return CDynDialogEx::DoModal();
}

bool SDynFontCombo::OnInitDialog() {
    CDynDialogEx::OnInitDialog();
    wxComboBox* faces = Faces();
    wxComboBox* sizes = Sizes();
    // Without all three controls the dialog still opens, but the lists stay empty.
    if (faces == nullptr || sizes == nullptr || Sample() == nullptr) {
        return true;
    }
    faces->Clear();
    std::vector<std::string> names;
    const SFontNameList installed;
    for (const std::string& name : installed.Names()) {
        faces->Append(wxString::FromUTF8(name));
    }
    // The list sorts itself: the selection is looked up in what it shows.
    for (unsigned i = 0; i < faces->GetCount(); ++i) {
        names.push_back(faces->GetString(i).utf8_string());
    }
    // The row is looked up among the strings the sorted list holds, not in the order Names() gave
    // them.
    faces->SetSelection(LastRowEqual(names, font_.face));
    sizes->Clear();
    for (const std::string& size : FontSizeTexts()) {
        sizes->Append(size);
    }
    // The size is matched as text, so a size of 12 selects the row reading "12".
    sizes->SetSelection(LastRowEqual(FontSizeTexts(), std::to_string(font_.size)));
    // With hideStyles_ the boxes are both disabled and hidden, and UpdateSample then leaves the
    // styles as font_ had them.
    for (const int id : {kFontItalicId, kFontBoldId, kFontUnderlineId}) {
        if (wxWindow* box = Control(static_cast<std::uint32_t>(id))) {
            box->Enable(!hideStyles_);
            box->Show(!hideStyles_);
        }
    }
    // The toolkit's combo boxes drop their lists down rather than show them below the entry:
    // each takes one line's height, and the size box at least the width its entry and button
    // need, so that the chosen size can be read.
    for (wxComboBox* list : {faces, sizes}) {
        // The size box is made at least as wide as its entry and button need for the two-digit
        // text "72".
        const wxSize best = list->GetSizeFromTextSize(list->GetTextExtent("72").x);
        const int width = list == sizes ? std::max(list->GetSize().x, best.x) : list->GetSize().x;
        // The size given at creation is also the control's least size: lower it first.
        list->SetMinSize(wxSize(width, best.y));
        list->SetSize(width, best.y);
    }
    // OnInitDialog can run once per DoModal; binding once keeps each change from updating the
    // sample twice.
    if (!bound_) {
        bound_ = true;
        for (wxComboBox* list : {faces, sizes}) {
            list->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { UpdateSample(); });
        }
        for (const int id : {kFontItalicId, kFontBoldId, kFontUnderlineId}) {
            Control(static_cast<std::uint32_t>(id))->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
                UpdateSample();
            });
        }
    }
    LayOut();
    UpdateSample();
    return true;
}

// Reads the chosen values back into font_, rebuilds the sample font, then lays the window out
// again.
void SDynFontCombo::UpdateSample() {
    wxComboBox* faces = Faces();
    wxComboBox* sizes = Sizes();
    if (faces == nullptr || sizes == nullptr) {
        return;
    }
    // With no row selected, the previous face or size is kept.
    if (faces->GetSelection() != wxNOT_FOUND) {
        font_.face = faces->GetStringSelection().utf8_string();
    }
    if (sizes->GetSelection() != wxNOT_FOUND) {
        // atoi reads "10" as 10; text that is not a number gives 0.
        font_.size =
            static_cast<std::int16_t>(std::atoi(sizes->GetStringSelection().utf8_string().c_str()));
    }
    if (!hideStyles_) {
        const auto checked = [this](int id) {
            auto* box = dynamic_cast<wxCheckBox*>(Control(static_cast<std::uint32_t>(id)));
            return box != nullptr && box->GetValue() ? 1 : 0;
        };
        font_.italic = italic_ = checked(kFontItalicId);
        font_.bold = bold_ = checked(kFontBoldId);
        font_.underline = underline_ = checked(kFontUnderlineId);
    }
    LOGFONT logFont;
    font_.ToLogFont(false, logFont);
    // MakeFont gives an invalid font when none can be made; the sample then keeps its previous
    // font, but its label still shows the new face name.
    sampleFont_ = SFont_Attributes::MakeFont(logFont);
    if (wxStaticText* sample = Sample()) {
        if (sampleFont_.IsOk()) {
            sample->SetFont(sampleFont_);
        }
        sample->SetLabel(wxString::FromUTF8(font_.face));
        LayOut();
    }
}

void SDynFontCombo::LayOut() {
    wxWindow* cancel = Control(IDCANCEL);
    wxWindow* accept = Control(IDOK);
    wxWindow* italic = Control(kFontItalicId);
    if (cancel == nullptr || accept == nullptr || italic == nullptr || Faces() == nullptr ||
        Sizes() == nullptr || Sample() == nullptr) {
        return;
    }
    const DialogBaseUnits units = BaseUnits();
    // The sample keeps its template size (156 x 32 dialog units); the others their own.
    const DialogRect sampleUnits = MapDialogRect(DialogRect{0, 0, 156, 32}, units);
    const FontComboLayout layout = LayOutFontCombo(
        SizeOf(Faces()), SizeOf(Sizes()), ControlSize{sampleUnits.Width(), sampleUnits.Height()},
        SizeOf(italic), SizeOf(cancel), DialogLayoutMargin());
    Faces()->SetSize(ToRect(layout.faces));
    Sizes()->SetSize(ToRect(layout.sizes));
    Sample()->SetSize(ToRect(layout.sample));
    italic->SetSize(ToRect(layout.italic));
    Control(kFontBoldId)->SetSize(ToRect(layout.bold));
    Control(kFontUnderlineId)->SetSize(ToRect(layout.underline));
    accept->SetSize(ToRect(layout.accept));
    cancel->SetSize(ToRect(layout.cancel));
    // The window grows or shrinks around the controls; its left and top edges move by half of
    // that, right and down when it grows.
    const wxSize client = GetClientSize();
    // For example, a layout of 400 x 300 against a client area of 380 x 290 gives dx 20 and dy 10,
    // so the window moves 10 right and 5 down. Integer division truncates, so a dx of -3 moves it
    // 1 left.
    const int dx = layout.clientWidth - client.x, dy = layout.clientHeight - client.y;
    if (dx != 0 || dy != 0) {
        const wxPoint at = GetPosition();
        SetClientSize(layout.clientWidth, layout.clientHeight);
        Move(at.x + dx / 2, at.y + dy / 2);
    }
}

// The current selections are taken into font_ here, so Font() holds them even when no change event
// came before Accept.
void SDynFontCombo::OnOK() {
    UpdateSample();
    CDynDialogEx::OnOK();
}

} // namespace varnoth
