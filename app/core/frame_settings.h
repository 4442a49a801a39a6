// app/core/frame_settings.h: FrameSettings, section "Application" of the settings file: the main
// window's placement, splitter proportions, board size, last file, engine options and bars. Read
// when the window is made, written when it is destroyed.
#pragma once

#include "app/core/pane_layout.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class ProfileFile;

/// The window's placement as the settings file keeps it (44 bytes, little-endian): record
/// length, flags, show state (1 normal, 2 minimised, 3 maximised), minimised and maximised
/// positions, and the normal rectangle.
struct WindowPlacementRecord {
    std::uint32_t length = 44;
    std::uint32_t flags = 0;
    std::uint32_t showCmd = 1;
    std::int32_t minX = -1;
    std::int32_t minY = -1;
    std::int32_t maxX = -1;
    std::int32_t maxY = -1;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
static_assert(sizeof(WindowPlacementRecord) == 44);

/// A text-import window's screen rectangle (16 bytes).
struct ImportRectRecord {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};
static_assert(sizeof(ImportRectRecord) == 16);

/// The "SizeCHS" that a stored -1 stands for, the default of the setting, and the cell sizes the
/// piece strip can hold.
inline constexpr int kDefaultCellSize = 24;
inline constexpr int kStoredCellSize = 42;
inline constexpr int kMinCellSize = 22;
inline constexpr int kMaxCellSize = 68;

struct FrameSettings {
    WindowPlacementRecord placement; // "Window Placement"
    bool placementValid = false;
    ImportRectRecord fenImport; // "dlgComment Placement FEN"
    bool fenImportValid = false;
    ImportRectRecord pgnImport; // "dlgComment Placement PGN"
    bool pgnImportValid = false;
    BarProportions bars;            // "Display Width", "... HZ Pre", "... HZ Post"
    std::string lastFile;           // "Last File"; empty for none
    int cellSize = kStoredCellSize; // "SizeCHS"; -1 until the window is made
    std::uint32_t engineHash = 32;  // "UCI_Hash"
    std::uint32_t engineLines = 8;  // "UCI_MultiPV"
    int engineSelection = 0;        // "UCI_EngineSelection"
    bool multiLine = true;          // "UCI_DoMultiPV"
    bool oneProcessor = false;      // "UCI_DoOneCPU"
    std::string engines;            // "UCI_Engines"; empty for none
    bool toolBar = true;            // "Toolbar"
    bool navigationBar = true;      // "NavigationBar"
};

/// Reads section "Application" in the table's order, bars included. "Last File" is read only
/// when openLast is on. Damaged records read as missing. A value that is no number (see
/// ProfileFile::GetInt), or a number outside the range its setting can use, reads as the
/// default: a proportion outside 0 .. 1000 thousandths (one inside is held
/// to what the layout can use), a cell size other than -1 or 22 .. 68 (an odd one is taken down
/// to even), a hash size or number of engine lines outside what the engine options dialog
/// accepts (0 .. kMaxEngineOptionValue MB, 0 .. kMaxEngineLines lines; 0 reads as 1), a negative
/// engine row. Returns the keys whose stored values were damaged, in reading order.
std::vector<std::string_view> ReadFrameSettings(const ProfileFile& file, bool openLast,
                                                FrameSettings& settings);

/// Writes section "Application" in its writing order: "Toolbar", "Navigationbar", "Window
/// Placement", the import rectangles that are valid (the others' keys are removed), the three
/// proportions in thousandths,
/// "Last File" (only when openLast is on; "NULL" for none), "SizeCHS" and the engine keys.
void WriteFrameSettings(ProfileFile& file, bool openLast, const FrameSettings& settings);

} // namespace varnoth
