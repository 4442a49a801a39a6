// game/pgn_writer_header.cpp: SGridFrame::WritePGN and SGridFrame::WritePGNHeader, with the tag
// helpers EscapeTagValue, WriteExtraTags and CollectExtraTags.
#include "game/move_notation.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_tokens.h"
#include "game/pgn_writer.h"

#include <array>

namespace varnoth {

namespace {

void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A raw tag value as it stands in a text, written so that it reads back as the same raw value:
// its escapes kept, a quote no backslash escapes escaped, and a backslash left unescaped at its
// end (by an older writer) escaped.
void PutRawTagValue(ByteSink& out, std::string_view value) {
    std::string written;
    written.reserve(value.size() + 2);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size() && (value[i + 1] == '"' || value[i + 1] == '\\')) {
            written += c;
            written += value[++i];
        } else if (c == '"' || (c == '\\' && i + 1 == value.size())) {
            written += '\\';
            written += c;
        } else {
            written += c;
        }
    }
    Put(out, written);
}

// Tags whose values the header keeps in its own slots, or which it writes itself (SetUp, FEN).
bool IsKeptTag(std::string_view name) {
    constexpr std::array<std::string_view, 17> kKept = {
        "BLACK",     "WHITE",       "SITE",    "RESULT", "DATE",     "EVENT",
        "EVENTDATE", "ROUND",       "OPENING", "ECO",    "BLACKELO", "WHITEELO",
        "BOARD",     "TIMECONTROL", "FEN",     "SETUP",  "ANNOTATOR"};
    constexpr std::size_t kLongest = 11;
    if (name.size() > kLongest)
        return false;
    char upper[kLongest];
    for (std::size_t i = 0; i < name.size(); ++i)
        upper[i] = Upper(name[i]);
    const std::string_view key(upper, name.size());
    for (std::string_view kept : kKept)
        if (kept == key)
            return true;
    return false;
}

// One tag line "[name \"value\"]\r\n" with the value escaped.
void PutTag(ByteSink& out, std::string_view name, std::string_view value) {
    Put(out, "[");
    Put(out, name);
    Put(out, " \"");
    Put(out, EscapeTagValue(value));
    Put(out, "\"]\r\n");
}

// The FEN of the standard start with White to move and every right, as a composed root whose
// position is the ordinary start gives it.
constexpr std::string_view kStandardStartFEN =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

} // namespace

std::string EscapeTagValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
        case '\r':
            if (i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += ' ';
            break;
        case '\n':
            out += ' ';
            break;
        case '[':
            out += '(';
            break;
        case ']':
            out += ')';
            break;
        case '\\':
        case '"':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
        }
    }
    return out;
}

int WriteExtraTags(ByteSink& out, std::string_view text) {
    const std::size_t end = text.size();
    // The first game of a file may begin with a UTF-8 byte-order mark, which readers skip.
    std::size_t pos = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    const std::size_t first = pos;
    // Escape lines ("%" lines) are passed over wherever they stand, as the reader passes over
    // them: between pairs, and inside a name (a quote on such a line opens no value).
    const auto skipEscapeLine = [&] {
        if (text[pos] != '%' || (pos != first && text[pos - 1] != '\n' && text[pos - 1] != '\r'))
            return false;
        while (pos < end && text[pos] != '\n' && text[pos] != '\r')
            ++pos;
        while (pos < end && (text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
        return true;
    };
    int wrote = 0;
    for (;;) {
        while (pos < end) {
            if (IsBlank(text[pos]))
                ++pos;
            else if (!skipEscapeLine())
                break;
        }
        if (pos == end || text[pos] != '[')
            return wrote;
        // The name runs to the first double quote.
        ++pos;
        std::string fullName;
        while (pos < end && text[pos] != '"') {
            if (!skipEscapeLine())
                fullName += text[pos++];
        }
        if (pos == end)
            return wrote;
        std::string_view name = fullName;
        while (!name.empty() && IsBlank(name.front()))
            name.remove_prefix(1);
        while (!name.empty() && IsBlank(name.back()))
            name.remove_suffix(1);

        ++pos; // past the opening quote
        while (pos < end && IsBlank(text[pos]))
            ++pos;
        const std::size_t valueStart = pos;
        // The value runs to its closing quote as the reader finds it (escapes, a backslash left
        // unescaped at its end, quotes left unescaped inside it).
        bool strayQuotes = false;
        const std::size_t closing = TagValueEnd(text, valueStart, end, &strayQuotes);
        if (closing == std::string_view::npos)
            return wrote;
        const std::string_view value = text.substr(valueStart, closing - valueStart);
        pos = closing;
        if (!value.empty() && !IsKeptTag(name)) {
            if (wrote)
                Put(out, "\r\n");
            Put(out, "[");
            Put(out, name);
            Put(out, " \"");
            PutRawTagValue(out, value);
            Put(out, "\"]");
            wrote = 1;
        }
        while (pos < end && text[pos] != ']')
            ++pos;
        if (pos == end)
            return wrote;
        ++pos;
    }
}

std::string CollectExtraTags(std::string_view text) {
    MemorySink sink;
    WriteExtraTags(sink, text);
    return std::move(sink.bytes);
}

void SGridFrame::WritePGNHeader(ByteSink& rawOut, int writeAP, std::string_view fileText) const {
    WriteSafely(rawOut, *this, [&](ByteSink& out) {
        WritePGNTags(*this, out, writeAP, fileText, PGNResultTag(*this));
    });
}

void WritePGNTags(const SGridFrame& game, ByteSink& out, int writeAP, std::string_view fileText,
                  std::string_view resultTag) {
    const SSGFDetails& header = game.header;
    const ModelContext& app = game.app;
    auto always = [&](const char* name, SSGFDetails::Field field, std::string_view empty) {
        const std::string_view value = header[field];
        PutTag(out, name, value.empty() ? empty : value);
    };
    always("Event", SSGFDetails::Event, "?");
    always("EventDate", SSGFDetails::EventDate, "?");
    always("Site", SSGFDetails::Site, "?");
    always("Date", SSGFDetails::Date, "?");
    always("Round", SSGFDetails::Round, "?");
    always("White", SSGFDetails::White, "?");
    always("Black", SSGFDetails::Black, "?");
    PutTag(out, "Result", resultTag);

    // Ratings are written with the standard's tag names, which other programs compare with
    // regard to case; the reader takes either spelling.
    auto whenSet = [&](const char* name, SSGFDetails::Field field) {
        if (!header[field].empty())
            PutTag(out, name, header[field]);
    };
    whenSet("Board", SSGFDetails::Board);
    whenSet("TimeControl", SSGFDetails::TimeControl);
    whenSet("WhiteElo", SSGFDetails::WhiteELO);
    whenSet("BlackElo", SSGFDetails::BlackELO);
    whenSet("Opening", SSGFDetails::Opening);
    whenSet("ECO", SSGFDetails::ECO);
    whenSet("Annotator", SSGFDetails::Annotator);

    // A start other than the standard one: a different placement, or a composed root whose side
    // to move, rights, en-passant square or move number differ (without the FEN a reader would
    // start from White to move and refuse "1... e5").
    Board board;
    GetBoardAtNode(app, game.root, board);
    const bool composedRoot = game.Node(game.root).composed();
    std::string fen;
    if (board != app.startBoard || composedRoot) {
        fen = game.GetFENAtNode(game.root, board);
        if (board != app.startBoard || fen != kStandardStartFEN) {
            Put(out, "[SetUp \"1\"]\r\n");
            PutTag(out, "FEN", fen);
        }
    }

    if (const std::string_view extra = game.ExtraTags(); !extra.empty()) {
        Put(out, extra);
        Put(out, "\r\n");
    } else if (!fileText.empty() && (game.changeFlags & kTextCurrent) && game.textLength != 0 &&
               game.textOffset <= fileText.size()) {
        const std::string_view own = fileText.substr(game.textOffset, game.textLength);
        if (WriteExtraTags(out, own))
            Put(out, "\r\n");
    }

    Put(out, "\r\n");
    if (writeAP) {
        Put(out, "%AP[");
        Put(out, kPGNProductName);
        Put(out, ":");
        Put(out, kPGNProductVersion);
        Put(out, "]\r\n");
    }
}

void SGridFrame::WritePGN(ByteSink& rawOut, int variations, int glyphs, int codes, int layout,
                          std::string_view fileText) const {
    WriteSafely(rawOut, *this, [&](ByteSink& out) {
        WritePGNHeader(out, codes, fileText);
        int columns = 0;
        WritePGNMoves(out, root, columns, variations, glyphs, codes, layout);
        Put(out, "\r\n\r\n");
    });
}

} // namespace varnoth
