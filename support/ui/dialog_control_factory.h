// support/ui/dialog_control_factory.h: the toolkit's control for each kind of control a dialog
// built in memory holds, with the kind's style bits turned into the toolkit's.
#pragma once

#include "support/dyn_dialog_template.h"

#include <wx/gdicmn.h>

class wxWindow;

namespace varnoth {

/// The toolkit window id of a control id: IDOK and IDCANCEL become the toolkit's OK and Cancel
/// ids, so that Enter and Escape reach them; other ids stay.
int ToolkitId(std::uint32_t id);
/// The control id of a toolkit window id (the reverse of ToolkitId).
std::uint32_t ControlId(int toolkitId);

/// Creates the control of item as a child of parent at rect (pixels). When object is given it
/// must be an uncreated window of the kind's class (or a class derived from it), and it is
/// created as the control; otherwise a new window is made. Returns the created window, or null
/// when the kind is unknown, object is of another class, or creation fails (a new window is
/// then deleted again; object is left to its owner).
wxWindow* CreateDialogControl(const DynDialogItem& item, wxWindow* parent, wxWindow* object,
                              const wxRect& rect);

} // namespace varnoth
