// dialogs/ui/option_dialogs.h: the option dialogs of the exports and the collection: SDlgPGNExport
// (PGN export to the clipboard), SDlgReorder (sort key and direction) and SDlgPrintOptions (the
// RTF document's options).
#pragma once

#include "dialogs/core/print_options_form.h"
#include "dialogs/ui/modal_dialog.h"
#include "game/model_settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace varnoth {

class SColourStatic;

class SDlgPGNExport : public ModalDialog {
  public:
    /// hasVariations: whether the game's main line has a side line (MainLineHasBranches); when
    /// not, "Include variations" is shown greyed, its value still exchanged.
    SDlgPGNExport(wxWindow* parent, int fontSize, bool hasVariations,
                  UiServices* messages = nullptr);

    /// The "PGN Export Options" block: set before DoModal, read after IDOK.
    PGNExportOptions options;

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;

  private:
    bool hasVariations_;
};

class SDlgReorder : public ModalDialog {
  public:
    SDlgReorder(wxWindow* parent, int fontSize, UiServices* messages = nullptr);

    /// After IDOK: the key's row (0 ECO .. 5 Event) and 1 for descending order.
    int sortKey = 0;
    int descending = 0;

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
};

class SDlgPrintOptions : public ModalDialog {
  public:
    /// custom: the user's custom colours, offered by the variations colour's chooser (which goes
    /// through messages, or real dialogs when null).
    SDlgPrintOptions(wxWindow* parent, int fontSize, const PrintOptions& options,
                     const std::string& header, const std::string& footer,
                     std::array<std::uint32_t, 16>& custom, UiServices* messages = nullptr);

    /// After IDOK: the block with the sizes typed and the colour chosen, and the two texts.
    const PrintOptions& Options() const { return form_.options; }
    const std::string& Header() const { return form_.header; }
    const std::string& Footer() const { return form_.footer; }
    /// The variations colour's sample (for tests).
    SColourStatic* Sample() const { return sample_; }

  protected:
    void BuildControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void ApplyEnableRules();
    void ChooseVariationsColour();

    PrintOptionsForm form_;
    std::array<std::uint32_t, 16>& custom_;
    SColourStatic* sample_ = nullptr;
    DialogRect sampleRect_;
    bool bound_ = false;
};

} // namespace varnoth
