// analysis/position_mailbox.cpp: SPositionMailbox over an eventfd.
#include "analysis/position_mailbox.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace varnoth {

// With EFD_NONBLOCK, Drain's read of a zero counter returns at once instead of blocking the engine
// thread. EFD_CLOEXEC keeps the descriptor from passing across exec. If eventfd fails, wake_ stays
// at -1.
SPositionMailbox::SPositionMailbox() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SPositionMailbox::~SPositionMailbox() {
    if (wake_ >= 0)
        ::close(wake_);
}

void SPositionMailbox::Put(const SFollowedPosition& position) {
    {
        std::lock_guard lock(mutex_);
        // Every field of SFollowedPosition is compared, so putting an identical position neither
        // bumps the version nor wakes the engine thread.
        if (position_ && position_->SamePosition(position) &&
            position_->previousNode == position.previousNode &&
            position_->previousHash == position.previousHash &&
            position_->irregularMove == position.irregularMove &&
            position_->composedPosition == position.composedPosition)
            return;
        position_ = position;
        ++version_;
    }
    // The wake is sent only after the lock is released, once the new position and version can be
    // read.
    Poke();
}

std::optional<SFollowedPosition> SPositionMailbox::Take(std::uint64_t* seen) {
    // The drain comes before the read. A Put that lands after the drain is either seen by this
    // Take or leaves the descriptor readable again, so no wake is lost.
    Drain();
    std::lock_guard lock(mutex_);
    if (version_ == *seen || !position_)
        return std::nullopt;
    *seen = version_;
    return position_;
}

void SPositionMailbox::Poke() {
    if (wake_ < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter is already readable, which is all a wake needs.
    [[maybe_unused]] const ssize_t ignored = ::write(wake_, &one, sizeof one);
}

void SPositionMailbox::Drain() {
    if (wake_ < 0)
        return;
    std::uint64_t count = 0;
    // One read resets the counter to zero however many writes came before it. A failed read on a
    // zero counter is ignored.
    [[maybe_unused]] const ssize_t ignored = ::read(wake_, &count, sizeof count);
}

} // namespace varnoth
