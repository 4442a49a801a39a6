// analysis/ui/engine_window.cpp: the engine analysis window: placement, controls and layout, the
// engine and its thread, following the main window's position and reading the engine's reports
// on a 100 ms timer of the interface thread, the buttons, minimising and closing.
#include "analysis/ui/engine_window.h"

#include "analysis/engine_driver.h"
#include "analysis/engine_messages.h"
#include "analysis/engine_reaper.h"
#include "analysis/engine_report_queue.h"
#include "analysis/engine_thread.h"
#include "analysis/explorer_layout.h"
#include "analysis/ui/best_lines_list.h"
#include "analysis/ui/modeless_window.h"
#include "game/fen.h"
#include "support/str_format.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/wx_ui_services.h"
#include "support/ui_services.h"

#include <wx/button.h>
#include <wx/font.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace varnoth {

namespace {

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
/// The positions remembered for the engine's lines: a position older than these is no longer
/// being analysed.
constexpr std::size_t kPositionsKept = 16;

void Place(wxWindow* window, const ListRect& rect) {
    window->SetSize(rect.x, rect.y, rect.width, rect.height);
}

} // namespace

SDlgChessEngine::SDlgChessEngine(wxWindow* parent, EngineWindowServices services,
                                 EngineWindowSetup setup)
    : wxDialog(parent, wxID_ANY, " Chess Engine", wxDefaultPosition, wxSize(600, 340),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX | wxMINIMIZE_BOX),
      services_(std::move(services)), setup_(std::move(setup)),
      lines_(setup_.multiLine ? setup_.multiPv : 1, services_.pieceInitials), timer_(this) {
    if (setup_.positionMode == 0)
        setup_.fen.clear();
    const EnginePlacement noPlacement;
    const EnginePlacement& placement =
        services_.placement != nullptr ? *services_.placement : noPlacement;
    if (placement.valid)
        PlaceOnDisplays(*this, placement.rect);

    wxFontInfo info(wxSize(0, ExplorerFontHeight(services_.fontSize, SystemDialogBaseUnits().y)));
    if (!services_.fontFace.empty())
        info.FaceName(wxString::FromUTF8(services_.fontFace));
    const wxFont font(info);
    if (font.IsOk())
        SetFont(font);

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
    list_ = new SListBestMovesCtrl(this, kListId, lines_, [this](long row) { PickRow(row); });
    if (setup_.positionMode != 0)
        moveLabel_->Hide();
    // Few lines of a multi-line analysis (one asked for that way included) leave no room for
    // the hash fill beside them.
    if (setup_.multiLine && lines_.MultiPvWanted() < 4)
        hash_->Hide();

    exit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
    stop_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CmStop(); });
    pause_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CmPause(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
    FollowPlacement(
        *this, [this] { return services_.placement ? &services_.placement->rect : nullptr; },
        [this] { Layout_(); });
    Bind(wxEVT_ICONIZE, &SDlgChessEngine::OnIconize, this);
    KeepOpenOnKeys(*this, [this] { OnCancel(); });
    Show();
    Layout_();
    for (const ListColumn& column : EngineColumns(list_->GetSize().x, placement))
        list_->AddColumn(column);
}

SDlgChessEngine::~SDlgChessEngine() {
    timer_.Stop();
    EndEngine();
    if (services_.onClosed)
        services_.onClosed();
}

int SDlgChessEngine::StartEngine() {
    EndEngine();
    sent_.clear();
    lastSent_.reset();
    displayCurrent_ = false;

    SDolphinSetup setup;
    setup.commandLine = setup_.commandLine;
    setup.wanted = {lines_.MultiPvWanted(), std::max(1, services_.hashMegabytes), setup_.oneCpu,
                    services_.processorCount};
    setup.fixedPosition = setup_.positionMode != 0;
    setup.fixedFen = setup_.fen;
    setup.timeouts = setup_.timeouts;

    SAnalysedPosition first;
    if (setup.fixedPosition) {
        first.fen = setup_.fen;
        std::string reason;
        FENExtras extras;
        int fatal = 0;
        if (!CheckFEN(setup_.fen, &reason, &extras, &fatal))
            services_.ui.MessageBox(
                strformat("'%s'\r\n\r\nBad FEN string.\r\n%s", setup_.fen.c_str(), reason.c_str()),
                "SDlgChessEngine::OnNewState()", MB_OK | MB_ICONEXCLAMATION);
        FENToBoard(setup_.fen.substr(0, setup_.fen.find(' ')), first.board);
        first.side = extras.sideToMove == kBlack ? kBlack : kWhite;
        sent_.push_back(first);
    }
    queue_ = std::make_unique<SEngineReportQueue>();
    driver_ = std::make_unique<SDolphin>(std::move(setup), *queue_);
    if (!setup_.positionMode && services_.shownPosition) {
        if (const std::optional<SEngineShown> shown = services_.shownPosition()) {
            first = {shown->followed.identity, shown->followed.fen, shown->board, shown->side,
                     shown->moveLabel};
            sent_.push_back(first);
            lastSent_ = shown->followed;
            driver_->Follow(shown->followed);
        }
    }
    NewState(first);
    thread_ = std::make_unique<SEngineThread>(*driver_);
    stopped_ = false;
    pauseOnMinimise_.Forget();
    stop_->SetLabel("Stop &UCI");
    pause_->SetLabel("&Pause");
    pause_->Show();
    if (!timer_.IsRunning())
        timer_.Start(kFollowMilliseconds);
    return 1;
}

void SDlgChessEngine::EndEngine() {
    if (thread_ || driver_ || queue_)
        EndEngineInBackground({std::move(queue_), std::move(driver_), std::move(thread_)});
}

void SDlgChessEngine::EngineLost(const std::string& message) {
    EndEngine();
    // The message is broken into rows that the moves column shows whole.
    const std::vector<ListColumn> columns = list_->Columns();
    const int room = columns.size() > 2 ? columns[2].width - 2 * DialogLayoutMargin() : 0;
    lines_.EngineMessage(message, [&](std::string_view text) {
        return room <= 0 || list_->GetTextExtent(ScreenText(text)).x <= room;
    });
    displayCurrent_ = false;
    ShowTexts();
    list_->Refresh_();
    stopped_ = true;
    pauseOnMinimise_.Forget();
    stop_->SetLabel("Restart &UCI");
    pause_->SetLabel("&Pause");
    pause_->Hide();
}

bool SDlgChessEngine::IsEngineRunning() const {
    return thread_ && !stopped_ && !thread_->WaitFor(std::chrono::milliseconds(0));
}

bool SDlgChessEngine::IsPaused() const {
    return driver_ && driver_->paused();
}

int SDlgChessEngine::EngineProcessId() const {
    return driver_ ? static_cast<int>(driver_->processId()) : 0;
}

void SDlgChessEngine::CmPause() {
    if (!thread_ || !driver_ || stopped_)
        return;
    // A call that fails leaves the state as it was.
    if (driver_->paused()) {
        if (driver_->Resume() == 0)
            pause_->SetLabel("&Pause");
    } else if (driver_->Pause() == 0) {
        pause_->SetLabel("&Resume");
    }
}

void SDlgChessEngine::CmStop() {
    if (stopped_) {
        StartEngine();
        return;
    }
    if (!driver_)
        return;
    stopped_ = true;
    pauseOnMinimise_.Forget();
    stop_->SetLabel("Restart &UCI");
    pause_->SetLabel("&Pause");
    pause_->Hide();
    // The stop request resumes a paused engine first, so that it can take "quit".
    EndEngine();
}

void SDlgChessEngine::PickRow(long row) {
    if (lines_.MultiPvWanted() == 1 || setup_.positionMode != 0 || row < 0)
        return;
    const std::optional<SUCISequence> line = lines_.Pick(static_cast<std::size_t>(row));
    if (line && services_.addSequence)
        services_.addSequence(*line);
}

void SDlgChessEngine::Poll() {
    if (handling_ || closing_)
        return;
    // A message box shown for a report runs its own event loop, in which the timer goes on.
    handling_ = true;
    if (setup_.positionMode == 0 && driver_ && !stopped_ && services_.shownPosition) {
        const std::optional<SEngineShown> shown = services_.shownPosition();
        if (shown && !(lastSent_ && lastSent_->SamePosition(shown->followed))) {
            sent_.push_back({shown->followed.identity, shown->followed.fen, shown->board,
                             shown->side, shown->moveLabel});
            if (sent_.size() > kPositionsKept)
                sent_.pop_front();
            lastSent_ = shown->followed;
            driver_->Follow(shown->followed);
        }
    }
    // Only the reports queued by now: an engine that talks faster than its lines are shown
    // would otherwise keep this thread here for as long as it talks, the windows frozen. What
    // comes meanwhile waits for the next look, the full queue holding the engine thread back.
    if (queue_ != nullptr) {
        for (const SEngineReport& report : queue_->TakeAll(std::chrono::milliseconds(0))) {
            if (closing_ || stopped_) // a report closed the window or ended the engine
                break;
            HandleReport(report);
        }
    }
    handling_ = false;
}

void SDlgChessEngine::HandleReport(const SEngineReport& report) {
    const std::string& command = setup_.commandLine;
    const auto fail = [&](const char* format, const char* caption) {
        services_.ui.MessageBox(strformat(format, command.c_str()), caption,
                                MB_OK | MB_ICONEXCLAMATION);
        CloseSoon();
    };
    switch (report.message) {
    case kMsgPositionChanged:
        displayCurrent_ = false;
        if (!sent_.empty())
            NewState(sent_.back());
        return;
    case kMsgCopyData:
        break;
    case kMsgFailure:
        services_.ui.MessageBox(report.text, report.caption, MB_OK | MB_ICONEXCLAMATION);
        return;
    case kMsgNoProcess:
        CloseSoon();
        return;
    case kMsgEngineEnded:
        EngineLost(EngineEndedMessage(command, report.waitStatus, report.inHandshake));
        return;
    case kMsgUciTimeout:
        fail("'%s'\r\n\r\nThis executable did not respond to the initial 'uci' command.\r\n"
             "Most likely it is not a UCI engine.",
             "SDlgChessEngine::OnUCITimeout()");
        return;
    case kMsgReadyTimeout:
        fail("'%s'\r\n\r\nThis executable did not reply to the 'isready' command.",
             "SDlgChessEngine::OnReadyTimeout()");
        return;
    case kMsgBestTimeout:
        // Said in the window, which offers Restart: the engine may answer again when started
        // anew.
        EngineLost(strformat("'%s'\r\n\r\nThis executable did not reply to the 'stop' command "
                             "with a 'bestmove' reply.",
                             command.c_str()));
        return;
    default:
        return;
    }

    switch (report.kind) {
    case kCopyInfo: {
        // The line is written on the board of the position it is about, which may already be
        // older than the one the main window shows.
        const SAnalysedPosition* about = nullptr;
        for (auto it = sent_.rbegin(); it != sent_.rend() && !about; ++it)
            if (it->identity == report.analysed)
                about = &*it;
        if (about == nullptr)
            return;
        if (!displayCurrent_ || !(lines_.Position().identity == about->identity) ||
            lines_.Position().fen != about->fen) {
            NewState(*about);
            displayCurrent_ = true;
        }
        lines_.InfoLine(report.text);
        ShowTexts();
        list_->Refresh_();
        return;
    }
    case kCopyEngineName:
        engineName_ = report.text;
        SetTitle(ScreenText(setup_.positionMode != 0 ? " " + engineName_ + " ( " + setup_.fen + " )"
                                                     : " " + engineName_));
        return;
    case kCopyBadFen:
    case kCopyCheckmate:
    case kCopyStalemate:
        lines_.BadPosition(report.kind, report.text);
        displayCurrent_ = false;
        ShowTexts();
        list_->Refresh_();
        return;
    default:
        return;
    }
}

void SDlgChessEngine::NewState(const SAnalysedPosition& position) {
    lines_.NewState(position);
    ShowTexts();
    list_->Refresh_();
}

void SDlgChessEngine::ShowTexts() {
    const SEngineTexts& texts = lines_.Texts();
    const auto set = [](wxStaticText* label, const std::string& text) {
        const wxString shown = ScreenText(text);
        if (label->GetLabel() != shown)
            label->SetLabel(shown);
    };
    set(bestLabel_, texts.bestLabel);
    set(current_, texts.current);
    set(nodes_, texts.nodes);
    set(time_, texts.time);
    set(hash_, texts.hash);
    set(moveLabel_, texts.moveLabel);
    if (bestLine_->GetValue() != ScreenText(texts.bestLine))
        bestLine_->ChangeValue(ScreenText(texts.bestLine));
}

void SDlgChessEngine::CloseSoon() {
    CallAfter([this] { OnCancel(); });
}

void SDlgChessEngine::OnCancel() {
    if (closing_)
        return;
    closing_ = true;
    timer_.Stop();
    if (services_.placement != nullptr) {
        StoreWindowRect(*this, &services_.placement->rect);
        if (!IsMaximized() && !IsIconized() && IsShown()) {
            const std::vector<ListColumn> columns = list_->Columns();
            for (std::size_t c = 0; c < columns.size() && c < 3; ++c)
                services_.placement->columnWidths[c] = columns[c].width;
            services_.placement->valid = true;
        }
    }
    Destroy();
}

void SDlgChessEngine::Layout_() {
    const wxSize client = GetClientSize();
    const wxSize button = stop_->GetBestSize();
    const wxSize restart = stop_->GetTextExtent("Restart UCI");
    const int buttonWidth = std::max(button.x, restart.x + 24);
    const EngineWindowLayout layout =
        LayOutEngineWindow(client.x, client.y, DialogLayoutMargin(), buttonWidth, button.y,
                           GetCharHeight() + 2, setup_.positionMode == 0);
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
    event.Skip();
    OwnerMinimised(event.IsIconized());
}

void SDlgChessEngine::ForgetOwner() {
    services_.shownPosition = nullptr;
    services_.addSequence = nullptr;
    services_.onClosed = nullptr;
    services_.placement = nullptr;
}

void SDlgChessEngine::OwnerMinimised(bool minimised) {
    if (minimised ? pauseOnMinimise_.Minimised(IsEngineRunning() && !IsPaused())
                  : pauseOnMinimise_.Restored(IsPaused()))
        CmPause();
}

} // namespace varnoth
