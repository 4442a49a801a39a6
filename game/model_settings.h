// game/model_settings.h: the user settings that the game model reads, as plain values. The
// application fills them from the settings file and again when the preferences change.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

struct ModelSettings {
    /// Letters for king, queen, rook, bishop, knight, pawn ("PieceInitials"); always six.
    std::string pieceInitials = "KQRBNP";
    bool shortNotation = false;      // "ShortNotation"
    bool badContinuation = true;     // "Bad Continuation": keep movetext that cannot be read
    bool pgnExtensions = false;      // "PGNExtensions"
    bool pgnLongAlgebraic = false;   // "PGNLongAlgebraic"
    bool ecoByTransposition = false; // "ECOByTransposition"
    std::string fileViewer;          // "FileViewer": program that shows text files; may be empty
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
