// analysis/ui/engine_window.cpp: the engine analysis window: placement, controls and layout, the
// session's looks at the main window's position and the engine's reports on a 100 ms timer of the
// interface thread, the buttons, minimising and closing.
#include "analysis/ui/engine_window.h"

#include "analysis/explorer_layout.h"
#include "analysis/ui/best_lines_list.h"
#include "analysis/ui/modeless_window.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/least_size_kept.h"
#include "support/ui/toolkit_minimum_size.h"
#include "support/ui/wx_ui_services.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

// The timer interval: Poll runs on each tick, once StartEngine or a restart has started it.
constexpr int kFollowMilliseconds = 100;
constexpr int kExitId = 2;
constexpr int kBestLabelId = 2616;
constexpr int kNodesId = 2622;
constexpr int kTimeId = 2624;
constexpr int kHashId = 2626;
constexpr int kBestLineId = 2628;
constexpr int kListId = 2640;
constexpr int kPauseId = 2642;
constexpr int kCurrentId = 2648;
constexpr int kStopId = 2650;
constexpr int kMoveLabelId = 2660;

// Sets position and size in one call, in the dialog's client coordinates.
void Place(wxWindow* window, const ListRect& rect) {
    window->SetSize(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

SDlgChessEngine::SDlgChessEngine(wxWindow* parent, EngineWindowServices services,
                                 EngineWindowSetup setup)
    : wxDialog(parent, wxID_ANY, " Chess Engine", wxDefaultPosition, wxSize(600, 340),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX),
      services_(std::move(services)), session_(services_, std::move(setup), *this), timer_(this) {
    // With no saved placement a default-constructed one is read, so the position is left as
    // created and the columns take its widths.
    const EnginePlacement noPlacement;
    const EnginePlacement& placement =
        services_.placement != nullptr ? *services_.placement : noPlacement;

    // The height is derived from the point size and the system's dialog base unit; the face is set
    // only when given, and an invalid font leaves the dialog's own.
    wxFontInfo info(wxSize(0, ExplorerFontHeight(services_.fontSize, SystemDialogBaseUnits().y)));
    if (!services_.fontFace.empty())
        info.FaceName(wxString::FromUTF8(services_.fontFace));
    const wxFont font(info);
    if (font.IsOk())
        SetFont(font);

    // The controls are children of the dialog, so the toolkit destroys them with it; the raw
    // pointers are never deleted here.
    bestLabel_ = new wxStaticText(this, kBestLabelId, "Best Move");
    bestLine_ = new wxTextCtrl(this, kBestLineId, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_READONLY);
    current_ = new wxStaticText(this, kCurrentId, "Current Analysis");
    moveLabel_ = new wxStaticText(this, kMoveLabelId, wxString());
    nodes_ = new wxStaticText(this, kNodesId, wxString());
    time_ = new wxStaticText(this, kTimeId, wxString());
    hash_ = new wxStaticText(this, kHashId, wxString());
    exit_ = new wxButton(this, kExitId, "Exit");
    stop_ = new wxButton(this, kStopId, "Stop &UCI");
    pause_ = new wxButton(this, kPauseId, "&Pause");
    list_ =
        new SListBestMovesCtrl(this, kListId, session_.Lines(), [this](long row) { PickRow(row); });
    // A nonzero positionMode hides the move label, and the layouts below get positionMode == 0 as
    // false so they leave it no room either.
    if (session_.Setup().positionMode != 0)
        moveLabel_->Hide();
    // Few lines of a multi-line analysis (one asked for that way included) leave no room for
    // the hash fill beside them.
    if (session_.Setup().multiLine && session_.Lines().MultiPvWanted() < 4)
        hash_->Hide();
    // The smallest window lays every control out at a size the toolkit can draw it in; a stored
    // rectangle smaller than that opens at it. The left side holds its two headings whole.
    const int box = std::max(
        {ToolkitMinimumSize(*bestLine_).x, bestLabel_->GetBestSize().x, current_->GetBestSize().x});
    const wxSize list = ToolkitMinimumSize(*list_);
    // The least size is computed from the same margin, button width, button height and row height
    // that Layout_ passes, so any client area at or above it lays every control out.
    least_ = LeastEngineWindowSize(DialogLayoutMargin(), ButtonWidth(), stop_->GetBestSize().y,
                                   GetCharHeight() + 2, session_.Setup().positionMode == 0, box,
                                   list.x, list.y);
    // The user cannot shrink the client area below the least size.
    SetMinClientSize(wxSize(least_.width, least_.height));
    KeepLeastSize(*this);
    if (placement.valid)
        PlaceOnDisplays(*this, placement.rect);

    exit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    stop_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CmStop(); });
    pause_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CmPause(); });
    // Each tick makes one look of the session.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    // The placement rectangle is looked up through services_ on every call, so it becomes null
    // once ForgetOwner clears the placement.
    FollowPlacement(
        *this, [this] { return services_.placement ? &services_.placement->rect : nullptr; },
        [this] { Layout_(); });
    Bind(wxEVT_ICONIZE, &SDlgChessEngine::OnIconize, this);
    KeepOpenOnKeys(*this, [this] { OnCancel(); });
    // Shown before the layout and columns: the columns share the list's width as laid out in the
    // shown window, whose client area the window manager may have changed.
    Show();
    Layout_();
    // The columns are sized from the list's width and the placement's stored widths.
    for (const ListColumn& column : EngineColumns(list_->GetSize().x, placement))
        list_->AddColumn(column);
}

SDlgChessEngine::~SDlgChessEngine() {
    // The timer stops first so no Poll runs while the window is torn down; then the engine is
    // ended and the owner told.
    timer_.Stop();
    session_.EndEngine();
    if (services_.onClosed)
        services_.onClosed();
}

int SDlgChessEngine::StartEngine() {
    // Any engine before is replaced; the timer is started only when not already running, and the
    // result is always 1.
    session_.Start();
    if (!timer_.IsRunning())
        timer_.Start(kFollowMilliseconds);
    return 1;
}

void SDlgChessEngine::CmPause() {
    session_.Pause();
}

void SDlgChessEngine::CmStop() {
    // Read before Stop: a stopped session restarts in Stop and needs the timer again, while a
    // running one keeps its timer.
    const bool restart = session_.IsStopped();
    session_.Stop();
    if (restart && !timer_.IsRunning())
        timer_.Start(kFollowMilliseconds);
}

void SDlgChessEngine::PickRow(long row) {
    session_.PickRow(row);
}

void SDlgChessEngine::Poll() {
    session_.Poll();
}

void SDlgChessEngine::HandleReport(const SEngineReport& report) {
    session_.HandleReport(report);
}

void SDlgChessEngine::ShowLines() {
    ShowTexts();
    list_->Refresh_();
}

void SDlgChessEngine::ShowCaption(const std::string& caption) {
    SetTitle(ScreenText(caption));
}

void SDlgChessEngine::ShowButtons(const SEngineButtons& buttons) {
    stop_->SetLabel(ScreenText(buttons.stop));
    pause_->SetLabel(ScreenText(buttons.pause));
    pause_->Show(buttons.pauseShown);
}

bool SDlgChessEngine::FitsMovesColumn(std::string_view text) {
    // The engine's last words are broken into rows that the moves column shows whole.
    const std::vector<ListColumn> columns = list_->Columns();
    // The moves column is the third; its width less two margins is the room, e.g. 300 wide with a
    // margin of 7 leaves 286, and with fewer than three columns the room is 0.
    const int room = columns.size() > 2 ? columns[2].width - 2 * DialogLayoutMargin() : 0;
    // A room of 0 or less takes any text as fitting.
    return room <= 0 || list_->GetTextExtent(ScreenText(text)).x <= room;
}

void SDlgChessEngine::ShowTexts() {
    const SEngineTexts& texts = session_.Lines().Texts();
    const auto set = [](wxStaticText* label, const std::string& text) {
        const wxString shown = ScreenText(text);
        // Labels are set only when their text changed, so the looks every 100 ms do not redraw
        // unchanged labels.
        if (label->GetLabel() != shown)
            label->SetLabel(shown);
    };
    set(bestLabel_, texts.bestLabel);
    set(current_, texts.current);
    set(nodes_, texts.nodes);
    set(time_, texts.time);
    set(hash_, texts.hash);
    set(moveLabel_, texts.moveLabel);
    // ChangeValue sets the text without sending a text-change event.
    if (bestLine_->GetValue() != ScreenText(texts.bestLine))
        bestLine_->ChangeValue(ScreenText(texts.bestLine));
}

void SDlgChessEngine::CloseSoon() {
    // The close is deferred until the current event has been handled, so the session's call
    // returns before the window is destroyed.
    CallAfter([this] { OnCancel(); });
}

void SDlgChessEngine::OnCancel() {
    // A second call, such as a key after Exit, does nothing, so the placement is stored and
    // Destroy called only once.
    if (session_.Closing())
        return;
    session_.MarkClosing();
    timer_.Stop();
    if (services_.placement != nullptr) {
        StoreWindowRect(*this, &services_.placement->rect);
        // The rectangle is stored in any state, but the column widths and valid only from a shown
        // window that is neither maximised nor minimised; otherwise the widths before are kept.
        if (!IsMaximized() && !IsIconized() && IsShown()) {
            const std::vector<ListColumn> columns = list_->Columns();
            // At most the first three column widths are stored.
            for (std::size_t c = 0; c < columns.size() && c < 3; ++c)
                services_.placement->columnWidths[c] = columns[c].width;
            services_.placement->valid = true;
        }
    }
    // The destructor then ends the engine and calls onClosed.
    Destroy();
}

int SDlgChessEngine::ButtonWidth() const {
    // Wide enough for the stop button's other caption too.
    const wxSize restart = stop_->GetTextExtent("Restart UCI");
    // The 24 pixels give the caption a border: a best width of 90 with "Restart UCI" 70 wide gives
    // max(90, 94) = 94.
    return std::max(stop_->GetBestSize().x, restart.x + 24);
}

void SDlgChessEngine::Layout_() {
    // Never laid out smaller than its least size: the window manager may make the window a few
    // pixels smaller (it takes the frame as it last knew it), and the window clips the rest.
    const wxSize client = GetClientSize();
    // A client area of 300 by 200 with a least size of 320 by 240 is laid out at 320 by 240.
    const EngineWindowLayout layout =
        LayOutEngineWindow(std::max(client.x, least_.width), std::max(client.y, least_.height),
                           DialogLayoutMargin(), ButtonWidth(), stop_->GetBestSize().y,
                           GetCharHeight() + 2, session_.Setup().positionMode == 0);
    Place(exit_, layout.exit);
    Place(stop_, layout.stop);
    Place(pause_, layout.pause);
    Place(nodes_, layout.nodes);
    Place(time_, layout.time);
    Place(hash_, layout.hash);
    Place(bestLabel_, layout.bestLabel);
    Place(bestLine_, layout.bestLine);
    Place(current_, layout.current);
    Place(moveLabel_, layout.moveLabel);
    Place(list_, layout.list);
}

void SDlgChessEngine::OnIconize(wxIconizeEvent& event) {
    // Skipped so the toolkit's own handling of minimising goes on.
    event.Skip();
    // This window's own minimising takes the same path as the main window's, so the session sees
    // one pause and one resume.
    OwnerMinimised(event.IsIconized());
}

void SDlgChessEngine::ForgetOwner() {
    // The session forgets the owner first; the pointers are then cleared, so OnCancel stores no
    // placement and the destructor calls no onClosed.
    session_.ForgetOwner();
    services_.shownPosition = nullptr;
    services_.addSequence = nullptr;
    services_.onClosed = nullptr;
    services_.placement = nullptr;
}

void SDlgChessEngine::OwnerMinimised(bool minimised) {
    session_.OwnerMinimised(minimised);
}

} // namespace varnoth
