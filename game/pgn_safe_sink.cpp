// game/pgn_safe_sink.cpp: PgnSafeSink and the warning for the bytes it replaced.
#include "game/pgn_safe_sink.h"

#include "game/game_record.h"
#include "support/str_format.h"

#include <cstring>
#include <string>

namespace varnoth {

void PgnSafeSink::Write(const char* data, std::size_t size) {
    Pass(data, size, /*keepNul=*/false);
}

void PgnSafeSink::WriteKept(const char* data, std::size_t size) {
    Pass(data, size, /*keepNul=*/true);
}

void PgnSafeSink::Pass(const char* data, std::size_t size, bool keepNul) {
    // Each byte that ends a text is looked for with memchr, which searches many bytes at a
    // time; where one was found is kept until the pass reaches it, so that every byte is looked
    // at once for each of the two.
    if (size == 0)
        return;
    const char* const end = data + size;
    const auto next = [end](const char* from, char byte) {
        const void* at = std::memchr(from, byte, static_cast<std::size_t>(end - from));
        return at != nullptr ? static_cast<const char*>(at) : end;
    };
    const char* nextEof = next(data, '\x1A');
    const char* nextNul = keepNul ? end : next(data, '\0');
    const char* from = data;
    while (from != end) {
        const char* const hit = nextEof < nextNul ? nextEof : nextNul;
        if (hit > from)
            out_.Write(from, static_cast<std::size_t>(hit - from));
        if (hit == end)
            break;
        out_.Write(&kPgnEndByteReplacement, 1);
        ++replaced_;
        from = hit + 1;
        if (hit == nextEof)
            nextEof = next(from, '\x1A');
        else
            nextNul = next(from, '\0');
    }
}

void WriteKeptGameText(ByteSink& out, const SGridFrame& game, std::string_view text) {
    if (auto* safe = dynamic_cast<PgnSafeSink*>(&out)) {
        safe->WriteKept(text.data(), text.size());
        return;
    }
    PgnSafeSink safe(out);
    safe.WriteKept(text.data(), text.size());
    if (safe.Replaced() != 0)
        WarnOfReplacedBytes(game, safe.Replaced());
}

void WarnOfReplacedBytes(const SGridFrame& game, std::size_t count) {
    const int number = static_cast<int>(game.listNumber);
    game.app.readErrors.AddWriteNote(
        strformat("Warning.\r\nGame number %d of the collection holds %zu byte(s) NUL or 0x1A, "
                  "which readers take as the end of the text and which PGN cannot hold.\r\nEach "
                  "was written as '%c'.",
                  number, count, kPgnEndByteReplacement),
        number);
}

} // namespace varnoth
