// app/ui/frame_bookmarks.cpp: the main window's bookmark and arrow commands: the plain logic of
// BookmarkCommands over the shown collection, with the bookmarks dialog.
#include "app/core/bookmark_commands.h"
#include "app/ui/bookmarks_dialog.h"
#include "app/ui/frame_win.h"

namespace varnoth {

void FrameWin::RegisterBookmarkCommands() {
    BookmarkServices services{services_.ui, [this](SGridFrame& game) {
                                  return RunBookmarksDialog(this, game, services_.session,
                                                            services_.model, services_.ui);
                              }};
    bookmarkCommands_ = std::make_unique<BookmarkCommands>(Shown(), std::move(services));
    bookmarkCommands_->Register(commands_);
}

BookmarkCommands& FrameWin::Bookmarks() {
    return *bookmarkCommands_;
}

} // namespace varnoth
