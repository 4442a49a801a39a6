// game/pgn_safe_sink.h: PgnSafeSink, the sink every PGN the program writes passes through: it
// replaces the bytes that a game reader takes as the end of its text, which PGN cannot escape.
#pragma once

#include "support/byte_sink.h"

#include <cstddef>
#include <string_view>

namespace varnoth {

class SGridFrame;

/// Written in place of a byte that ends a reader's text.
inline constexpr char kPgnEndByteReplacement = '?';

/// True for the bytes a reader takes as the end of its text: 0x1A ends a PGN text (a DOS end
/// mark) and NUL an ECH text.
inline bool IsTextEndByte(char c) {
    return c == '\0' || c == '\x1A';
}

/// Passes every byte on to the sink it wraps, each NUL and 0x1A replaced by
/// kPgnEndByteReplacement, and counts the replacements.
class PgnSafeSink final : public ByteSink {
  public:
    explicit PgnSafeSink(ByteSink& out) : out_(out) {}
    void Write(const char* data, std::size_t size) override;
    std::size_t Replaced() const { return replaced_; }

  private:
    ByteSink& out_;
    std::size_t replaced_ = 0;
};

/// Calls write with a sink that lets no NUL or 0x1A reach out: out itself when it is a
/// PgnSafeSink already (its owner then warns), else a PgnSafeSink around it, after which a
/// warning naming game and the count is added to the reading-error list (which a save shows
/// when it is done) if anything was replaced.
template <typename Write> void WriteSafely(ByteSink& out, const SGridFrame& game, Write&& write);

/// Adds the warning that count bytes of game could not be written (see WriteSafely).
void WarnOfReplacedBytes(const SGridFrame& game, std::size_t count);

template <typename Write> void WriteSafely(ByteSink& out, const SGridFrame& game, Write&& write) {
    if (dynamic_cast<PgnSafeSink*>(&out) != nullptr) {
        write(out);
        return;
    }
    PgnSafeSink safe(out);
    write(static_cast<ByteSink&>(safe));
    if (safe.Replaced() != 0)
        WarnOfReplacedBytes(game, safe.Replaced());
}

} // namespace varnoth
