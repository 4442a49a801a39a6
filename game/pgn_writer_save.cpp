// game/pgn_writer_save.cpp: SaveGameAsPGN, one game of a collection saved as PGN: copied from
// the loaded text when it is unchanged, a new tag section in front of its kept movetext when
// only its header changed, else written whole.
#include "game/pgn_safe_sink.h"
#include "game/pgn_tokens.h"
#include "game/pgn_writer.h"

namespace varnoth {

namespace {

constexpr std::string_view kResultTags[] = {"*", "1-0", "0-1", "1/2-1/2"};

// 1..3 for a decisive or drawn result token, 0 for "*", -1 for anything else.
int ResultToken(std::string_view text) {
    for (int result = 0; result <= 3; ++result)
        if (text == kResultTags[result])
            return result;
    return -1;
}

// The termination that ends a kept movetext: its last token outside side lines, when that is
// a result token. Its extent in movetext, or start npos when there is none.
// Without one, what the text ends in: a termination put after it must not fall inside an
// unclosed comment, on the line of a line comment or escape line, or in a side line left open,
// where a reader takes it for part of that text or line (and the next header-only save would add
// another).
struct Termination {
    std::size_t start = std::string_view::npos, end = 0;
    int result = -1;
    bool endsInOpenComment = false, endsInLineText = false;
    int openSideLines = 0;
};

Termination FindTermination(std::string_view movetext) {
    PgnTokenizer tokens(movetext, 0, PgnTextEnd(movetext, 0));
    Termination last;
    int depth = 0;
    PgnTokenKind lastKind = PgnTokenKind::End;
    bool lastClosed = true;
    for (PgnToken token = tokens.Next(); token.kind != PgnTokenKind::End; token = tokens.Next()) {
        lastKind = token.kind;
        lastClosed = token.closed;
        if (token.kind == PgnTokenKind::VariationOpen)
            ++depth;
        else if (token.kind == PgnTokenKind::VariationClose && depth > 0)
            --depth;
        else if (token.kind == PgnTokenKind::Move && depth == 0)
            last = {token.start, token.end, ResultToken(token.text)};
    }
    if (last.result >= 0)
        return last;
    Termination none;
    none.endsInOpenComment = lastKind == PgnTokenKind::Comment && !lastClosed;
    none.endsInLineText = lastKind == PgnTokenKind::LineComment || lastKind == PgnTokenKind::Escape;
    none.openSideLines = depth;
    return none;
}

// A game whose header alone changed: the new tag section, then the kept movetext, with its
// termination made to agree with the Result tag. The tag's result wins when it is one; when the
// tag is empty, "*" or "?", the termination's result becomes the tag's.
void WriteNewHeaderOverKeptMovetext(ByteSink& out, const SGridFrame& game,
                                    std::string_view keptText, std::string_view movetext) {
    const std::string_view tag = game.header[SSGFDetails::Result];
    const Termination termination = FindTermination(movetext);
    int result = ResultToken(tag);
    if (result <= 0 && (tag.empty() || tag == "*" || tag == "?"))
        result = termination.result > 0 ? termination.result : 0;
    else if (result < 0)
        result = 0; // a tag of another text: the game is written as unfinished
    const std::string_view resultTag = result != 0   ? kResultTags[result]
                                       : tag.empty() ? std::string_view("*")
                                                     : tag;
    WritePGNTags(game, out, /*writeAP=*/0, keptText, resultTag);
    if (termination.start == std::string_view::npos) {
        // No termination: one goes after the last character that is not blank.
        std::size_t end = movetext.size();
        while (end > 0 && (movetext[end - 1] == ' ' || movetext[end - 1] == '\t' ||
                           movetext[end - 1] == '\r' || movetext[end - 1] == '\n'))
            --end;
        out.Write(movetext.data(), end);
        // A game of tags alone gets a line of its own for it, ended as a game is. An unclosed
        // comment is closed first, and so are side lines left open; after a line comment or
        // escape line it goes on a new line.
        std::string added = termination.endsInOpenComment ? "}"
                            : termination.endsInLineText  ? "\r\n"
                                                          : "";
        for (int line = 0; line < termination.openSideLines; ++line)
            added.append(" )");
        if (!added.ends_with("\r\n") && (end > 0 || !added.empty()))
            added.append(" ");
        added.append(kResultTags[result]);
        if (end == 0)
            added.append("\r\n\r\n");
        out.Write(added.data(), added.size());
        out.Write(movetext.data() + end, movetext.size() - end);
        return;
    }
    out.Write(movetext.data(), termination.start);
    out.Write(kResultTags[result].data(), kResultTags[result].size());
    out.Write(movetext.data() + termination.end, movetext.size() - termination.end);
}

} // namespace

void SaveGameAsPGN(ByteSink& rawOut, const SGridFrame& game, std::string_view keptText) {
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        const bool sliceInside = !keptText.empty() && game.textLength != 0 &&
                                 game.textOffset <= keptText.size() &&
                                 game.textLength <= keptText.size() - game.textOffset;
        if (sliceInside) {
            const std::string_view own = keptText.substr(game.textOffset, game.textLength);
            if (game.changeFlags == kTextCurrent) {
                out.Write(own.data(), own.size());
                return;
            }
            if (game.changeFlags == (kTextCurrent | kHeaderChanged) && game.movetextOffset >= 0 &&
                static_cast<std::uint32_t>(game.movetextOffset) <= game.textLength) {
                // All of the slice from the movetext offset on: a game without a tag section
                // has the offset 0 and keeps its whole text.
                const std::string_view movetext = own.substr(game.movetextOffset);
                WriteNewHeaderOverKeptMovetext(out, game, keptText, movetext);
                return;
            }
        }
        const ModelSettings& settings = game.app.settings;
        game.WritePGN(out, /*variations=*/1, /*glyphs=*/0, settings.pgnExtensions ? 1 : 0,
                      settings.pgnLongAlgebraic ? kPGNLong : kPGNShort, keptText);
    });
}

} // namespace varnoth
