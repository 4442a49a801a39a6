// app/ui/program_dialogs.h: ProgramDialogs, the command dialogs answered by the program's own
// dialogs: the move number, the FEN and PGN text import, the reorder key, the PGN export options
// and the RTF document's options.
#pragma once

#include "app/core/command_dialogs.h"
#include "dialogs/ui/text_import_dialog.h"

#include <array>
#include <functional>

class wxWindow;

namespace varnoth {

class ModelContext;
class UiServices;

class ProgramDialogs final : public CommandDialogs {
  public:
    /// The dialogs over parent, in the dialog font size that fontSize gives when each opens.
    /// Pasted games are read with model; the dialogs' own message boxes go to messages;
    /// placements[kImportFen] and placements[kImportPgn] keep where each import mode was last.
    ProgramDialogs(wxWindow* parent, std::function<int()> fontSize, ModelContext& model,
                   UiServices& messages, std::array<ImportPlacement, 2> placements);

    std::optional<int> AskMoveNumber() override;
    std::optional<std::string> AskFen() override;
    std::optional<PastedGames> AskPgn() override;
    std::optional<ReorderChoice> AskReorder() override;
    bool AskPgnExport(PGNExportOptions& options, const SGridFrame& game) override;
    bool AskPrintOptions(PrintOptions& options, std::string& header, std::string& footer,
                         std::array<std::uint32_t, 16>& custom) override;

  private:
    wxWindow* parent_;
    std::function<int()> fontSize_;
    ModelContext& model_;
    UiServices& messages_;
    std::array<ImportPlacement, 2> placements_;
};

} // namespace varnoth
