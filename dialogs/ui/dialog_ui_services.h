// dialogs/ui/dialog_ui_services.h: DialogUiServices, the prompts of the layers below the windows
// answered by the program's dialogs: message boxes, the board selection chooser in its four
// modes, and the system colour chooser.
#pragma once

#include "support/ui/wx_ui_services.h"
#include "support/ui_services.h"

#include <functional>

namespace varnoth {

class DialogUiServices final : public UiServices {
  public:
    /// parent owns the boxes and choosers (null: none); fontSize gives "DoModal_FontSize" as
    /// the settings hold it when a chooser opens (null: 8).
    explicit DialogUiServices(wxWindow* parent = nullptr, std::function<int()> fontSize = {})
        : boxes_(parent), parent_(parent), fontSize_(std::move(fontSize)) {}
    void SetParent(wxWindow* parent);

    int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
    bool ChoosePromotion(int& result) override;
    bool ChooseSelection(int mode, int& result) override;
    bool ChooseColour(std::uint32_t& colour, std::string_view caption,
                      std::array<std::uint32_t, 16>& custom) override;

  private:
    int FontSize() const { return fontSize_ ? fontSize_() : 8; }

    WxUiServices boxes_;
    wxWindow* parent_;
    std::function<int()> fontSize_;
};

} // namespace varnoth
