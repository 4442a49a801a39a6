// analysis/engine_driver.cpp: SDolphin's life and channels: construction, Start, the destructor,
// SendToEngine, the stop channel (RequestStop, Read5FromDlg), Pause, Resume and the reports.
// The protocol loop (Run) is in engine_driver_run.cpp.
#include "analysis/engine_driver.h"

#include "support/str_format.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace varnoth {

SDolphin::SDolphin(SDolphinSetup setup, SEngineReportSink& sink)
    : setup_(std::move(setup)), sink_(sink) {
    // When the start fails, the state becomes kUciFailed, so Run returns at once.
    if (!Start())
        state_ = kUciFailed;
}

// process_.End is told whether "quit" was already sent. The stop channel's ends are closed only if
// Start opened them.
SDolphin::~SDolphin() {
    process_.End(quitSent_);
    if (stopRead_ >= 0)
        ::close(stopRead_);
    if (stopWrite_ >= 0)
        ::close(stopWrite_);
}

int SDolphin::Start() {
    int stop[2];
    // O_CLOEXEC keeps the channel from the engine process; O_NONBLOCK lets Read5FromDlg return
    // when the channel is empty and RequestStop return when it is full.
    if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        PostFailure(strformat("CreatePipe\n\n%s\nError Code is %d", std::strerror(error), error),
                    "SDolphin::Start()");
        return 0;
    }
    stopRead_ = stop[0];
    stopWrite_ = stop[1];
    if (const int error = process_.Start(setup_.commandLine); error != 0) {
        PostFailure(strformat("CreateProcessA( '%s' )\r\n\r\nVarnoth was attempting to create a "
                              "Windows process.\r\nThis statement gave a failed return code."
                              "\r\n\r\nError Message is '%s'\r\nError Code is %d",
                              setup_.commandLine.c_str(), std::strerror(error), error),
                    "SDolphin::Start()");
        PostMessage(kMsgNoProcess);
        return 0;
    }
    // An engine that exits at once is reported while the state is still kUciCreated, so it counts
    // as a handshake failure.
    if (process_.HasExited()) {
        EngineGone();
        return 0;
    }
    return 1;
}

bool SDolphin::InHandshake() const {
    const int state = state_.load();
    return state == kUciCreated || state == kUciAwaitUciok || state == kUciAwaitReadyok;
}

void SDolphin::EngineGone() {
    // Whenever it leaves, the window says so; an engine that leaves before it has answered
    // "uci" and "isready" is most likely no UCI engine at all.
    SEngineReport report;
    report.message = InHandshake() ? kMsgBadProcess : kMsgEngineEnded;
    report.waitStatus = process_.waitStatus();
    sink_.Post(std::move(report));
}

int SDolphin::SendToEngine(std::string_view text) {
    const int error = process_.Write(text);
    if (error == 0)
        return 1;
    // A broken pipe counts as the engine's end only if the process exits within the grace period;
    // otherwise it is reported as a failed write.
    if (error == EPIPE && process_.WaitForExit(kEngineExitGrace)) {
        EngineGone();
        return 0;
    }
    if (error == ETIMEDOUT)
        PostFailure(strformat("Unable to send '%.*s' to UCI engine", static_cast<int>(text.size()),
                              text.data()),
                    "SDolphin::SendToEngine()");
    else
        PostFailure("WriteFile failed", "SDolphin::SendToEngine()");
    return 0;
}

bool SDolphin::Read5FromDlg() {
    bool stop = false;
    char bytes[64];
    for (;;) {
        const ssize_t got = ::read(stopRead_, bytes, sizeof bytes);
        // Reading goes on after data arrives, so every request waiting in the channel is used up
        // and one stop is not seen twice.
        if (got > 0) {
            stop = true;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // An empty channel (EAGAIN) or a closed one ends the loop.
        return stop;
    }
}

bool SDolphin::RequestStop() {
    // The engine is resumed first, since a stopped process cannot read the "quit" that follows.
    if (process_.paused())
        process_.Resume();
    bool written = false;
    if (stopWrite_ >= 0) {
        const char text[] = "UCIStop";
        ssize_t got;
        do {
            // The 7 bytes of "UCIStop" are written without the terminating null; any byte at all
            // means stop.
            got = ::write(stopWrite_, text, sizeof text - 1);
        } while (got < 0 && errno == EINTR);
        // A full channel already holds a stop request.
        written = got > 0 || (got < 0 && errno == EAGAIN);
    }
    sink_.Cancel();
    return written;
}

int SDolphin::Pause() {
    const int error = process_.Pause();
    // Poking the mailbox after each signal lets the engine thread notice the new paused state
    // instead of waiting out its current wait.
    mailbox_.Poke();
    return error;
}

int SDolphin::Resume() {
    const int error = process_.Resume();
    mailbox_.Poke();
    return error;
}

void SDolphin::PostMessage(unsigned message) {
    SEngineReport report;
    report.message = message;
    sink_.Post(std::move(report));
}

void SDolphin::PostFailure(std::string text, const char* caption) {
    SEngineReport report;
    report.message = kMsgFailure;
    report.text = std::move(text);
    report.caption = caption;
    sink_.Post(std::move(report));
}

void SDolphin::PostCopy(int kind, std::string text, const SPositionIdentity& analysed) {
    SEngineReport report;
    report.message = kMsgCopyData;
    report.kind = kind;
    report.text = std::move(text);
    report.analysed = analysed;
    // Every copy except engine info carries the engine's process ID.
    if (kind != kCopyInfo)
        report.processId = process_.pid();
    sink_.Post(std::move(report));
}

} // namespace varnoth
