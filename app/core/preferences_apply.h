// app/core/preferences_apply.h: the user preferences accepted in the preferences sheet taken into
// the settings in the command's steps, with what each step changed, so that the main window
// renews only the pens, brushes, strip, fonts and labels that depend on it.
#pragma once

#include "app/core/app_settings.h"

#include <vector>

namespace varnoth {

inline constexpr int kCmdPreferences = 1294;

/// What taking the preferences changed.
struct PreferenceChanges {
    bool strip = false;     ///< grid or border colour or chess font: the glyph strip and previews
    bool arrowPens = false; ///< arrow colour or "DoubleArrow": the arrow pens and brush
    bool movePen = false;   ///< the move-list moves colour
    bool boxBrush = false;  ///< "Box Colour"
    bool relabel = false;   ///< piece letters or "ShortNotation": the bookmark labels
    std::vector<FontRoleIndex> fonts; ///< the font roles whose font, bold or italic changed
};

/// Takes the preferences the sheet edits from chosen into settings: the colours (grid, arrow,
/// border, background, box and the font roles' colours), "DoubleArrow", the chess font, the font
/// roles, the display and file options, "Graded Option", "Backup Files" (at least 1),
/// "FileViewer", "RTFEditor" and "PieceInitials" (completed or cut to six letters, in capitals:
/// lower-case letters could never be typed on the composer's board). Other settings
/// (placements, dialog font size, export and print options) are left alone.
PreferenceChanges ApplyPreferences(AppSettings& settings, const AppSettings& chosen);

} // namespace varnoth
