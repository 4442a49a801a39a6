// app/ui/help_box.h: the About and help boxes of the program's windows, each shown where the user
// last left it (kept in the profile).
#pragma once

#include <string>

class wxWindow;

namespace varnoth {

class AppSession;

/// Shows the text store's topic under its title in a modal box over parent; the box's rectangle is
/// read from and kept in the profile under placementKey.
void ShowHelpBox(wxWindow* parent, AppSession& session, int topic, int title,
                 const std::string& placementKey);

} // namespace varnoth
