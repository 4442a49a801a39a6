// game/pgn_writer_header.cpp: SGridFrame::WritePGN and SGridFrame::WritePGNHeader, with the tag
// helpers EscapeTagValue, WriteExtraTags and CollectExtraTags.
#include "game/move_notation.h"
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
    for (char c : value) {
        switch (c) {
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
    int wrote = 0;
    for (;;) {
        while (pos < end && IsBlank(text[pos]))
            ++pos;
        if (pos == end || text[pos] != '[')
            return wrote;
        const std::size_t nameStart = ++pos;
        while (pos < end && text[pos] != '"')
            ++pos;
        if (pos == end)
            return wrote;
        std::size_t nameEnd = pos;
        std::size_t nameFrom = nameStart;
        while (nameFrom < nameEnd && IsBlank(text[nameFrom]))
            ++nameFrom;
        while (nameEnd > nameFrom && IsBlank(text[nameEnd - 1]))
            --nameEnd;
        const std::string_view name = text.substr(nameFrom, nameEnd - nameFrom);

        ++pos; // past the opening quote
        while (pos < end && IsBlank(text[pos]))
            ++pos;
        const std::size_t valueStart = pos;
        // The value runs to its closing quote; "\"" and "\\" inside it are escapes. A value
        // that ends in "\" followed by the closing quote, blanks and "]" (as older writers left
        // a backslash unescaped) ends before that backslash, which is then written escaped.
        std::string_view value;
        bool danglingBackslash = false;
        bool closed = false;
        while (pos < end) {
            const char c = text[pos];
            if (c == '"') {
                value = text.substr(valueStart, pos - valueStart);
                closed = true;
                break;
            }
            if (c == '\\' && pos + 1 < end && text[pos + 1] == '"') {
                std::size_t after = pos + 2;
                while (after < end && (text[after] == ' ' || text[after] == '\t'))
                    ++after;
                if (after < end && text[after] == ']') {
                    value = text.substr(valueStart, pos - valueStart);
                    danglingBackslash = true;
                    closed = true;
                    ++pos; // onto the quote that closes the value
                    break;
                }
                pos += 2;
                continue;
            }
            pos += c == '\\' && pos + 1 < end ? 2 : 1;
        }
        if (!closed)
            return wrote;
        if ((!value.empty() || danglingBackslash) && !IsKeptTag(name)) {
            if (wrote)
                Put(out, "\r\n");
            Put(out, "[");
            Put(out, name);
            Put(out, " \"");
            Put(out, value);
            if (danglingBackslash)
                Put(out, "\\\\");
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

void SGridFrame::WritePGNHeader(ByteSink& out, int writeAP, std::string_view fileText) const {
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
    always("Result", SSGFDetails::Result, "*");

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
    GetBoardAtNode(app, root, board);
    const bool composedRoot = Node(root).composed();
    std::string fen;
    if (board != app.startBoard || composedRoot) {
        fen = GetFENAtNode(root, board);
        if (board != app.startBoard || fen != kStandardStartFEN) {
            Put(out, "[SetUp \"1\"]\r\n");
            PutTag(out, "FEN", fen);
        }
    }

    if (const std::string_view extra = ExtraTags(); !extra.empty()) {
        Put(out, extra);
        Put(out, "\r\n");
    } else if (!fileText.empty() && (changeFlags & kTextCurrent) && textLength != 0 &&
               textOffset <= fileText.size()) {
        const std::string_view own = fileText.substr(textOffset, textLength);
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

void SGridFrame::WritePGN(ByteSink& out, int variations, int glyphs, int codes, int layout,
                          std::string_view fileText) const {
    WritePGNHeader(out, codes, fileText);
    int columns = 0;
    WritePGNMoves(out, root, columns, variations, glyphs, codes, layout);
    Put(out, "\r\n\r\n");
}

} // namespace varnoth
