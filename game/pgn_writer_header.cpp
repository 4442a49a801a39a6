// game/pgn_writer_header.cpp: WritePGN and WritePGNHeader, with the tag
// value escaping EscapeTagValue.
#include "game/move_notation.h"
#include "game/pgn_description_tag.h"
#include "game/pgn_safe_sink.h"
#include "game/pgn_writer.h"

namespace varnoth {

namespace {

void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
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

void WritePGNHeader(const SGridFrame& game, ByteSink& rawOut, int writeAP,
                    std::string_view fileText) {
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        WritePGNTags(game, out, writeAP, fileText, PGNResultTag(game));
    });
}

void WritePGNTags(const SGridFrame& game, ByteSink& out, int writeAP, std::string_view fileText,
                  std::string_view resultTag, std::string_view refusedFen) {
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
    // The game's description has no standard tag: it gets one of its own, its line ends escaped,
    // which other readers carry as a tag they do not know.
    if (const std::string_view description = header[SSGFDetails::GameComment];
        !description.empty()) {
        Put(out, "[");
        Put(out, kDescriptionTag);
        Put(out, " \"");
        Put(out, DescriptionTagValue(description));
        Put(out, "\"]\r\n");
    }

    // A start other than the standard one: a different placement, or a composed root whose side
    // to move, rights, en-passant square or move number differ (without the FEN a reader would
    // start from White to move and refuse "1... e5").
    Board board;
    GetBoardAtNode(app, game.root(), board);
    const bool composedRoot = game.Node(game.root()).composed();
    std::string fen;
    if (board != app.startBoard || composedRoot) {
        fen = game.GetFENAtNode(game.root(), board);
        if (board != app.startBoard || fen != kStandardStartFEN) {
            Put(out, "[SetUp \"1\"]\r\n");
            PutTag(out, "FEN", fen);
        }
    } else if (!refusedFen.empty()) {
        Put(out, "[SetUp \"1\"]\r\n");
        Put(out, refusedFen);
        Put(out, "]\r\n");
    }

    if (const std::string_view extra = game.ExtraTags(); !extra.empty()) {
        Put(out, extra);
        Put(out, "\r\n");
    } else if (!fileText.empty() && (game.changeFlags() & kTextCurrent) && game.textLength != 0 &&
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

void WritePGN(const SGridFrame& game, ByteSink& rawOut, int variations, int glyphs, int codes,
              int layout, std::string_view fileText) {
    WriteSafely(rawOut, game, [&](ByteSink& out) {
        WritePGNHeader(game, out, codes, fileText);
        int columns = 0;
        WritePGNMoves(game, out, game.root(), columns, variations, glyphs, codes, layout);
        Put(out, "\r\n\r\n");
    });
}

} // namespace varnoth
