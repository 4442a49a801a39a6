// analysis/ui/explorer_window.cpp: the Explorer window: placement, list and columns, following the
// main window's position on a 100 ms timer of the interface thread, the search, and closing.
#include "analysis/ui/explorer_window.h"

#include "analysis/eco_database.h"
#include "analysis/ui/explorer_list.h"
#include "analysis/ui/modeless_window.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/least_size_around.h"
#include "support/ui_services.h"

#include <wx/font.h>

namespace varnoth {

namespace {

constexpr int kListId = 3410;
// The interval at which LookNow checks the main window's position.
constexpr int kFollowMilliseconds = 100;

} // namespace

SDlgExplorer::SDlgExplorer(wxWindow* parent, ExplorerServices services)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxSize(520, 300),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX),
      services_(std::move(services)), timer_(this) {
    // With no saved placement a default-constructed one is read for the columns.
    const ExplorerPlacement noPlacement;
    const ExplorerPlacement& placement =
        services_.placement != nullptr ? *services_.placement : noPlacement;

    wxFontInfo info(wxSize(0, ExplorerFontHeight(services_.fontSize, SystemDialogBaseUnits().y)));
    if (!services_.fontFace.empty())
        info.FaceName(wxString::FromUTF8(services_.fontFace));
    const wxFont font(info);

    list_ =
        new SListExplorerCtrl(this, kListId, [this](const std::string& move) { ChooseMove(move); });
    // Only the list takes the font; an invalid one leaves the list's own.
    if (font.IsOk())
        list_->SetFont(font);
    // The smallest window holds the list.
    SetLeastSizeAround(*this, *list_, DialogLayoutMargin());
    if (placement.valid)
        PlaceOnDisplays(*this, placement.rect);

    // Each tick makes one look; the timer starts only in StartThread.
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { LookNow(); });
    FollowPlacement(
        *this, [this] { return services_.placement ? &services_.placement->rect : nullptr; },
        [this] { Layout_(); });
    KeepOpenOnKeys(*this, [this] { OnCancel(); });
    // The columns share the list's width as laid out in the window shown, whose client area the
    // window manager may have changed.
    Show();
    // The list is laid out in the shown window before the columns share its width.
    Layout_();
    for (const ListColumn& column : ExplorerColumns(list_->GetSize().x, placement))
        list_->AddColumn(column);
}

SDlgExplorer::~SDlgExplorer() {
    // The timer stops first so no look runs while the window is torn down.
    timer_.Stop();
    if (services_.onClosed)
        services_.onClosed();
}

int SDlgExplorer::StartThread() {
    timer_.Stop();
    // The follower is reset so the position shown next is taken afresh and searched, even when it
    // did not change.
    follower_.Reset();
    if (!timer_.Start(kFollowMilliseconds)) {
        services_.ui.MessageBox("The Explorer cannot follow the board: its timer did not start",
                                "SDlgExplorer::StartThread()", MB_OK | MB_ICONEXCLAMATION);
        // A timer that fails to start leaves the window showing nothing new and returns 0.
        return 0;
    }
    // The first look is made at once rather than after the first tick.
    LookNow();
    return 1;
}

void SDlgExplorer::LookNow() {
    // No look runs while closing, during a search, or with no position source.
    if (closing_ || searching_ || !services_.shownPosition)
        return;
    const std::optional<ExplorerShown> shown = services_.shownPosition();
    // Only a shown position the follower takes is searched.
    if (shown && follower_.Take(*shown))
        Search(*shown);
}

void SDlgExplorer::Search(const ExplorerShown& shown) {
    if (closing_)
        return;
    // Message boxes of the loaders run their own event loop: the timer must not search again
    // meanwhile.
    searching_ = true;
    EcoDatabase* eco = services_.eco;
    // The ECO database is built first, then its position index, each only when missing.
    if (eco != nullptr && !eco->IsBuilt())
        eco->StartECODatabase();
    if (eco != nullptr && eco->PositionIndex() == nullptr)
        eco->StartExplorerECODatabase();
    // The games belong to the application when it offers a holder, else to this window; they are
    // loaded once and reused by later searches.
    std::unique_ptr<SExplorerGames>& games =
        services_.games != nullptr ? *services_.games : ownGames_;
    if (!games)
        games = LoadExplorerDatabase(services_.ui, services_.explorerFolder);
    // Cleared before OnCancel, which may be reached below.
    searching_ = false;
    if (!games) {
        // With no games to search the window closes itself.
        OnCancel();
        return;
    }

    board_ = shown.board;
    blackToMove_ = shown.blackToMove;
    // Opening names are used only when the database is built and has its position index; otherwise
    // the continuations and caption go without them.
    const bool openings = eco != nullptr && eco->IsBuilt() && eco->PositionIndex() != nullptr;
    moves_ = BuildContinuations(board_, blackToMove_, *games, openings ? eco : nullptr,
                                services_.pieceInitials);
    SetTitle(wxString::FromUTF8(
        ExplorerCaption(openings ? ExplorerOpening(*eco, board_, blackToMove_) : std::nullopt)));
    list_->ShowRows(ExplorerRows(moves_, board_, blackToMove_));
}

void SDlgExplorer::ChooseMove(const std::string& move) {
    if (!services_.doMove)
        return;
    // The main window may show another position at once; the moves chosen are copies.
    const std::vector<SExplorerMove> moves = moves_;
    for (const SExplorerMove& candidate : moves) {
        // Each candidate with that text is passed on, so two with the same text are both handed to
        // doMove.
        if (candidate.text == move)
            services_.doMove(candidate);
    }
}

void SDlgExplorer::OnCancel() {
    if (closing_)
        return;
    closing_ = true;
    timer_.Stop();
    if (services_.placement != nullptr) {
        StoreWindowRect(*this, &services_.placement->rect);
        const std::vector<ListColumn> columns = list_->Columns();
        // Unlike the engine window, up to six widths are stored in any window state.
        for (std::size_t c = 0; c < columns.size() && c < 6; ++c)
            services_.placement->columnWidths[c] = columns[c].width;
        services_.placement->valid = true;
    }
    // The destructor then calls onClosed.
    Destroy();
}

void SDlgExplorer::Layout_() {
    const wxSize client = GetClientSize();
    // The list takes the client area less the margin as ExplorerListRect computes it.
    const ListRect rect = ExplorerListRect(client.x, client.y, DialogLayoutMargin());
    list_->SetSize(rect.x, rect.y, rect.width, rect.height);
}

} // namespace varnoth
