// support/dyn_dialog_template.h: DynDialogTemplate, the description of a dialog built in memory:
// its header, caption, font and the controls added at run time, with their default placement in
// dialog units and their ids.
#pragma once

#include "support/dialog_units.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

/// The first id handed to controls added without one.
inline constexpr std::uint32_t kFirstAutoControlId = 1024;

/// The next free control id of the process, starting at kFirstAutoControlId; never reset.
std::uint32_t NextAutoControlId();

/// The head of a dialog template.
struct DynDialogHeader {
    /// Visible, caption, system menu, set-font.
    std::uint32_t style = 0x10C80040;
    /// Modal frame.
    std::uint32_t exStyle = 1;
    /// The number of controls written into the template.
    std::uint16_t itemCount = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
};

/// One control of the dialog.
struct DynDialogItem {
    std::string className;
    /// The control type number; 0 when the class is unknown (such an item is never created).
    std::uint32_t type = 0;
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    /// Rectangle in dialog units.
    DialogRect rect;
    std::string caption;
    /// True when written into the template, false when created as a child window.
    bool inTemplate = false;

    /// The id the control's window gets: a template stores 16 bits of it.
    std::uint32_t WindowId() const { return inTemplate ? (id & 0xFFFF) : id; }
};

class DynDialogTemplate {
  public:
    /// margin is the layout margin M of the dialogs (DialogMargin); the bounding rectangle
    /// starts as (0, 0, M/2, M/2).
    explicit DynDialogTemplate(int margin);

    /// Adds a control by type number (its class name from the table); it is created as a child
    /// window, or written into the template when inTemplate. Without rect the control takes the
    /// next row below the others. Returns the control's id: the given one, or the next free id
    /// when id is 0.
    std::uint32_t AddControl(std::uint32_t type, std::string caption, std::uint32_t style,
                             std::uint32_t exStyle, std::optional<DialogRect> rect,
                             std::uint32_t id, bool inTemplate = false);

    /// The same by window class name; an unknown name gives an item of type 0.
    std::uint32_t AddControlOfClass(std::string className, std::string caption, std::uint32_t style,
                                    std::uint32_t exStyle, std::optional<DialogRect> rect,
                                    std::uint32_t id, bool inTemplate = false);

    /// Makes the dialog's size from the bounding rectangle grown by M/2 at the right and at the
    /// bottom, as every run does (so each run grows it again).
    void PrepareRun();

    void AddStyle(std::uint32_t bits) { header_.style |= bits; }
    void RemoveStyle(std::uint32_t bits) { header_.style &= ~bits; }

    const DynDialogHeader& Header() const { return header_; }
    const DialogRect& Bounding() const { return bounding_; }
    const std::vector<DynDialogItem>& Items() const { return items_; }
    int Margin() const { return margin_; }

    std::string caption;
    /// The dialog font: face and point size.
    std::string fontFace = "Microsoft Sans Serif";
    int fontHeight = 9;
    bool modeless = false;
    bool centre = false;

  private:
    std::uint32_t Add(DynDialogItem item, std::optional<DialogRect> rect);

    int margin_;
    DynDialogHeader header_;
    DialogRect bounding_;
    std::vector<DynDialogItem> items_;
};

} // namespace varnoth
