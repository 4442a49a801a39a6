// game/model_settings.h: the user settings that the game model reads, as plain values. The
// application fills them from the settings file and again when the preferences change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace varnoth {

/// The choices of the PGN export to the clipboard ("PGN Export Options"; all 0 when absent).
struct PGNExportOptions {
    std::int32_t includeVariations = 0; // 1: side lines too, also in the irregular-move check
    std::int32_t glyphs = 0;            // 1: "!?" in place of NAGs
    std::int32_t preview = 0;           // 1: show the text in the viewer instead of copying it
    std::int32_t notation = 0;          // the PGN writer's layout, 0..3
    std::int32_t extensions = 0;        // 1: the program's "%" codes
};

/// The options of the RTF game document ("Print Options", stored whole: 28 little-endian 32-bit
/// fields in this order). Flags are 0 or 1.
struct PrintOptions {
    std::int32_t notEdited0 = 6;
    std::int32_t pageNumbers = 1;        // "Include page numbers"
    std::int32_t twoColumns = 1;         // "Print in two columns"
    std::int32_t fullJustification = 0;  // "Print inline moves in full justification"
    std::int32_t endDiagramAllLines = 0; // "Include an end diagram for all lines of play"
    std::int32_t textSize = 10;          // "Text size", points
    std::int32_t boardSquareSize = 18;   // "Board square size", points
    std::int32_t indentMainLine = 1;     // "Indent main line moves"
    std::int32_t boldMainLine = 1;       // "Print main line moves in bold"
    std::int32_t shortMainLine = 0;      // "Print main line moves in PGN short notation"
    std::int32_t allLines = 1;           // "Print all lines of play ( otherwise just the ... )"
    std::int32_t gameInformation = 1;    // "Include game information"
    std::int32_t date = 1;               // "Date"
    std::int32_t event = 1;              // "Event"
    std::int32_t players = 1;            // "Players"
    std::int32_t opening = 1;            // "Opening"
    std::int32_t footer = 1;             // "Footer"
    std::int32_t header = 1;             // "Header"
    std::int32_t endDiagramMainLine = 1; // "Include an end diagram for the main line of play"
    std::int32_t notEdited76 = 1;
    std::int32_t diagramForComments = 1;  // "Include a diagram for every position with a comment"
    std::int32_t diagramForBookmarks = 1; // "Include a diagram for every bookmarked position"
    std::int32_t temporaryFile = 0;       // "Do not prompt for a file name.  Use temporary ..."
    std::int32_t shortVariations = 1;     // "Print variations in PGN short notation"
    std::int32_t fileName = 1;            // "File name"
    std::int32_t gameDescription = 1;     // "Game description"
    std::int32_t indentComments = 1;      // "Indent comments"
    std::uint32_t variationsColour = 0x8C0000; // "&Variations", as "%06X"
};
static_assert(sizeof(PrintOptions) == 112);

/// The sizes the document can be written with, in points (PrintOptions::textSize and
/// boardSquareSize): a size of 0 or of thousands of points gives a document no word processor
/// shows sensibly.
inline constexpr std::uint32_t kPrintTextSizeMin = 4;
inline constexpr std::uint32_t kPrintTextSizeMax = 72;
inline constexpr std::uint32_t kPrintSquareSizeMin = 8;
inline constexpr std::uint32_t kPrintSquareSizeMax = 100;

struct ModelSettings {
    /// Letters for king, queen, rook, bishop, knight, pawn ("PieceInitials"); always six.
    std::string pieceInitials = "KQRBNP";
    bool shortNotation = false;      // "ShortNotation"
    bool badContinuation = true;     // "Bad Continuation": keep movetext that cannot be read
    bool pgnExtensions = false;      // "PGNExtensions"
    bool pgnLongAlgebraic = false;   // "PGNLongAlgebraic"
    bool ecoByTransposition = false; // "ECOByTransposition"
    std::string fileViewer;          // "FileViewer": program that shows text files; may be empty

    // PGN export to the clipboard and the program's temporary folder
    PGNExportOptions pgnExportOptions;   // kept here for the export dialog and the next export
    std::filesystem::path tempDirectory; // the temporary folder, made at start-up when missing

    // The RTF game document
    PrintOptions printOptions; // "Print Options"

    // Title, footer and chess font of the RTF game document
    /// "PrintHeaderText": the document's title; when the key is absent, the program's name and
    /// version ("%s v%s").
    std::string printHeaderText = "Varnoth v16.3 Portable";
    std::string printFooterText = "Varnoth Game Editor"; // "PrintFooterText"
    /// "Chess Font Type": 0-4, the chess font of the diagrams (any other number shows as 3).
    int chessFontType = 3;
    /// The face name and RTF character set of that font as installed: 2 (symbol) only for a
    /// font with a symbol character map; 0 for one mapped by Unicode, which a word processor
    /// would garble under the symbol character set.
    std::string chessFontFace = "Chess Merida";
    int chessFontCharset = 0;
};

/// The "PieceInitials" setting as the model uses it: a shorter value is completed with the last
/// letters of "KQRBNP", a longer one is cut to six.
inline std::string NormalisePieceInitials(std::string_view value) {
    constexpr std::string_view kDefault = "KQRBNP";
    std::string letters(value.substr(0, 6));
    letters += kDefault.substr(letters.size());
    return letters;
}

} // namespace varnoth
