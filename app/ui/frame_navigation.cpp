// app/ui/frame_navigation.cpp: the main window's navigation and tree-editing commands: the plain
// logic of NavigationCommands over the shown collection, with the move-number dialog.
#include "app/core/command_dialogs.h"
#include "app/core/navigation_commands.h"
#include "app/ui/frame_files.h"
#include "app/ui/frame_win.h"

namespace varnoth {

void FrameWin::RegisterNavigationCommands() {
    NavigationServices services{services_.ui, [this] { return Dialogs().AskMoveNumber(); }};
    navigation_ = std::make_unique<NavigationCommands>(files_->shown, std::move(services));
    navigation_->Register(commands_);
}

NavigationCommands& FrameWin::Navigation() {
    return *navigation_;
}

} // namespace varnoth
