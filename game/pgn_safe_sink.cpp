// game/pgn_safe_sink.cpp: PgnSafeSink and the warning for the bytes it replaced.
#include "game/pgn_safe_sink.h"

#include "game/game_record.h"
#include "support/str_format.h"

#include <string>

namespace varnoth {

void PgnSafeSink::Write(const char* data, std::size_t size) {
    Pass(data, size, /*keepNul=*/false);
}

void PgnSafeSink::WriteKept(const char* data, std::size_t size) {
    Pass(data, size, /*keepNul=*/true);
}

void PgnSafeSink::Pass(const char* data, std::size_t size, bool keepNul) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (!IsTextEndByte(data[i]) || (keepNul && data[i] == '\0'))
            continue;
        if (i > from)
            out_.Write(data + from, i - from);
        out_.Write(&kPgnEndByteReplacement, 1);
        ++replaced_;
        from = i + 1;
    }
    if (size > from)
        out_.Write(data + from, size - from);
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
    const int number = GetGameNumber(game.app, game);
    game.app.readErrors.Add(
        strformat("Warning.\r\nGame number %d of the collection holds %zu byte(s) NUL or 0x1A, "
                  "which readers take as the end of the text and which PGN cannot hold.\r\nEach "
                  "was written as '%c'.",
                  number, count, kPgnEndByteReplacement),
        number);
}

} // namespace varnoth
