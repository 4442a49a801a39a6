// support/ui/info_box.h: SDynAbout3, the resizable read-only rich-text box of the About command
// and of the help buttons, which remembers where the user left it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <wx/dialog.h>

class wxButton;
class wxTextCtrl;

namespace varnoth {

/// Where a box was last left on the screen: left, top, right, bottom.
using BoxRectangle = std::array<std::int32_t, 4>;

/// Reads and keeps the rectangles of the boxes by their placement keys.
struct BoxPlacements {
    std::function<std::optional<BoxRectangle>(const std::string& key)> load;
    std::function<void(const std::string& key, const BoxRectangle&)> save;
};

class SDynAbout3 : public wxDialog {
  public:
    /// A box showing the text store's header, the topic (expanded with version, build date,
    /// build time and body), and trailer; its caption is a blank and the title entry.
    SDynAbout3(wxWindow* parent, const std::string& version, const std::string& buildDate,
               const std::string& buildTime, const std::string& body, int topic, int title,
               int header, int trailer, BoxPlacements placements, const std::string& placementKey,
               int dialogFontSize);

    /// The plain text shown (for tests).
    wxString ShownText() const;
    /// The Close button (for tests).
    wxButton* CloseButton() const { return close_; }
    /// Keeps the box's rectangle under its placement key.
    void SavePlacement();

    void EndModal(int code) override;

  private:
    void ArrangeControls();
    void OnSize(wxSizeEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    BoxPlacements placements_;
    std::string placementKey_;
    wxTextCtrl* text_ = nullptr;
    wxButton* close_ = nullptr;
    int margin_ = 0;
};

} // namespace varnoth
