// dialogs/core/text_import.h: the text import dialog without its window: a pasted text read as
// PGN games, with the readers' error list offered and the question whether to keep what was read.
#pragma once

#include "game/game_record.h"
#include "game/model_context.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The two modes of the dialog.
inline constexpr int kImportFen = 0;
inline constexpr int kImportPgn = 1;

inline constexpr int kImportTextId = 670;
inline constexpr int kImportFixBracesId = 672;

/// The caption of a mode.
std::string_view ImportCaption(int mode);

/// The question asked when the text had errors.
inline constexpr std::string_view kImportErrorQuestion =
    "Some PGN errors were detected.  Lines of play will be truncated.\r\n\r\nContinue?";

/// The games read from a text, in text order.
using ImportedGames = std::vector<std::unique_ptr<SGridFrame>>;

/// Reads every game of text in full, each on a fresh copy of the start board. The readers' error
/// list of app is emptied first. With fixNestedBraces, braces nested in a comment become square
/// brackets before reading. errorsSeen is set when any game had an error.
ImportedGames ReadPgnImport(ModelContext& app, std::string text, bool fixNestedBraces,
                            bool& errorsSeen);

/// Accepting the dialog in PGN mode: reads text into games (replacing what an earlier attempt
/// left there); when errors were seen, offers the error list (through app.ui, file stem
/// "Varnoth", the "FileViewer" program) and asks whether to go on. False, with games emptied,
/// when the user goes back to the text; true when the dialog may close.
bool AcceptPgnImport(ModelContext& app, const std::string& text, bool fixNestedBraces,
                     ImportedGames& games);

} // namespace varnoth
