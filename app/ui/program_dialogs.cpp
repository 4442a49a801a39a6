// app/ui/program_dialogs.cpp: ProgramDialogs.
#include "app/ui/program_dialogs.h"

#include "dialogs/core/editing_forms.h"
#include "dialogs/ui/option_dialogs.h"
#include "dialogs/ui/small_edit_dialogs.h"
#include "game/game_record.h"

namespace varnoth {

// The font size is kept as a function and called each time a dialog opens, so a size changed in
// between is used.
ProgramDialogs::ProgramDialogs(wxWindow* parent, std::function<int()> fontSize, ModelContext& model,
                               UiServices& messages, std::array<ImportPlacement, 2> placements)
    : parent_(parent), fontSize_(std::move(fontSize)), model_(model), messages_(messages),
      placements_(std::move(placements)) {}

// Each question ends with nullopt, or with false for the two that fill in values, whenever the
// dialog closes with anything but IDOK.
std::optional<int> ProgramDialogs::AskMoveNumber() {
    SDlgMoveTo dialog(parent_, fontSize_(), &messages_);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return static_cast<int>(dialog.MoveNumber());
}

std::optional<std::string> ProgramDialogs::AskFen() {
    // FEN mode gets no model, so no games are read from its text, and it uses its own slot of
    // placements.
    SDlgComment dialog(parent_, kImportFen, fontSize_(), nullptr, placements_[kImportFen],
                       &messages_);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.text;
}

std::optional<PastedGames> ProgramDialogs::AskPgn() {
    // Accept reads the games, offers the reading errors and asks whether to keep them.
    SDlgComment dialog(parent_, kImportPgn, fontSize_(), &model_, placements_[kImportPgn],
                       &messages_);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The games are moved out of the dialog, and each one goes through DetachPastedGame before the
    // caller receives them.
    PastedGames games = std::move(dialog.games);
    for (const std::unique_ptr<SGridFrame>& game : games)
        DetachPastedGame(*game);
    return games;
}

std::optional<ReorderChoice> ProgramDialogs::AskReorder() {
    SDlgReorder dialog(parent_, fontSize_(), &messages_);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // Any nonzero descending value counts as true.
    return ReorderChoice{dialog.sortKey, dialog.descending != 0};
}

bool ProgramDialogs::AskPgnExport(PGNExportOptions& options, const SGridFrame& game) {
    // The dialog is told whether the main line from the game's root has branches.
    SDlgPGNExport dialog(parent_, fontSize_(), MainLineHasBranches(game, game.root()), &messages_);
    // The dialog starts from the caller's options, and they are written back only after IDOK, so a
    // cancel leaves them as they were.
    dialog.options = options;
    if (dialog.DoModal() != IDOK)
        return false;
    options = dialog.options;
    return true;
}

bool ProgramDialogs::AskPrintOptions(PrintOptions& options, std::string& header,
                                     std::string& footer, std::array<std::uint32_t, 16>& custom) {
    SDlgPrintOptions dialog(parent_, fontSize_(), options, header, footer, custom, &messages_);
    if (dialog.DoModal() != IDOK)
        return false;
    // Options, header and footer are copied back only on IDOK.
    options = dialog.Options();
    header = dialog.Header();
    footer = dialog.Footer();
    return true;
}

} // namespace varnoth
