// analysis/engine_driver_run.cpp: SDolphin::Run, the engine thread's protocol loop: the first
// pass ("uci"), then passes that look at the stop channel and the followed position, wait for
// output within the state's time-out, and handle the engine's lines by state.
#include "analysis/engine_driver.h"
#include "analysis/uci_line_buffer.h"
#include "analysis/uci_matchers.h"
#include "game/fen.h"
#include "game/mate_tests.h"
#include "support/str_format.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <poll.h>

namespace varnoth {

namespace {

using Clock = std::chrono::steady_clock;

unsigned TimeoutMessage(int state) {
    if (state == kUciAwaitUciok)
        return kMsgUciTimeout;
    if (state == kUciAwaitReadyok)
        return kMsgReadyTimeout;
    return kMsgBestTimeout;
}

} // namespace

// The engine thread's working data.
struct SDolphin::RunData {
    std::string fen;            // the position to analyse; empty: none valid
    SFollowedPosition followed; // the followed position last taken from the mailbox
    std::uint64_t seen = 0;     // the mailbox version of followed
    // The position followed before the last change, and the position of that change: kept
    // until the next search starts after "bestmove", to tell a step forward by one move.
    std::optional<SFollowedPosition> beforeChange;
    std::optional<SFollowedPosition> change;
    bool readyokSeen = false;
    // The last output, or entry into the state; awaiting "bestmove", only the entry (the first
    // "stop" that has not been answered): an engine that talks on without answering would
    // otherwise never time out.
    Clock::time_point quietSince = Clock::now();
    SUciLineBuffer lines;
    std::unique_ptr<char[]> block = std::make_unique<char[]>(kEngineReadBlock);
};

std::chrono::milliseconds SDolphin::ReplyTimeout(int state) const {
    if (state == kUciAwaitUciok)
        return setup_.timeouts.uciok;
    if (state == kUciAwaitReadyok)
        return setup_.timeouts.readyok;
    if (state == kUciAwaitBestmove)
        return setup_.timeouts.bestmove;
    return std::chrono::milliseconds::zero();
}

void SDolphin::SetState(RunData& run, int state) {
    state_ = state;
    run.quietSince = Clock::now();
}

int SDolphin::Run() {
    if (state_ != kUciCreated)
        return 0;
    RunData run;
    if (!SendToEngine("uci\r\n"))
        return 0;
    SetState(run, kUciAwaitUciok);
    if (setup_.fixedPosition) {
        run.fen = setup_.fixedFen;
        CheckPosition(run);
    } else if (auto position = mailbox_.Take(&run.seen)) {
        run.followed = std::move(*position);
        run.fen = run.followed.fen;
        CheckPosition(run);
    }
    for (;;) {
        switch (Pass(run)) {
        case Next::kGoOn:
            break;
        case Next::kEndStopped:
            return 1;
        case Next::kEnd:
            return 0;
        }
    }
}

SDolphin::Next SDolphin::Pass(RunData& run) {
    // Any byte on the stop channel stops, whatever the state.
    if (Read5FromDlg()) {
        process_.Write("quit\r\n");
        quitSent_ = true;
        // The driver outlives a stopped engine while the window offers to restart it: an
        // engine that leaves within the usual time is reaped now, not left a zombie until then.
        process_.WaitForExit(kEngineQuitWait);
        return Next::kEndStopped;
    }
    if (process_.paused() && !process_.HasExited()) {
        mailbox_.Drain();
        // The engine is stopped: neither its silence nor a new position counts until it goes on.
        std::array<pollfd, 2> wait{{{stopRead_, POLLIN, 0}, {mailbox_.wakeFd(), POLLIN, 0}}};
        ::poll(wait.data(), wait.size(), static_cast<int>(kSearchLook.count()));
        run.quietSince = Clock::now();
        return Next::kGoOn;
    }
    // A wake (new position, pause, resume) is answered by this pass.
    mailbox_.Drain();
    if (!setup_.fixedPosition) {
        if (auto position = mailbox_.Take(&run.seen);
            position && !position->SamePosition(run.followed))
            if (PositionChanged(run, *position) == Next::kEnd)
                return Next::kEnd;
    }
    if (process_.HasExited()) {
        EngineGone();
        return Next::kEnd;
    }
    return Await(run);
}

SDolphin::Next SDolphin::Await(RunData& run) {
    const int state = state_;
    const auto limit = ReplyTimeout(state);
    auto wait = kSearchLook;
    if (limit.count() > 0) {
        const auto quiet =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - run.quietSince);
        if (quiet >= limit) {
            PostMessage(TimeoutMessage(state));
            return Next::kEnd;
        }
        wait = limit - quiet;
    }
    switch (ReadFromPipe(run, wait)) {
    case PipeEvent::kTimedOut:
    case PipeEvent::kWoken:
        return Next::kGoOn; // the next pass sees the stop, the position or the time-out
    case PipeEvent::kEndOfFile:
        // The engine closed its output: it has ended, or it runs on but can answer nothing more.
        // Only an engine that has left is reported as ended.
        if (process_.WaitForExit(kEngineExitGrace))
            EngineGone();
        else
            PostMessage(state == kUciSearching || state == kUciIdle ? kMsgEngineSilent
                                                                    : TimeoutMessage(state));
        return Next::kEnd;
    case PipeEvent::kFailed:
        return Next::kEnd;
    case PipeEvent::kRead:
        break;
    }
    std::string_view line;
    while (run.lines.NextLine(&line)) {
        const Next next = HandleLine(run, line);
        if (next != Next::kGoOn)
            return next;
    }
    return Next::kGoOn;
}

SDolphin::PipeEvent SDolphin::ReadFromPipe(RunData& run, std::chrono::milliseconds timeout) {
    std::array<pollfd, 3> wait{
        {{process_.outputFd(), POLLIN, 0}, {stopRead_, POLLIN, 0}, {mailbox_.wakeFd(), POLLIN, 0}}};
    int ready;
    do {
        ready = ::poll(wait.data(), wait.size(), static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return PipeEvent::kTimedOut;
    if (ready > 0 && (wait[1].revents != 0 || wait[2].revents != 0) && wait[0].revents == 0)
        return PipeEvent::kWoken;
    const ssize_t got = process_.Read(run.block.get(), kEngineReadBlock);
    if (got > 0) {
        if (state_ != kUciAwaitBestmove)
            run.quietSince = Clock::now();
        run.lines.Append(std::string_view(run.block.get(), static_cast<std::size_t>(got)));
        return PipeEvent::kRead;
    }
    if (got == 0)
        return PipeEvent::kEndOfFile;
    if (errno == EAGAIN)
        return PipeEvent::kWoken;
    const int error = errno;
    PostFailure(
        strformat("Unable to read pipe\n\n%s\nError Code is %d", std::strerror(error), error),
        "SDolphin::ReadFromPipe()");
    return PipeEvent::kFailed;
}

bool SDolphin::CheckPosition(RunData& run) {
    if (run.fen.empty())
        return false;
    FENExtras extras;
    std::string message;
    int fatal = 0;
    int kind = -1;
    if (!CheckFEN(run.fen, &message, &extras, &fatal))
        kind = kCopyBadFen;
    else if (IsCheckmate(run.fen, &extras))
        kind = kCopyCheckmate;
    else if (IsStalemate(run.fen, &extras))
        kind = kCopyStalemate;
    if (kind < 0)
        return true;
    PostCopy(kind, std::move(run.fen));
    run.fen.clear();
    return false;
}

bool SDolphin::StartSearch(RunData& run, bool newGame) {
    std::string command = newGame ? "ucinewgame\r\n" : "";
    command += "position fen " + run.fen + "\r\ngo infinite\r\n";
    if (!SendToEngine(command))
        return false;
    SetState(run, kUciSearching);
    return true;
}

bool SDolphin::FollowsOn(const RunData& run) const {
    if (setup_.fixedPosition)
        return true;
    if (!run.beforeChange || !run.change)
        return false;
    const SFollowedPosition& before = *run.beforeChange;
    const SFollowedPosition& now = *run.change;
    return now.previousNode != 0 && now.previousNode == before.identity.node &&
           now.identity.serial == before.identity.serial &&
           now.previousHash == before.identity.positionHash && !now.irregularMove &&
           !now.composedPosition;
}

SDolphin::Next SDolphin::PositionChanged(RunData& run, const SFollowedPosition& position) {
    const int state = state_;
    if (run.readyokSeen && state != kUciIdle) {
        if (!SendToEngine("stop\r\n"))
            return Next::kEnd;
        if (state == kUciSearching)
            SetState(run, kUciAwaitBestmove);
    }
    PostMessage(kMsgPositionChanged);
    run.beforeChange = run.followed;
    run.followed = position;
    run.change = position;
    run.fen = position.fen;
    if (!CheckPosition(run)) {
        // Without a position to analyse the engine idles; during "uci" and "isready" the reply
        // still has to come, and then finds no position.
        if (!InHandshake())
            SetState(run, kUciIdle);
        return Next::kGoOn;
    }
    if (state_ == kUciIdle && !StartSearch(run, /*newGame=*/true))
        return Next::kEnd;
    return Next::kGoOn;
}

SDolphin::Next SDolphin::HandleLine(RunData& run, std::string_view line) {
    switch (state_.load()) {
    case kUciAwaitUciok:
        if (const auto id = MatchToken(line, "id", true)) {
            if (const auto name = MatchToken(*id, "name", true)) {
                engineName_ = std::string(*name);
                PostCopy(kCopyEngineName, engineName_);
                return Next::kGoOn;
            }
        }
        if (const auto option = MatchToken(line, "option name", true)) {
            ParseOption(*option);
        } else if (MatchToken(line, "uciok", true)) {
            if (!SendOptions())
                return Next::kEnd;
            SetState(run, kUciAwaitReadyok);
        }
        return Next::kGoOn;
    case kUciAwaitBestmove:
        if (!MatchToken(line, "bestmove", true))
            return Next::kGoOn;
        if (run.fen.empty()) {
            SetState(run, kUciIdle);
        } else if (!StartSearch(run, /*newGame=*/!FollowsOn(run))) {
            return Next::kEnd;
        }
        run.beforeChange.reset();
        run.change.reset();
        return Next::kGoOn;
    case kUciAwaitReadyok:
        if (!MatchToken(line, "readyok", true))
            return Next::kGoOn;
        run.readyokSeen = true;
        if (run.fen.empty())
            SetState(run, kUciIdle);
        else if (!StartSearch(run, /*newGame=*/true))
            return Next::kEnd;
        return Next::kGoOn;
    case kUciSearching:
        if (MatchToken(line, "info", true))
            PostCopy(kCopyInfo, std::string(line), run.followed.identity);
        return Next::kGoOn;
    default:
        return Next::kGoOn;
    }
}

} // namespace varnoth
