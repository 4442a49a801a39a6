// app/ui/tool_icons.cpp: the tool-bar buttons' pictures, looked up by command in the PNG files
// compiled into the program.
#include "app/ui/tool_icons.h"

#include "app/core/annotation_commands.h"
#include "app/core/bookmark_commands.h"
#include "app/core/classify_commands.h"
#include "app/core/collection_commands.h"
#include "app/core/compose_command.h"
#include "app/core/file_commands.h"
#include "app/core/game_moves.h"
#include "app/core/help_contents.h"
#include "app/core/navigation_commands.h"
#include "app/core/played_moves.h"
#include "app/core/preferences_apply.h"
#include "app/core/view_commands.h"
#include "app/ui/tool_icon_files.h"

#include <wx/image.h>
#include <wx/vector.h>

namespace varnoth {

namespace {

struct CommandPicture {
    int id;
    std::string_view name;
};

// Commands with a meaning the desktop has a picture for use the desktop theme's picture
// (see resources/icons/README); the chess commands have pictures of their own.
constexpr CommandPicture kPictures[] = {
    {kCmdAddGame, "add-game"},
    {kCmdLoadFile, "load-file"},
    {kCmdSave, "save"},
    {kCmdReLoad, "reload"},
    {kCmdNewCollection, "new-collection"},
    {kCmdImportFiles, "import-files"},
    {kCmdDeleteGame, "delete-game"},
    {kCmdExportRtf, "export-rtf"},
    {kCmdAddPgn, "paste-pgn"},
    {kCmdCopyPgn, "copy-pgn"},
    {kCmdAddFen, "paste-fen"},
    {kCmdCopyFen, "copy-fen"},
    {1694, "save-gif"},   // Save Board Position as GIF Image
    {1690, "copy-image"}, // Copy BMP Image to Clipboard
    {kCmdEngineLaunch, "engine"},
    {kCmdExplorerLaunch, "explorer"},
    {kCmdCompose, "compose-position"},
    {kCmdGameDetails, "game-information"},
    {kCmdViewGameFile, "view-game-file"},
    {kCmdDisplayGames, "display-games"},
    {kCmdOpenings, "opening-statistics"},
    {kCmdPlayers, "player-statistics"},
    {kCmdEvents, "event-statistics"},
    {kCmdResult, "game-result"},
    {kCmdRateGameMove, "rate-move"},
    {kCmdRatePosition, "rate-position"},
    {kCmdMarkPrimary, "mark-primary"},
    {kCmdToggleBookmark, "set-bookmark"},
    {kCmdClassifyCurrent, "eco-classification"},
    {kCmdPreferences, "preferences"},
    {kCmdReverseBoard, "reverse-board"},
    {kCmdHelpContents, "help-contents"},
    {1264, "web-page"}, // Web Page
    {kCmdFirstGame, "first-game"},
    {kCmdLastGame, "last-game"},
    {kCmdPreviousGame, "previous-game"},
    {kCmdNextGame, "next-game"},
    {kCmdStartPosition, "start-position"},
    {kCmdEndPosition, "end-position"},
    {kCmdPreviousPosition, "previous-position"},
    {kCmdNextPosition, "next-position"},
    {kCmdGoToPrimary, "go-to-primary"},
    {kCmdDisplayBookmarks, "display-bookmarks"},
    {kCmdFindComment, "find-comment"},
};

} // namespace

std::string_view ToolIconName(int id) {
    for (const CommandPicture& picture : kPictures) {
        if (picture.id == id) {
            return picture.name;
        }
    }
    return {};
}

wxBitmapBundle ToolIcon(int id, int size) {
    const std::string_view name = ToolIconName(id);
    if (name.empty()) {
        return {};
    }
    // The pictures are PNG files, which the toolkit reads only once their reader is added.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    // A bundle's own size is its smallest picture's, and a bar shows its buttons at the size
    // their bundles agree on: the bundle starts at the bar's size, the larger pictures serve
    // scaled displays.
    wxVector<wxBitmap> bitmaps;
    for (const ToolIconFile& file : ToolIconFiles()) {
        if (file.name == name && file.size >= size) {
            bitmaps.push_back(wxBitmap::NewFromPNGData(file.data, file.length));
        }
    }
    return bitmaps.empty() ? wxBitmapBundle() : wxBitmapBundle::FromBitmaps(bitmaps);
}

} // namespace varnoth
