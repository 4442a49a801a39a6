// analysis/position_mailbox.h: SFollowedPosition, a copy of the position shown in the main window
// as the engine needs it, and SPositionMailbox, through which the window's thread hands the
// latest one to the engine thread.
//
// Threading: Put and Poke run on the window's thread (any thread will do); Take and the wake
// descriptor belong to the engine thread. The engine thread never reads a game: everything it
// knows of the followed position is in these copies.
#pragma once

#include "analysis/engine_reports.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace varnoth {

/// The followed position, made on the window's thread from the frame's current game and node.
struct SFollowedPosition {
    SPositionIdentity identity; ///< game serial, node handle, position hash
    std::string fen;            ///< the position's FEN
    /// The node's link to its previous node (0 at the root) and that position's hash: with them
    /// the driver sees that the user stepped one move on from the position it analysed.
    std::uint32_t previousNode = 0;
    std::uint32_t previousHash = 0;
    bool irregularMove = false;    ///< the node's move carries the "irregular move" bit
    bool composedPosition = false; ///< the node carries the "composed position" bit

    /// Same identity and FEN: the engine need not start again.
    bool SamePosition(const SFollowedPosition& other) const {
        return identity == other.identity && fen == other.fen;
    }
};

class SPositionMailbox {
  public:
    /// Opens the wake descriptor; when that fails the mailbox still works, and the engine
    /// thread sees a new position at its next regular look.
    SPositionMailbox();
    ~SPositionMailbox();
    SPositionMailbox(const SPositionMailbox&) = delete;
    SPositionMailbox& operator=(const SPositionMailbox&) = delete;

    /// Replaces the position held by position, and wakes the engine thread when it differs.
    void Put(const SFollowedPosition& position);
    /// The position held, when one was put since the version *seen (0 at first); *seen is
    /// brought up to date. Clears the wake descriptor.
    std::optional<SFollowedPosition> Take(std::uint64_t* seen);
    /// Wakes the engine thread without a new position (pause, resume).
    void Poke();
    /// Readable while a Put or Poke has not been answered by Take or Drain; -1 when missing.
    int wakeFd() const { return wake_; }
    /// Clears the wake descriptor.
    void Drain();

  private:
    int wake_ = -1;
    std::mutex mutex_;
    std::optional<SFollowedPosition> position_;
    std::uint64_t version_ = 0;
};

} // namespace varnoth
