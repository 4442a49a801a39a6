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
    /// Writes bytes copied unchanged from the text a game was read from: a NUL there was read as
    /// it stands and reads back the same, so it is passed on; a 0x1A is still replaced, since it
    /// would end the text wherever it stood.
    void WriteKept(const char* data, std::size_t size);
    std::size_t Replaced() const { return replaced_; }

  private:
    void Pass(const char* data, std::size_t size, bool keepNul);

    ByteSink& out_;
    std::size_t replaced_ = 0;
};

/// Calls write with a sink that lets no NUL or 0x1A reach out: out itself when it is a
/// PgnSafeSink already (its owner then warns), else a PgnSafeSink around it, after which a
/// warning naming game and the count is added to the reading-error list (which a save shows
/// when it is done) if anything was replaced.
template <typename Write> void WriteSafely(ByteSink& out, const SGridFrame& game, Write&& write);

/// Adds the warning that count bytes of game could not be written (see WriteSafely) to the
/// reading-error list, as a note of what was written (SErrorList::AddWriteNote).
void WarnOfReplacedBytes(const SGridFrame& game, std::size_t count);

/// Writes text, a game's text copied unchanged from the text it was read from, to out as
/// PgnSafeSink::WriteKept does (through out itself when it is a PgnSafeSink, else with the
/// warning of WriteSafely should a 0x1A be replaced).
void WriteKeptGameText(ByteSink& out, const SGridFrame& game, std::string_view text);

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
