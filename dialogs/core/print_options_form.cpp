// dialogs/core/print_options_form.cpp: the RTF options' check boxes, enable rules and sizes.
#include "dialogs/core/print_options_form.h"

#include <array>

namespace varnoth {

namespace {

using P = PrintOptions;

// Each entry binds a control id and its caption to a pointer to the PrintOptions field it edits. A
// window can then read or write every box in one loop over PrintOptionChecks, through
// options.*flag. The entries are not sorted by control id.
constexpr std::array<PrintOptionCheck, 23> kChecks = {{
    {3204, "Include page numbers", &P::pageNumbers},
    {3206, "Print in two columns", &P::twoColumns},
    {3202, "Print inline moves in full justification", &P::fullJustification},
    {3236, "Include an end diagram for all lines of play", &P::endDiagramAllLines},
    {3240, "Indent main line moves", &P::indentMainLine},
    {3210, "Print main line moves in bold", &P::boldMainLine},
    {3215, "Print main line moves in PGN short notation", &P::shortMainLine},
    {3208, "Print all lines of play ( otherwise just the current line )", &P::allLines},
    {3218, "Include game information", &P::gameInformation},
    {3220, "Date", &P::date},
    {3222, "Event", &P::event},
    {3224, "Players", &P::players},
    {3226, "Opening", &P::opening},
    {3232, "Footer", &P::footer},
    {3230, "Header", &P::header},
    {3238, "Include an end diagram for the main line of play", &P::endDiagramMainLine},
    {3235, "Include a diagram for every position with a comment", &P::diagramForComments},
    {3242, "Include a diagram for every bookmarked position", &P::diagramForBookmarks},
    {3244, "Do not prompt for a file name.  Use temporary file and display after creating it.",
     &P::temporaryFile},
    {3216, "Print variations in PGN short notation", &P::shortVariations},
    {3228, "File name", &P::fileName},
    {3229, "Game description", &P::gameDescription},
    {3280, "Indent comments", &P::indentComments},
}};

} // namespace

std::span<const PrintOptionCheck> PrintOptionChecks() {
    return kChecks;
}

// A flag counts as set when it is nonzero. Ids missing from the switch fall to the default and are
// enabled.
bool PrintOptionEnabled(const PrintOptions& options, int control) {
    switch (control) {
    case kPrintHeaderTextId:
        return options.header != 0;
    case kPrintFooterTextId:
        return options.footer != 0;
    // 3280 is the "Indent comments" box, enabled only while indentMainLine is 0. For example,
    // indentMainLine 1 disables it.
    case 3280:
        return options.indentMainLine == 0;
    // 3216 is "Print variations in PGN short notation", which makes sense only when allLines is
    // set.
    case 3216:
        return options.allLines != 0;
    // Per the table, these are Date, Event, Players, Opening, Game description and File name, all
    // gated by gameInformation.
    case 3220:
    case 3222:
    case 3224:
    case 3226:
    case 3229:
    case 3228:
        return options.gameInformation != 0;
    default:
        return true;
    }
}

// The sizes go into the form as decimal text so the dialog's edits start from the stored numbers.
// Accept turns them back into numbers.
PrintOptionsForm PrintOptionsForm::From(const PrintOptions& options, std::string header,
                                        std::string footer) {
    return {options, std::to_string(options.textSize), std::to_string(options.boardSquareSize),
            std::move(header), std::move(footer)};
}

// Both sizes are checked before anything is written, and CheckNumberField reports through the
// shared error. The block changes only when error is still empty after both checks, so a bad
// second size also keeps the first size from being stored.
std::optional<FieldError> PrintOptionsForm::Accept() {
    std::optional<FieldError> error;
    const auto text =
        CheckNumberField(textSize, kPrintTextSizeId, kPrintTextSizeMin, kPrintTextSizeMax, error);
    const auto square = CheckNumberField(squareSize, kPrintSquareSizeId, kPrintSquareSizeMin,
                                         kPrintSquareSizeMax, error);
    if (error) {
        return error;
    }
    // Both fields are written together, narrowed to the block's 32-bit fields within the ranges
    // that were just checked.
    options.textSize = static_cast<std::int32_t>(*text);
    options.boardSquareSize = static_cast<std::int32_t>(*square);
    return std::nullopt;
}

} // namespace varnoth
