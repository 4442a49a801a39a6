// game/pgn_writer_save.cpp: SaveGameAsPGN, one game of a collection saved as PGN: copied from
// the loaded text when it is unchanged, a new tag section in front of its kept movetext when
// only its header changed, else written whole.
#include "game/kept_game_text.h"
#include "game/pgn_move_text.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_tag_repeats.h"
#include "game/pgn_tokens.h"
#include "game/pgn_writer.h"

#include <algorithm>
#include <vector>

namespace varnoth {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Whether text written after out begins a line.
bool AtLineStart(std::string_view out) {
    return out.empty() || IsLineEnd(out.back());
}

// A "%" that began no escape line where it stood (something or blanks stood before it on its
// line) must not begin one where it is written, at the start of a line: a reader would skip that
// line, and whatever is written after the "%" on it, moves or a termination. A blank in front
// keeps it what it was. And one that began an escape line must begin a line where it is written
// too, also after the comment made of a damaged tag line that stood before a pair on its line:
// else a reader takes that line for movetext. A line end in front keeps it what it was.
void KeepLineStartOfPercent(std::string& out, bool landsAtLineStart, char first, bool beganALine) {
    if (first != '%' || landsAtLineStart == beganALine)
        return;
    out += beganALine ? "\r\n" : " ";
}

// The termination that ends a kept movetext: its last move token outside side lines, when that
// is a result token. Its extent in the game's text, or start npos when there is none.
// And what the text ends in: a termination put after it must not fall inside an unclosed
// comment, on the line of a line comment or escape line, or in a side line left open, where a
// reader takes it for part of that text or line (and the next header-only save would add
// another); nor may the next game.
struct Termination {
    std::size_t start = std::string_view::npos, end = 0;
    int result = -1;
    bool endsInOpenComment = false, endsInLineText = false;
    int openSideLines = 0;
};

// A game's text as the reader took it apart: where its tag pairs lie among the other things
// before its movetext, and how its movetext ends. Side lines are counted from the start of the
// text, as the reader counts them.
struct KeptGame {
    std::size_t prefixEnd = 0; // where the first tag pair begins (the movetext's start without one)
    std::vector<PgnToken> pairs; // tag pairs before the movetext, damaged ones included
    Termination termination;
};

KeptGame TakeApart(std::string_view text, std::size_t movetextStart, bool atFileStart) {
    const std::size_t from = atFileStart && text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    PgnTokenizer tokens(text, from, PgnTextEnd(text, from));
    KeptGame kept;
    kept.prefixEnd = movetextStart;
    Termination last;
    int depth = 0;
    PgnTokenKind lastKind = PgnTokenKind::End;
    bool lastClosed = true;
    for (PgnToken token = tokens.Next(); token.kind != PgnTokenKind::End; token = tokens.Next()) {
        if (token.start < movetextStart && token.kind == PgnTokenKind::TagPair) {
            if (kept.pairs.empty())
                kept.prefixEnd = token.start;
            kept.pairs.push_back(token);
        }
        if (token.kind == PgnTokenKind::VariationOpen) {
            ++depth;
        } else if (token.kind == PgnTokenKind::VariationClose) {
            depth -= depth > 0 ? 1 : 0;
        } else if (token.kind == PgnTokenKind::Move && depth == 0 && token.start >= movetextStart) {
            last = {token.start, token.end, PgnResultOfRaw(CollectMoveToken(token.text).raw)};
        }
        if (token.start >= movetextStart) {
            lastKind = token.kind;
            lastClosed = token.closed;
        }
    }
    if (last.result >= 0)
        kept.termination = last;
    kept.termination.endsInOpenComment = lastKind == PgnTokenKind::Comment && !lastClosed;
    kept.termination.endsInLineText =
        lastKind == PgnTokenKind::LineComment || lastKind == PgnTokenKind::Escape;
    kept.termination.openSideLines = depth;
    return kept;
}

// A damaged tag line as the comment the reader made of it, which reads back as that comment.
std::string AsComment(std::string_view line) {
    return "{" + BracedCommentText(line) + "}";
}

// Where piece, which holds a character that is not blank from first on, is cut so that blank
// lines do not pile up from one save to the next: after the line end that follows its last
// character that is not blank.
std::size_t EndAfterLastLine(std::string_view piece, std::size_t first) {
    std::size_t end = piece.size();
    while (end > first && IsBlank(piece[end - 1]))
        --end;
    while (end < piece.size() && (piece[end] == ' ' || piece[end] == '\t'))
        ++end;
    if (end < piece.size() && piece[end] == '\r')
        ++end;
    if (end < piece.size() && piece[end] == '\n')
        ++end;
    return end;
}

// Appends what stands between two tag pairs (damaged lines made comments): from its first
// character that is not blank through the line end after its last.
void AppendBetweenPairs(std::string& out, std::string_view piece) {
    std::size_t first = 0;
    while (first < piece.size() && IsBlank(piece[first]))
        ++first;
    if (first == piece.size())
        return;
    const std::size_t end = EndAfterLastLine(piece, first);
    // A piece begins right after a tag pair: its first character began a line only after a line
    // end.
    KeepLineStartOfPercent(out, AtLineStart(out), piece[first],
                           first > 0 && IsLineEnd(piece[first - 1]));
    out.append(piece.substr(first, end - first));
}

// A reader passes over dots: no token. When what stands between the pairs begins with dots and
// holds a token after them (a comment, a damaged tag line made one), the save read again has its
// movetext begin at that token, and the dots alone stand between the pairs, cut as such a piece
// is. They are cut so here already, or the blank lines after them would go at the second save.
void CutAfterLeadingDots(std::string& between) {
    const std::size_t token = between.find_first_not_of(" \t\r\n.");
    const std::size_t dot = between.find('.');
    if (token == std::string::npos || dot >= token)
        return;
    const std::size_t end = EndAfterLastLine(std::string_view(between).substr(0, token), dot);
    between.erase(end, token - end);
}

// Whether text put at position at (after a character that is not blank) of a game's text would
// stand on an escape line, which readers skip even inside a comment.
bool OnAnEscapeLine(std::string_view text, std::size_t at) {
    std::size_t lineStart = at;
    while (lineStart > 0 && text[lineStart - 1] != '\n' && text[lineStart - 1] != '\r')
        --lineStart;
    return lineStart < at && text[lineStart] == '%';
}

// What closes a comment left open at the end of own, a game's text, written right after it:
// "}", on a line of its own where that end stands on an escape line, which readers skip even
// inside a comment (a blank before it would be one more character of the comment).
std::string_view OpenCommentClosing(std::string_view own, bool atLineStart) {
    return !atLineStart && OnAnEscapeLine(own, own.size()) ? "\r\n}" : "}";
}

// A game whose header alone changed: what stood before its first tag pair, the new tag section,
// whatever else stood among its tag pairs (comments, escape lines; damaged tag lines, pairs that a
// later pair of their tag replaced, and what stood after a value or a "]" in its pair kept as
// comments, in the order the reader made them), then the kept movetext, with its termination
// made to agree with the Result tag. The tag's result wins when it is one; when the tag is open
// (ResultTagIsOpen), the termination's result becomes the tag's. Written again, the text gives the
// same bytes. Every byte kept is copied as it stands, as for a game saved unchanged: a NUL there
// was read so and reads back the same, whereas the "?" written for it in new text would be read as
// a glyph on the move before.
void WriteNewHeaderOverKeptText(ByteSink& out, const SGridFrame& game, std::string_view keptText,
                                std::string_view own, std::size_t movetextStart) {
    const KeptGame kept = TakeApart(own, movetextStart, game.textOffset == 0);
    const Termination& termination = kept.termination;
    const std::string_view tag = game.header[SSGFDetails::Result];
    int result = -1;
    for (int r = 0; r <= 3; ++r)
        if (tag == kPgnResultTexts[r])
            result = r;
    if (result <= 0 && ResultTagIsOpen(tag))
        result = termination.result > 0 ? termination.result : 0;
    else if (result < 0)
        result = 0; // a tag of another text: the game is written as unfinished
    const std::string_view resultTag = result != 0   ? kPgnResultTexts[result]
                                       : tag.empty() ? std::string_view("*")
                                                     : tag;
    const auto keep = [&](std::string_view bytes) { WriteKeptGameText(out, game, bytes); };
    keep(own.substr(0, kept.prefixEnd));
    // A game whose start no FEN pair gave, though it has one: the game refused each, and its
    // moves, not read, stand as they were written, from that pair's position. The pair is
    // written again, so that the game reads back as it was read, rather than its moves from the
    // standard start.
    std::string_view refusedFen;
    const auto isFen = [](const PgnToken& pair) {
        return !pair.damaged && HeaderTagIndex(TrimBlanks(pair.wholeName)) == kFenTagIndex;
    };
    if (!game.Node(game.root()).composed() &&
        std::any_of(kept.pairs.begin(), kept.pairs.end(), isFen)) {
        TagPairRepeats fens;
        for (const PgnToken& pair : kept.pairs)
            if (!pair.damaged)
                fens.Take(own, pair);
        refusedFen = fens.FenPair();
    }
    WritePGNTags(game, out, /*writeAP=*/0, keptText, resultTag, refusedFen);

    std::string between;
    std::string piece;
    std::size_t cursor = kept.prefixEnd;
    TagPairRepeats repeats;
    const auto addComment = [&](std::string_view text) {
        if (!piece.empty() && !IsBlank(piece.back()))
            piece += ' ';
        piece += AsComment(text);
    };
    for (const PgnToken& pair : kept.pairs) {
        piece.append(own.substr(cursor, pair.start - cursor));
        if (pair.damaged) {
            piece += AsComment(pair.text);
        } else {
            AppendBetweenPairs(between, piece);
            piece.clear();
            // What the new tag section does not hold, an earlier pair of the tag this one gives
            // again (or this FEN pair, refused after one the game took) and what stood after the
            // value, is kept as the comments the reader made of it.
            if (const NotKeptPair notKept = repeats.Take(own, pair); !notKept.pair.empty())
                addComment(std::string(notKept.pair) + "]");
            if (!pair.tail.empty())
                addComment(pair.tail);
        }
        if (!pair.stray.empty())
            addComment(pair.stray);
        cursor = pair.end;
    }
    if (cursor < movetextStart)
        piece.append(own.substr(cursor, movetextStart - cursor));
    AppendBetweenPairs(between, piece);
    CutAfterLeadingDots(between);
    const std::string_view movetext = own.substr(movetextStart);
    // The text's first character, after a byte-order mark at the file's start, begins a line.
    const std::size_t textStart =
        game.textOffset == 0 && own.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    if (!movetext.empty())
        KeepLineStartOfPercent(between, AtLineStart(between), movetext.front(),
                               movetextStart <= textStart || IsLineEnd(own[movetextStart - 1]));
    keep(between);

    const std::string_view written = kPgnResultTexts[result];
    if (termination.start == std::string_view::npos) {
        // No termination: one goes after the last character that is not blank, or, when the
        // text ends on a line that is text to its end (a line comment or escape line), at the
        // end of that line, whose trailing blanks are part of its text (an arrow's text keeps
        // them).
        std::size_t end = movetext.size();
        while (end > 0 && IsBlank(movetext[end - 1]))
            --end;
        const bool onEscapeLine = OnAnEscapeLine(own, movetextStart + end);
        if (termination.endsInLineText || (termination.endsInOpenComment && onEscapeLine))
            while (end < movetext.size() && (movetext[end] == ' ' || movetext[end] == '\t'))
                ++end;
        keep(movetext.substr(0, end));
        // A game of tags alone gets a line of its own for it, ended as a game is. An unclosed
        // comment is closed first (on a line of its own after an escape line in it), and so are
        // side lines left open; after a line comment or escape line it goes on a new line. What
        // is added is parted by blanks from the text before it, but never begins with one where
        // the movetext begins: a second save takes the blanks there for the tag section's and
        // drops them.
        std::string added = termination.endsInOpenComment ? (onEscapeLine ? "\r\n}" : "}")
                            : termination.endsInLineText  ? "\r\n"
                                                          : "";
        const bool afterText =
            end > 0 || (!between.empty() && between.back() != '\n' && between.back() != '\r');
        const auto append = [&](std::string_view piece) {
            if (added.empty() ? afterText : !added.ends_with("\r\n"))
                added.append(" ");
            added.append(piece);
        };
        for (int line = 0; line < termination.openSideLines; ++line)
            append(")");
        append(written);
        // Where the game's text ends in it, a line end parts it from what follows (the next
        // game may begin right after, and "*[Event" is one token).
        if (end == 0)
            added.append("\r\n\r\n");
        else if (end == movetext.size())
            added.append("\r\n");
        out.Write(added.data(), added.size());
        keep(movetext.substr(end));
        return;
    }
    const std::size_t start = termination.start - movetextStart;
    keep(movetext.substr(0, start));
    out.Write(written.data(), written.size());
    keep(movetext.substr(termination.end - movetextStart));
    // A comment left open after the termination is closed as one before it would be: the game
    // may be written before others, which it would otherwise take into the comment for any other
    // reader. It reads back as it was read, and a second save adds nothing.
    if (termination.endsInOpenComment) {
        const std::string_view closing = OpenCommentClosing(own, false);
        out.Write(closing.data(), closing.size());
    }
}

} // namespace

bool CopiedAsItStands(const SGridFrame& game, std::string_view keptText) {
    return !KeptGameText(game, keptText).empty() && TextCanBeCopied(game) &&
           (game.changeFlags() & kHeaderChanged) == 0;
}

void CloseCopiedGame(ByteSink& out, const SGridFrame& game, std::string_view keptText,
                     bool atLineStart) {
    const std::string_view own = KeptGameText(game, keptText);
    const std::size_t movetextStart = game.movetextOffset >= 0
                                          ? std::min<std::size_t>(game.movetextOffset, own.size())
                                          : own.size();
    const Termination ends = TakeApart(own, movetextStart, game.textOffset == 0).termination;
    // Each piece goes after the text, parted from it by a blank, or at the start of a line: a
    // line comment or escape line runs to its line's end, and readers skip an escape line even
    // inside a comment.
    std::string added;
    const auto append = [&](std::string_view piece, bool onALineOfItsOwn) {
        const bool lineStart = added.empty() ? atLineStart : added.back() == '\n';
        if (!lineStart)
            added.append(onALineOfItsOwn ? "\r\n" : " ");
        added.append(piece);
    };
    if (ends.endsInOpenComment)
        added.append(OpenCommentClosing(own, atLineStart));
    const auto afterLineText = [&] { return ends.endsInLineText && added.empty(); };
    for (int line = 0; line < ends.openSideLines; ++line)
        append(")", afterLineText());
    if (ends.start == std::string_view::npos)
        append("*", afterLineText() || movetextStart == own.size());
    out.Write(added.data(), added.size());
}

void SaveGameAsPGN(ByteSink& out, const SGridFrame& game, std::string_view keptText) {
    SaveGameAsPGN(out, game, keptText, game.app.settings.pgnLongAlgebraic);
}

void SaveGameAsPGN(ByteSink& rawOut, const SGridFrame& game, std::string_view keptText,
                   bool longAlgebraic) {
    const std::string_view own = KeptGameText(game, keptText);
    const bool copied = !own.empty() && TextCanBeCopied(game);
    if (copied && (game.changeFlags() & kHeaderChanged) == 0) {
        // An unchanged game is copied byte for byte, a NUL in it included: it reads back as it
        // was read.
        WriteKeptGameText(rawOut, game, own);
        return;
    }
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        if (copied) {
            if (game.movetextOffset >= 0 &&
                static_cast<std::uint32_t>(game.movetextOffset) <= game.textLength) {
                // A game without a tag section has the offset 0 and keeps its whole text.
                WriteNewHeaderOverKeptText(out, game, keptText, own,
                                           static_cast<std::size_t>(game.movetextOffset));
                return;
            }
        }
        WritePGN(game, out, /*variations=*/1, /*glyphs=*/0, game.app.settings.pgnExtensions ? 1 : 0,
                 longAlgebraic ? kPGNLong : kPGNShort, keptText);
    });
}

} // namespace varnoth
