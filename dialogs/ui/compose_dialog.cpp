// dialogs/ui/compose_dialog.cpp: the composer's window: its controls laid out around the board
// area from the square size and the dialog margin, the board and sample painted, and the mouse,
// keys, buttons and menus handed to the PositionComposer.
#include "dialogs/ui/compose_dialog.h"

#include "dialogs/core/text_import.h"
#include "dialogs/ui/board_composition_dialog.h"
#include "dialogs/ui/text_import_dialog.h"
#include "support/dialog_controls.h"
#include "support/memory_dc.h"
#include "support/ui/image_bitmap.h"
#include "support/ui/wx_ui_services.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

// Ids of the Actions button and the three field labels. Only this file refers to them.
constexpr int kActionsId = 390;
constexpr int kEnPassantLabelId = 382;
constexpr int kHalfMovesLabelId = 383;
constexpr int kFullMovesLabelId = 384;
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// One order for the four castling boxes. It is used to create them, to filter checkbox events and
// to refresh their ticks.
constexpr int kCastlingBoxes[] = {kComposeCastleTopLeft, kComposeCastleTopRight,
                                  kComposeCastleBottomLeft, kComposeCastleBottomRight};

// Modifier states are always copied. Named keys are matched first, and the main-keyboard and
// numeric-pad forms of each give the same ComposerKey.
ComposerKeyPress PressOf(const wxKeyEvent& event) {
    ComposerKeyPress press;
    press.ctrl = event.ControlDown();
    press.shift = event.ShiftDown();
    press.alt = event.AltDown();
    switch (event.GetKeyCode()) {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        press.key = ComposerKey::Delete;
        return press;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        press.key = ComposerKey::Left;
        return press;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        press.key = ComposerKey::Right;
        return press;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        press.key = ComposerKey::Up;
        return press;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        press.key = ComposerKey::Down;
        return press;
    case WXK_F1:
        press.key = ComposerKey::F1;
        return press;
    default:
        break;
    }
    const wxChar c = event.GetUnicodeKey();
    // Only printable ASCII other than space (33 to 126) becomes a Character. For example, 'Q' (81)
    // does, while space (32), control codes and non-ASCII keys keep the default key.
    if (c > ' ' && c < 127) {
        press.key = ComposerKey::Character;
        press.character = static_cast<char>(c);
    }
    return press;
}

// The result is null when the id has no control or the control is not a text edit. TextOf then
// reads an empty string and SetText does nothing.
wxTextCtrl* EditOf(const CDynDialogEx& dialog, int id) {
    return dynamic_cast<wxTextCtrl*>(dialog.Control(static_cast<std::uint32_t>(id)));
}

std::string TextOf(const CDynDialogEx& dialog, int id) {
    const wxTextCtrl* edit = EditOf(dialog, id);
    return edit != nullptr ? edit->GetValue().utf8_string() : std::string();
}

void SetText(const CDynDialogEx& dialog, int id, const std::string& text) {
    if (wxTextCtrl* edit = EditOf(dialog, id)) {
        const wxString value = wxString::FromUTF8(text);
        // The value is rewritten only when it differs, and ChangeValue sends no text event. An
        // unchanged field therefore keeps its caret.
        if (edit->GetValue() != value)
            edit->ChangeValue(value);
    }
}

} // namespace

// ui is a reference member, so &services.ui points to the caller's UiServices and stays valid
// after services is moved into services_.
SDlgCompose::SDlgCompose(wxWindow* parent, PositionComposer& composer, ComposeServices services)
    : ModalDialog(parent, " Compose", services.fontSize, &services.ui), composer_(composer),
      services_(std::move(services)) {}

SDlgCompose::~SDlgCompose() {
    // The analysis ends with the composer. The window may have been closed, and so destroyed,
    // already: the weak reference is empty then.
    if (wxWindow* window = engineWindow_.get())
        window->Close(true);
}

void SDlgCompose::BuildControls() {
    // Placed in OnInitDialog, from the square size.
    const DialogRect button{0, 0, 50, 14};
    // Every button starts from the same placeholder rectangle, and LayOut later gives each its
    // real place.
    AddControl(kCtlButton, "Accept", kChild | BS_DEFPUSHBUTTON, 0, button, {}, IDOK);
    AddControl(kCtlButton, "Cancel", kChild | BS_PUSHBUTTON, 0, button, {}, IDCANCEL);
    AddControl(kCtlButton, "&Colour", kChild | BS_PUSHBUTTON, 0, button, {}, kComposeColourId);
    AddControl(kCtlEdit, "", kChild | WS_BORDER | ES_READONLY, 0, DialogRect{0, 0, 50, 12}, {},
               kComposeSelectionId);
    // The boxes tick themselves when clicked. The checkbox handler then lets the composer decide
    // and rewrites all four from it.
    for (int id : kCastlingBoxes)
        AddControl(kCtlButton, "", kChild | BS_AUTOCHECKBOX, 0, DialogRect{0, 0, 10, 12}, {},
                   static_cast<std::uint32_t>(id));
    AddLabel(std::string(composer_.RowLabel(kComposeTopLabelId)), DialogRect{0, 0, 60, 10},
             kComposeTopLabelId);
    AddLabel(std::string(composer_.RowLabel(kComposeBottomLabelId)), DialogRect{0, 0, 60, 10},
             kComposeBottomLabelId);
    // Each entry pairs a label id, its text and its edit id. LayOut places the three in the same
    // order.
    const struct {
        int label;
        const char* text;
        int edit;
    } fields[] = {{kEnPassantLabelId, "En passant", kComposeEnPassantId},
                  {kHalfMovesLabelId, "Half moves", kComposeHalfMovesId},
                  {kFullMovesLabelId, "Full moves", kComposeFullMovesId}};
    for (const auto& field : fields) {
        AddLabel(field.text, DialogRect{0, 0, 40, 10}, field.label);
        AddControl(kCtlEdit, "", kChild | WS_BORDER, 0, DialogRect{0, 0, 24, 12}, {},
                   static_cast<std::uint32_t>(field.edit));
    }
    AddControl(kCtlButton, "&Actions", kChild | BS_PUSHBUTTON, 0, button, {}, kActionsId);
}

bool SDlgCompose::OnInitDialog() {
    ModalDialog::OnInitDialog();
    SetWindowTitle("Compose");
    // Clamping to 1 keeps a zero base unit out of the square-size product.
    const int unitHeight = std::max(BaseUnits().y, 1);
    // The height of display 0 is used, whichever display the dialog opens on.
    const int screenHeight = wxDisplay(0u).GetGeometry().GetHeight();
    const int fontSize = std::clamp(FontSize(), 7, 12);
    // For example, a 1080-pixel screen at font 8 with unit height 16 gives 1080*8*16/3200 = 43
    // pixels per square, and the area is 43*19/2 = 408. The square is never smaller than 8.
    squareSize_ = std::max(screenHeight * fontSize * unitHeight / 3200, 8);
    const int area = squareSize_ * 19 / 2;
    // The off-screen picture is remade at the area size on each init. drawBoard paints into it,
    // and the board window only copies it.
    image_ = std::make_unique<SMemoryDC>(area, area);

    // The board and sample windows are made once, so a repeated OnInitDialog reuses them and their
    // handlers.
    if (board_ == nullptr) {
        board_ = new wxWindow(this, kComposeBoardId, wxDefaultPosition, wxSize(area, area),
                              wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE);
        board_->SetBackgroundStyle(wxBG_STYLE_PAINT);
        board_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(board_);
            if (image_)
                dc.DrawBitmap(ToWxBitmap(image_->View()), 0, 0);
        });
        board_->Bind(wxEVT_LEFT_DOWN, &SDlgCompose::OnBoardDown, this);
        board_->Bind(wxEVT_RIGHT_DOWN, &SDlgCompose::OnBoardRightDown, this);
        sample_ = new wxWindow(this, kComposeSampleId);
        sample_->SetBackgroundStyle(wxBG_STYLE_PAINT);
        sample_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            // Two offset squares, the side to move in front.
            wxPaintDC dc(sample_);
            const wxSize size = sample_->GetClientSize();
            dc.SetBackground(wxBrush(GetBackgroundColour()));
            dc.Clear();
            // For example, a 100x56 client gives q = 37, d = 6, x = 31 and y = 9. The back square
            // is drawn at (37,3) and the front at (25,15). The front square, painted last, shows
            // the side to move.
            const int q = std::min(size.x, size.y) * 2 / 3, d = q / 6;
            const int x = (size.x - q) / 2, y = (size.y - q) / 2;
            const bool white = composer_.SideToMove() == kWhite;
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(white ? *wxBLACK_BRUSH : *wxWHITE_BRUSH);
            dc.DrawRectangle(x + d, y - d, q, q);
            dc.SetBrush(white ? *wxWHITE_BRUSH : *wxBLACK_BRUSH);
            dc.DrawRectangle(x - d, y + d, q, q);
        });
        sample_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
            composer_.ToggleSide();
            Changed();
        });
    }
    // bound_ keeps dialog-level handlers from being bound twice when the dialog is initialised
    // again.
    if (!bound_) {
        bound_ = true;
        Bind(wxEVT_CHAR_HOOK, &SDlgCompose::OnCharHook, this);
        // Only Colour and Actions are handled here. Other buttons, Accept and Cancel among them,
        // are skipped on to the default handling.
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (event.GetId() == kComposeColourId) {
                composer_.ToggleSide();
                Changed();
                return;
            }
            if (event.GetId() == kActionsId) {
                ShowMenu({std::begin(kComposerActionsMenu), std::end(kComposerActionsMenu)},
                         Control(kActionsId));
                return;
            }
            event.Skip();
        });
        Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            const int id = event.GetId();
            if (std::find(std::begin(kCastlingBoxes), std::end(kCastlingBoxes), id) ==
                std::end(kCastlingBoxes)) {
                event.Skip();
                return;
            }
            // The composer decides the new state. ShowCastlingBoxes then overwrites all four
            // ticks, so a box the composer refuses goes back to its old state.
            composer_.ToggleCastlingBox(id);
            ShowCastlingBoxes();
        });
    }
    // LayOut needs squareSize_ and the controls. Redraw then paints the image and sets the
    // selection text and boxes. Focus goes to the board so that keys act on squares.
    LayOut();
    ColourControls();
    ShowFields();
    Redraw();
    board_->SetFocus();
    return true;
}

void SDlgCompose::LayOut() {
    const int unitHeight = std::max(BaseUnits().y, 1);
    // The margin is always even. For example, unit height 16 gives (352+10)/40 = 9, so m = 18.
    const int m = ((unitHeight * 22 + 10) / 40) * 2;
    const int area = squareSize_ * 19 / 2;
    wxWindow* accept = Control(IDOK);
    if (accept == nullptr)
        return;
    const wxSize button = accept->GetSize();
    const int editHeight = Control(kComposeSelectionId)->GetBestSize().y;
    const int box = Control(kComposeCastleTopLeft)->GetBestSize().x;
    const int rowHeight = std::max(editHeight, Control(kComposeCastleTopLeft)->GetBestSize().y);
    const int sampleHeight = button.y * 2;

    // The column's width: the buttons', or more when the castling rows and fields need it.
    int labels = 0;
    for (int id : {kComposeTopLabelId, kComposeBottomLabelId, kEnPassantLabelId, kHalfMovesLabelId,
                   kFullMovesLabelId})
        labels = std::max(labels, Control(static_cast<std::uint32_t>(id))->GetBestSize().x);
    const int fieldWidth = std::max(button.x / 2, 6 * BaseUnits().x);
    // The column is as wide as the buttons, or wider: two boxes plus a half margin plus the widest
    // label, or the widest label plus a half margin plus a field.
    const int column = std::max({button.x, 2 * box + m / 2 + labels, labels + m / 2 + fieldWidth});

    // Rows of the column, from the top.
    struct Place {
        int id;
        int x, y, width, height;
    };
    std::vector<Place> places;
    int y = m;
    // Places a control at the column's left edge at the current y, then moves y down by its height
    // plus gap.
    const auto row = [&](int id, int width, int height, int gap) {
        places.push_back({id, 0, y, width, height});
        y += height + gap;
    };
    row(IDOK, button.x, button.y, m / 2);
    row(IDCANCEL, button.x, button.y, m);
    row(kComposeSampleId, button.x, sampleHeight, m / 2);
    row(kComposeColourId, button.x, button.y, m / 2);
    row(kComposeSelectionId, button.x, editHeight, 2 * m);
    for (const auto& [left, right, label] :
         {std::tuple{kComposeCastleTopLeft, kComposeCastleTopRight, kComposeTopLabelId},
          std::tuple{kComposeCastleBottomLeft, kComposeCastleBottomRight, kComposeBottomLabelId}}) {
        places.push_back({left, 0, y, box, rowHeight});
        places.push_back({right, box, y, box, rowHeight});
        places.push_back({label, 2 * box + m / 2, y, labels, rowHeight});
        y += rowHeight + m / 2;
    }
    y += m / 2;
    for (const auto& [label, edit] : {std::pair{kEnPassantLabelId, kComposeEnPassantId},
                                      {kHalfMovesLabelId, kComposeHalfMovesId},
                                      {kFullMovesLabelId, kComposeFullMovesId}}) {
        places.push_back({label, 0, y, labels, editHeight});
        places.push_back({edit, labels + m / 2, y, fieldWidth, editHeight});
        y += editHeight + m / 2;
    }
    y += m / 2;
    row(kActionsId, button.x, button.y, 0);

    // Since left = area + 3m, the board's x, (left - m - area) / 2, always equals m. That leaves a
    // 2m gap before the column and 3m after it.
    const int clientWidth = area + column + 6 * m;
    // The client is as tall as the board plus two margins, or the column plus a bottom margin,
    // whichever is taller. The board is centred vertically in it.
    const int clientHeight = std::max(area + 2 * m, y + m);
    SetClientSize(clientWidth, clientHeight);
    const int left = clientWidth - 3 * m - column;
    for (const Place& place : places) {
        wxWindow* window = Control(static_cast<std::uint32_t>(place.id));
        // The sample is no registered control, so its window is put in by hand.
        if (place.id == kComposeSampleId)
            window = sample_;
        if (window != nullptr)
            window->SetSize(left + place.x, place.y, place.width, place.height);
    }
    board_->SetSize((left - m - area) / 2, (clientHeight - area) / 2, area, area);
}

// The board is repainted into the image first, then both windows are refreshed without erasing.
// The selection text and castling ticks are also brought in line with the composer.
void SDlgCompose::Redraw() {
    if (image_ && services_.drawBoard)
        services_.drawBoard(*image_, squareSize_, composer_);
    if (board_ != nullptr)
        board_->Refresh(false);
    if (sample_ != nullptr)
        sample_->Refresh(false);
    SetText(*this, kComposeSelectionId, composer_.SelectionText());
    ShowCastlingBoxes();
}

void SDlgCompose::Changed() {
    Redraw();
}

void SDlgCompose::ShowFields() {
    SetText(*this, kComposeEnPassantId, composer_.enPassantText);
    SetText(*this, kComposeHalfMovesId, composer_.halfMovesText);
    SetText(*this, kComposeFullMovesId, composer_.fullMovesText);
}

// The typed field values reach the composer only through this call. Everything that reads the FEN
// or accepts calls it first.
void SDlgCompose::ReadEdits() {
    composer_.enPassantText = TextOf(*this, kComposeEnPassantId);
    composer_.halfMovesText = TextOf(*this, kComposeHalfMovesId);
    composer_.fullMovesText = TextOf(*this, kComposeFullMovesId);
}

void SDlgCompose::ShowCastlingBoxes() {
    for (int id : kCastlingBoxes)
        if (auto* check = dynamic_cast<wxCheckBox*>(Control(static_cast<std::uint32_t>(id))))
            check->SetValue(composer_.CastlingBox(id) != 0);
}

void SDlgCompose::OnCharHook(wxKeyEvent& event) {
    ComposerKeyPress press = PressOf(event);
    const wxWindow* focus = FindFocus();
    // inFieldEdit tells ComposerKeyActionOf whether the focus is in one of the three field edits.
    press.inFieldEdit = focus != nullptr && (focus == Control(kComposeEnPassantId) ||
                                             focus == Control(kComposeHalfMovesId) ||
                                             focus == Control(kComposeFullMovesId));
    const ComposerKeyAction action = ComposerKeyActionOf(press);
    switch (action.kind) {
    case ComposerKeyAction::Command:
        // Commands return without Changed here, because RunCommand itself redraws after commands
        // that alter the position.
        RunCommand(action.command);
        return;
    case ComposerKeyAction::ClearKey:
        // When ClearBoardKey returns false, the key goes on to the focused control and nothing is
        // redrawn.
        if (!composer_.ClearBoardKey()) {
            event.Skip();
            return;
        }
        break;
    case ComposerKeyAction::Type:
        // A character that is no piece letter is swallowed.
        composer_.Type(press.character);
        break;
    case ComposerKeyAction::Delete:
        composer_.DeleteKey();
        break;
    case ComposerKeyAction::Arrow:
        composer_.Arrow(action.columns, action.rows, press.shift);
        break;
    case ComposerKeyAction::Default:
        event.Skip();
        return;
    }
    Changed();
}

void SDlgCompose::OnBoardDown(wxMouseEvent& event) {
    const wxSize size = board_->GetClientSize();
    // A point outside the squares gives no square, and the click is passed on. Shift is handed to
    // Click with the square.
    const auto square = ComposerSquareAt(event.GetX(), event.GetY(), size.x, size.y, squareSize_);
    if (!square) {
        event.Skip();
        return;
    }
    composer_.Click(*square, event.ShiftDown());
    Changed();
    board_->SetFocus();
}

void SDlgCompose::OnBoardRightDown(wxMouseEvent& event) {
    const wxSize size = board_->GetClientSize();
    if (!ComposerSquareAt(event.GetX(), event.GetY(), size.x, size.y, squareSize_)) {
        event.Skip();
        return;
    }
    // The square menu opens only when exactly one square is selected. A null anchor places it at
    // the default popup position.
    if (composer_.SingleSquareSelected())
        ShowMenu({std::begin(kComposerSquareMenu), std::end(kComposerSquareMenu)}, nullptr);
}

// chooseMenu replaces the popup entirely. An item id of 0 becomes a separator, and only a positive
// choice runs a command.
void SDlgCompose::ShowMenu(const std::vector<ComposerMenuItem>& items, wxWindow* under) {
    int chosen = 0;
    if (services_.chooseMenu) {
        chosen = services_.chooseMenu(items);
    } else {
        wxMenu menu;
        for (const ComposerMenuItem& item : items) {
            if (item.id == 0)
                menu.AppendSeparator();
            else
                menu.Append(item.id, wxString::FromUTF8(item.label));
        }
        // The choice comes back here, never as a command event that the owner would see too.
        const wxPoint at = under != nullptr ? under->GetPosition() + wxPoint(0, under->GetSize().y)
                                            : wxDefaultPosition;
        // The popup opens under the anchor's bottom-left corner. wxID_NONE, returned when nothing
        // is chosen, is mapped to 0.
        const int id = GetPopupMenuSelectionFromUser(menu, at);
        chosen = id == wxID_NONE ? 0 : id;
    }
    if (chosen > 0)
        RunCommand(chosen);
}

void SDlgCompose::RunCommand(int id) {
    // Commands that change the position break out to Changed, while exports, the engine and help
    // return without redrawing. The start position also refreshes the fields it resets.
    switch (id) {
    case kCmdComposeErase:
        composer_.EraseSelection();
        break;
    case kCmdComposeClear:
        composer_.ClearBoard();
        break;
    case kCmdComposeStart:
        composer_.StartPosition();
        ShowFields();
        break;
    case kCmdComposeFenInput:
        CmFEN();
        break;
    case kCmdComposeFenCopy:
        // The fields are read first, so the copied FEN carries the values now typed.
        ReadEdits();
        composer_.CopyFen(Messages(), services_.clipboard);
        return;
    case kCmdComposeGif:
        if (services_.saveGif)
            services_.saveGif(composer_.GetBoard(), composer_.Flipped());
        return;
    case kCmdComposeBitmap:
        if (services_.copyBitmap)
            services_.copyBitmap(composer_.GetBoard(), composer_.Flipped());
        return;
    case kCmdComposeRtf:
        if (services_.copyRtf)
            services_.copyRtf(composer_.GetBoard(), composer_.Flipped());
        return;
    case kCmdComposeEngine:
        CmUCI();
        return;
    case kCmdComposeHelp:
        if (services_.help)
            services_.help();
        return;
    default:
        return;
    }
    Changed();
}

void SDlgCompose::CmFEN() {
    ReadEdits();
    const std::string fen = composer_.Fen();
    std::optional<std::string> text;
    if (services_.askFen) {
        text = services_.askFen(fen);
    } else {
        SDlgComment dialog(this, kImportFen, FontSize(), nullptr, {}, &Messages());
        dialog.text = fen;
        if (dialog.DoModal() == IDOK)
            text = dialog.text;
    }
    // A cancelled prompt changes nothing. An accepted text goes to InputFen, and RunCommand then
    // redraws.
    if (!text)
        return;
    composer_.InputFen(*text, Messages());
    ShowFields();
}

void SDlgCompose::CmUCI() {
    ReadEdits();
    // An unset engineRunning counts as no engine running.
    const bool running = services_.engineRunning && services_.engineRunning();
    const std::optional<std::string> fen = composer_.FenForEngine(Messages(), running);
    if (!fen || !services_.openEngine)
        return;
    // Only a window actually opened is kept. The weak reference empties itself if that window is
    // destroyed first.
    if (wxWindow* window = services_.openEngine(*fen))
        engineWindow_ = window;
}

void SDlgCompose::OnOK() {
    ReadEdits();
    // The default question is SDlgBoardComposition. Closing it without IDOK gives
    // kCompositionCancel.
    const std::function<int()> ask = services_.askComposition ? services_.askComposition : [this] {
        SDlgBoardComposition question(this, FontSize(), &Messages());
        return question.DoModal() == IDOK ? question.choice : kCompositionCancel;
    };
    result_ = composer_.Accept(Messages(), ask);
    // The dialog closes only when Accept returns a result. Otherwise it stays open and result_
    // stays empty.
    if (result_)
        ModalDialog::OnOK();
}

} // namespace varnoth
