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
