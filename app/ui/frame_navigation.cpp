// app/ui/frame_navigation.cpp: the main window's navigation and tree-editing commands: the plain
// logic of NavigationCommands over the shown collection, with the move-number prompt.
#include "app/core/navigation_commands.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"

#include <wx/numdlg.h>

namespace varnoth {

void FrameWin::RegisterNavigationCommands() {
    NavigationServices services{
        services_.ui, [this]() -> std::optional<int> {
            const long number =
                wxGetNumberFromUser("Go to the position after White's move number:", "Move number",
                                    "Go To Move Number", 1, 0, 9999, this);
            if (number < 0)
                return std::nullopt;
            return static_cast<int>(number);
        }};
    navigation_ = std::make_unique<NavigationCommands>(files_->shown, std::move(services));
    navigation_->Register(commands_);
}

NavigationCommands& FrameWin::Navigation() {
    return *navigation_;
}

} // namespace varnoth
