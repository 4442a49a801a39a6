// app/core/app_settings.h: AppSettings, the user settings of section "Settings" of the settings
// file, read at start-up and written at exit, with the records that are kept there as Base64.
#pragma once

#include "game/model_settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class ProfileFile;

/// Where a window was last placed by the user and its list-column widths (68 bytes, stored
/// whole, little-endian). valid is 1 once the user has placed the window.
struct WindowDimensions {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int32_t valid = 0;
    std::array<std::int32_t, 12> columnWidths{};
};
static_assert(sizeof(WindowDimensions) == 68);

/// A font as the settings file keeps it (60 bytes: height, width, escapement, orientation and
/// weight as 32-bit numbers, eight 8-bit fields, a NUL-terminated face name of at most 31
/// characters). A negative height is the character height in pixels, a positive one the cell
/// height.
struct LogFontRecord {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::array<char, 32> faceName{};

    /// A plain font of that face (cut to 31 characters), height and weight.
    static LogFontRecord Plain(const char* face, std::int32_t height, std::int32_t weight);
    /// The face name up to its NUL (all 32 bytes when a stored record has none).
    std::string Face() const;
};
static_assert(sizeof(LogFontRecord) == 60);

/// The largest font height, in pixels, that a stored font may ask for: far above the sizes the
/// font chooser offers (72 points), and small enough for every text measure to stay in range.
inline constexpr std::int32_t kLargestFontHeight = 400;

/// One of the text-font roles: its font, whether the settings file held it (otherwise the font
/// is the role's default), and its colour (0x00BBGGRR) where the role has one.
struct FontRole {
    LogFontRecord font;
    bool stored = false;
    std::uint32_t colour = 0;
};

/// The font roles, in the order the application keeps them.
enum class FontRoleIndex { Main, Comment, Coordinates, Border, Moves, HighMove, Branch, Count };

/// Section "Settings". Colours are 0x00BBGGRR. Every value is checked as it is read: records of
/// the wrong length or with characters outside the Base64 alphabet read as missing, and so do
/// window dimensions with a rectangle or a column width out of range (IsPlausibleWindowRect,
/// widths 0 to kFarthestWindowEdge) and fonts of a height beyond kLargestFontHeight either way or
/// a weight outside 0..1000; a value that is no number (see ProfileFile::GetInt; for a colour,
/// anything but one to six hexadecimal digits), or a number outside the range its setting can
/// use (the one the dialog that sets it accepts), reads as the setting's default, except that
/// the dialog font size is held to 7..12.
struct AppSettings {
    // Placements of the tool windows, in the file's order.
    WindowDimensions bookmarksWindow;     // "DlgBM Dimensions"
    WindowDimensions engineWindow;        // "DlgEngine Dimensions_v14"
    WindowDimensions explorerWindow;      // "DlgExplorer Dimensions"
    WindowDimensions engineOptionsWindow; // "DlgEngineOption Dimensions"
    WindowDimensions foldersWindow;       // "Folders Dimensions"
    WindowDimensions resultsWindow;       // "Results Dimensions"
    WindowDimensions eventsWindow;        // "Events Dimensions"
    WindowDimensions playersWindow;       // "Players List Dimensions"

    std::uint32_t gridColour = 0xDFDFDF;       // "Grid Colour"
    std::uint32_t borderColour = 0x800000;     // "Border Colour"
    std::uint32_t arrowColour = 0xFFFFFF;      // "Arrow Colour"
    std::uint32_t backgroundColour = 0xB3D7DF; // "Background Colour"
    /// "Backup Files": how many files the backup folder keeps; 1 .. kBackupFilesMax (a stored 0
    /// keeps 1).
    int backupFiles = 120;
    /// "User Colours": the colour chooser's 16 custom colours.
    std::array<std::uint32_t, 16> userColours = DefaultUserColours();

    std::array<FontRole, static_cast<int>(FontRoleIndex::Count)> fontRoles = DefaultFontRoles();

    std::uint32_t boxColour = 0xDFDFDF; // "Box Colour": background of the move list
    /// "Graded Option": 0 one colour, 1 graded by luminescence, 2 and 3 linear grades.
    int gradedOption = 3;
    bool openLast = true;               // "OpenLast"
    bool classicFileOpen = false;       // "Do ClassicFileOpen"
    bool showPreCommentWindow = true;   // "ShowPreCommentWindow"
    bool showText = true;               // "ShowText"
    bool showPlayers = true;            // "ShowPlayers"
    bool showFile = true;               // "ShowFile"
    std::int16_t coordinatesOption = 0; // "Option AH"
    bool doubleArrow = true;            // "DoubleArrow"
    bool arrowLast = false;             // "ArrowLast"
    bool arrowNext = false;             // "ArrowNext"
    std::string rtfEditor;              // "RTFEditor"
    /// "DoModal_FontSize": the point size of every modal dialog's font, 7..12.
    int dialogFontSize = 8;

    /// The settings the game model reads (piece letters, notation, export and print options,
    /// header and footer texts, chess font number, file viewer).
    ModelSettings model;

    FontRole& Role(FontRoleIndex role) { return fontRoles[static_cast<int>(role)]; }
    const FontRole& Role(FontRoleIndex role) const { return fontRoles[static_cast<int>(role)]; }

    static std::array<std::uint32_t, 16> DefaultUserColours();
    static std::array<FontRole, static_cast<int>(FontRoleIndex::Count)> DefaultFontRoles();
};

/// Reads section "Settings" of file into settings, key by key in the file's order; a missing
/// or damaged value leaves that setting at its default. Returns the keys whose values were
/// damaged (held something other than "NULL" that could not be used), in the section's order.
std::vector<std::string_view> ReadSettingsSection(const ProfileFile& file, AppSettings& settings);

/// Writes section "Settings" in the same order: every key, except the placement of a window the
/// user never placed (a damaged placement that was read is removed).
void WriteSettingsSection(ProfileFile& file, const AppSettings& settings);

} // namespace varnoth
