// game/pgn_safe_sink.cpp: PgnSafeSink and the warning for the bytes it replaced.
#include "game/pgn_safe_sink.h"

#include "game/game_record.h"
#include "support/str_format.h"

#include <string>

namespace varnoth {

void PgnSafeSink::Write(const char* data, std::size_t size) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (!IsTextEndByte(data[i]))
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
