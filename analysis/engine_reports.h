// analysis/engine_reports.h: what the engine driver reports to the analysis window (SEngineReport)
// and the sink it hands the reports to (SEngineReportSink), which the window side implements.
//
// Threading: the engine thread calls Post; Cancel may be called from any thread. Every report is
// a copy that owns its texts, so the window may keep it as long as it likes.
#pragma once

#include "analysis/position_identity.h"

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace varnoth {

/// The window messages of the driver, numbered as the analysis window knows them (WM_APP + n).
enum EngineMessage : unsigned {
    kMsgPositionChanged = 0x802F, ///< the followed position changed
    kMsgUciTimeout = 0x8030,      ///< no output within kUciReplyTimeout while awaiting "uciok"
    kMsgReadyTimeout = 0x8031,    ///< the same while awaiting "readyok"
    kMsgNoProcess = 0x8032,       ///< the engine process could not be created
    /// the engine process ended at once, before it had answered "uci" and "isready": most likely
    /// the program is no UCI engine
    kMsgBadProcess = 0x8033,
    kMsgBestTimeout = 0x8034, ///< no "bestmove" within kBestmoveTimeout of the first "stop"
    /// the engine process ended without being told to quit, after the handshake
    kMsgEngineEnded = 0x8035,
    /// the engine closed its output after the handshake but its process still runs: it can say
    /// nothing more (it is ended in the background)
    kMsgEngineSilent = 0x8036,
    kMsgCopyData = 0x004A, ///< a text of one of the EngineCopyKind kinds
    kMsgFailure = 0x8000,  ///< a failure to show in a message box (text, caption)
};

/// The kinds of kMsgCopyData.
enum EngineCopyKind : int {
    kCopyInfo = 0,       ///< an "info" line of the search, with the analysed position
    kCopyEngineName = 1, ///< the name from "id name"
    kCopyBadFen = 2,     ///< the position's FEN is not valid (the text is the FEN)
    kCopyCheckmate = 3,  ///< the position is checkmate (the text is the FEN)
    kCopyStalemate = 4,  ///< the position is stalemate (the text is the FEN)
};

/// One report of the driver.
struct SEngineReport {
    unsigned message = 0;       ///< an EngineMessage
    int kind = 0;               ///< the EngineCopyKind of kMsgCopyData
    std::string text;           ///< the copy-data text, or the failure's message text
    std::string caption;        ///< the failure's message-box caption
    SPositionIdentity analysed; ///< kCopyInfo: the position the line is about
    pid_t processId = 0;        ///< kinds 1 to 4: the engine's process id
    /// kMsgBadProcess and kMsgEngineEnded: the engine's wait status (-1 when unknown).
    int waitStatus = -1;
};

/// Where the driver hands its reports, in the order they arise.
class SEngineReportSink {
  public:
    virtual ~SEngineReportSink() = default;
    /// Hands report to the window side. May wait while the window side is behind (so that
    /// reports never pile up without bound), but returns at once, dropping the report, once
    /// Cancel has been called.
    virtual void Post(SEngineReport report) = 0;
    /// Makes every waiting and every later Post return at once. The driver calls it when asked
    /// to stop, so that a window that has stopped reading never holds the engine thread.
    virtual void Cancel() = 0;
};

} // namespace varnoth
