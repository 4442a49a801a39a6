// app/core/command_dialogs.h: CommandDialogs, the dialogs that the navigation, collection and
// file commands open, as the commands see them. The window implements it with the program's
// dialogs (app/ui/program_dialogs.h); tests answer it from a script.
#pragma once

#include "app/core/collection_commands.h"
#include "game/model_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace varnoth {

class SGridFrame;

/// Threading: the interface (GUI) thread only; every call is a modal dialog.
class CommandDialogs {
  public:
    virtual ~CommandDialogs() = default;

    /// " Go To Move Number": the number typed, or nothing when cancelled.
    virtual std::optional<int> AskMoveNumber() = 0;
    /// " FEN Import": the text typed (not checked), or nothing when cancelled.
    virtual std::optional<std::string> AskFen() = 0;
    /// " PGN Import": the games read from the pasted text, in text order, each keeping nothing
    /// of the text (DetachPastedGame); the reading errors were offered and the user chose to
    /// keep what was read. Nothing when cancelled.
    virtual std::optional<PastedGames> AskPgn() = 0;
    /// " Reorder Games In Collection": the key and direction, or nothing when cancelled.
    virtual std::optional<ReorderChoice> AskReorder() = 0;
    /// " PGN Export to Clipboard" for game, seeded with options, which hold the user's choice
    /// after Accept; false (options unchanged) when cancelled.
    virtual bool AskPgnExport(PGNExportOptions& options, const SGridFrame& game) = 0;
    /// " RTF Format Options", seeded with the RTF document's options, title and footer, which
    /// hold the user's choice after Accept; custom holds the colour chooser's custom colours.
    /// False (nothing changed) when cancelled.
    virtual bool AskPrintOptions(PrintOptions& options, std::string& header, std::string& footer,
                                 std::array<std::uint32_t, 16>& custom) = 0;
};

} // namespace varnoth
