// game/rtf_game_information.cpp: the boxed table of game information at the head of the RTF game
// document: file and place in the collection, players, event, date, opening and game comment.
#include "game/game_record.h"
#include "game/preview_lines.h"
#include "game/rtf_text.h"
#include "support/byte_sink.h"
#include "support/str_format.h"

namespace varnoth {

namespace {

// The table spans the page between the margins, in twips, with this cell margin.
constexpr int kTableRight = 11904 - 1152 - 1152 + 108;
// The same margin is used for both the left and right padding of the row.
constexpr int kCellMargin = 360;

void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

// A player's name as the table shows it: "(null)" for an absent one.
std::string PlayerName(std::string_view name) {
    // Only the missing side is replaced, so the pair still shows when one name is known: only
    // White "A" gives "A, (null)".
    return name.empty() ? "(null)" : RtfText(name);
}

} // namespace

void SPreview::WriteRTFGameInformation(ByteSink& out, const SGridFrame& game,
                                       std::string_view filePath) const {
    const PrintOptions& options = app_.settings.printOptions;
    const SSGFDetails& header = game.header;

    // This defines a one-cell table row with single borders on all sides of the row and the cell.
    // It is padded by kCellMargin, and its cell ends at kTableRight. Every paragraph written after
    // it is marked \intbl, so it lands inside that cell.
    Put(out,
        strformat("\r\n\\trowd\\trgaph108\\trleft-108\\trbrdrl\\brdrs\\brdrw10\\brdrcf0 "
                  "\\trbrdrt\\brdrs\\brdrw10\\brdrcf0 \\trbrdrr\\brdrs\\brdrw10\\brdrcf0 "
                  "\\trbrdrb\\brdrs\\brdrw10\\brdrcf0 \\trpaddl%d\\trpaddr%d\\trpaddfl3"
                  "\\trpaddfr3\\clbrdrl\\brdrw10\\brdrs\\brdrcf0\\clbrdrt\\brdrw10\\brdrs"
                  "\\brdrcf0\\clbrdrr\\brdrw10\\brdrs\\brdrcf0\\clbrdrb\\brdrw10\\brdrs\\brdrcf0"
                  " \\cellx%d\\pard\\intbl\\nowidctlpar\\pard\\intbl\\nowidctlpar",
                  kCellMargin, kCellMargin, kTableRight));
    Put(out, "\r\n\\qj");
    // The left indent of 1430 with a first line of -1430 starts each heading at the cell's edge,
    // while wrapped lines of a row start 1430 twips in.
    Put(out, "\\fi-1430\\li1430\\tx4320");

    bool firstRow = true;
    // The first row opens with one \par and later rows with two, which leaves an empty paragraph
    // between rows. The comment rows share the firstRow flag.
    const auto row = [&](std::string_view heading) {
        Put(out, firstRow ? "\r\n\\par" : "\r\n\\par\\par");
        firstRow = false;
        Put(out, heading);
    };

    // The place in the collection is added only when the collection holds more than one game, for
    // example "  [ 3/12 ]".
    if (options.fileName != 0 && !filePath.empty()) {
        row(" {\\b File:} \\tab ");
        Put(out, RtfText(filePath));
        const int count = owner_.GetGameCount();
        if (count > 1)
            Put(out, strformat("  [ %d/%d ]", owner_.GetGameNumber(game), count));
    }
    const std::string_view white = header[SSGFDetails::White];
    const std::string_view black = header[SSGFDetails::Black];
    if (options.players != 0 && (!white.empty() || !black.empty())) {
        row(" {\\b Players:} \\tab ");
        Put(out, PlayerName(white) + ", " + PlayerName(black));
    }
    if (const std::string_view event = header[SSGFDetails::Event];
        options.event != 0 && !event.empty()) {
        row(" {\\b Event:} \\tab ");
        Put(out, RtfText(event));
    }
    if (const std::string_view date = header[SSGFDetails::Date];
        options.date != 0 && !date.empty()) {
        row(" {\\b Date:} \\tab ");
        Put(out, RtfText(date));
    }
    const std::string_view opening = header[SSGFDetails::Opening];
    const std::string_view eco = header[SSGFDetails::ECO];
    if (options.opening != 0 && (!opening.empty() || !eco.empty())) {
        row(" {\\b Opening:} \\tab ");
        // With no opening name the ECO code stands alone. Otherwise the ECO follows the name in
        // parentheses.
        Put(out, opening.empty() ? RtfText(eco) : RtfText(opening) + "  ( " + RtfText(eco) + " )");
    }
    // No print option governs the comment: it is shown whenever the header holds one.
    if (const std::string_view comment = header[SSGFDetails::GameComment]; !comment.empty()) {
        bool firstLine = true;
        std::string_view rest = comment;
        while (!rest.empty()) {
            // When there is no '\n', substr takes the whole rest and remove_prefix empties it,
            // which ends the loop after this line.
            const std::size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            // Empty lines, including lines holding only '\r', are skipped. A comment made only of
            // such lines writes no row, since the heading waits for the first non-empty line.
            if (line.empty())
                continue;
            if (firstLine)
                row(" {\\b Comment:} ");
            // The first line shares the heading's paragraph. Each later line becomes a new
            // paragraph starting at the tab.
            Put(out, firstLine ? "\\tab " : "\\par \\tab ");
            Put(out, RtfText(line));
            firstLine = false;
        }
    }
    // This closes the paragraph, the cell and the row. The final \pard ends the table formatting
    // for what follows.
    Put(out, "\\par\\pard\\intbl\\cell\\row\\pard");
}

} // namespace varnoth
