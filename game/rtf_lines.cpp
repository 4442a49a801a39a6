// game/rtf_lines.cpp: one line of the RTF game document by its type code (SPreview::WriteRTFLine):
// paragraph breaks between kinds of line, move rows, results, variations, comments and diagrams.
#include "game/game_record.h"
#include "game/preview_lines.h"
#include "support/byte_sink.h"
#include "support/str_format.h"

namespace varnoth {

namespace {

// This marks that no line has been written yet. When rtfPrevious_ equals it, neither the check
// below nor startParagraph closes a paragraph.
constexpr char kNoLineYet = '\x88';

void Put(ByteSink& out, std::string_view text) {
    out.Write(text.data(), text.size());
}

} // namespace

void SPreview::WriteRTFLine(ByteSink& out, const SPreviewLine& line, const SGridFrame* game) {
    const ModelSettings& settings = app_.settings;
    const PrintOptions& options = settings.printOptions;
    const char type = line.text.empty() ? '\r' : line.text[0];
    const char previous = rtfPrevious_;
    // The first byte is the type code, so the text proper starts after it.
    const std::string_view text = std::string_view(line.text).substr(line.text.empty() ? 0 : 1);

    // This also closes a brace group that a diagram or comment left open. Those two kinds keep
    // their group open until the next paragraph ends.
    const auto closeParagraph = [&] {
        Put(out, "\r\n\\par");
        if (rtfGroupOpen_) {
            Put(out, "}");
            rtfGroupOpen_ = false;
        }
    };
    // A new kind of line ends the paragraph (a diagram takes care of itself), and so does every
    // further variation line.
    if ((type != previous && type != kLineMarks && previous != kLineMarks &&
         previous != kNoLineYet) ||
        (type == kLineSideLine && previous == kLineSideLine))
        closeParagraph();
    // The check above may already have closed a paragraph, so a change of kind writes two \par: a
    // move row after a comment gives an empty paragraph between them. Consecutive move rows get
    // only this one.
    const auto startParagraph = [&] {
        if (previous != kNoLineYet)
            closeParagraph();
    };

    switch (type) {
    case kLineMarks: {
        startParagraph();
        if (options.twoColumns != 0 || options.indentMainLine == 0)
            Put(out, "{\\keep\\keepn\\qc");
        else
            Put(out, "{\\keep\\keepn\\li1440");
        // \fs counts half-points, so a square size of 20 gives \fs40.
        Put(out, strformat("\\f5\\fs%lld ", 2LL * options.boardSquareSize));
        rtfGroupOpen_ = true;
        if (game != nullptr && line.node != kNoNode) {
            // Font types 0 to 4 are used as they are; any other value falls back to 3.
            const int style = settings.chessFontType >= 0 && settings.chessFontType <= 4
                                  ? settings.chessFontType
                                  : 3;
            std::string diagram;
            game->WriteNodeDiagram(line.node, style, 0, 1, &diagram);
            Put(out, diagram);
        }
        break;
    }
    case kLineMoveRow:
        startParagraph();
        // The closing brace below is written only when this bold group was opened.
        Put(out, options.boldMainLine != 0 ? "{\\b " : " ");
        WriteRTFText(out, text, 1);
        if (options.boldMainLine != 0)
            Put(out, "}");
        break;
    case kLineResult:
        startParagraph();
        Put(out, "{");
        WriteRTFText(out, text, 1);
        Put(out, "}");
        break;
    case kLineSideLine:
        startParagraph();
        Put(out, "{\\cf2 ");
        WriteRTFText(out, text, 1);
        Put(out, "}");
        break;
    case kLineComment:
        startParagraph();
        Put(out, "{");
        if (options.indentComments != 0 && options.indentMainLine == 0) {
            if (options.fullJustification == 0)
                Put(out, "\\qj");
            Put(out, options.twoColumns != 0 ? "\\li360 " : "\\li720 ");
        } else if (options.fullJustification == 0) {
            Put(out, "\\qj ");
        }
        // Comment text goes through WriteRTFText with flag 0, where move, result and variation
        // lines pass 1. The group stays open for closeParagraph to close.
        WriteRTFText(out, text, 0);
        rtfGroupOpen_ = true;
        break;
    default: // a blank line
        break;
    }
    // This is recorded for the next call, blank lines included, so a blank line also counts as a
    // change of kind.
    rtfPrevious_ = type;
}

} // namespace varnoth
