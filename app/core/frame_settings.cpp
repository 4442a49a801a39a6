// app/core/frame_settings.cpp: reading and writing section "Application".
#include "app/core/frame_settings.h"

#include "app/core/profile_file.h"
#include "app/core/profile_values.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace varnoth {

namespace {

constexpr std::string_view kSection = "Application";
constexpr std::string_view kMissing = "NULL";

bool ReadRecord(const ProfileFile& file, std::string_view key, void* out, std::size_t size) {
    return ReadProfileRecord(file, kSection, key, out, size);
}

/// A record that holds a window's rectangle; false, with out untouched, when it is missing or
/// damaged, or when the rectangle lies too far out to place a window.
template <typename Record>
bool ReadPlacement(const ProfileFile& file, std::string_view key, Record& out) {
    Record record;
    if (!ReadRecord(file, key, &record, sizeof record) ||
        !IsPlausibleWindowRect({record.left, record.top, record.right, record.bottom})) {
        return false;
    }
    out = record;
    return true;
}

void WriteRecord(ProfileFile& file, std::string_view key, const void* record, std::size_t size) {
    WriteProfileRecord(file, kSection, key, record, size);
}

bool ReadBool(const ProfileFile& file, std::string_view key, bool fallback) {
    return ReadProfileBool(file, kSection, key, fallback);
}

void WriteBool(ProfileFile& file, std::string_view key, bool value) {
    WriteProfileBool(file, kSection, key, value);
}

std::string ReadText(const ProfileFile& file, std::string_view key) {
    std::string value = file.GetString(kSection, key, kMissing);
    return value == kMissing ? std::string() : value;
}

int CellSizeFromSetting(int size) {
    if (size == -1) {
        return size;
    }
    size = std::clamp(size, kMinCellSize, kMaxCellSize);
    return size - size % 2;
}

/// The proportion in thousandths, truncated. The float nearest a stored n/1000 may lie just
/// below it, so a thousandth of a pixel's worth is allowed for; without that, every save would
/// lose a thousandth and the bars would creep from one run to the next.
int Thousandths(float proportion) {
    return static_cast<int>(std::trunc(static_cast<double>(proportion) * 1000.0 + 1e-3));
}

} // namespace

void ReadFrameSettings(const ProfileFile& file, bool openLast, FrameSettings& s) {
    s.placementValid = ReadPlacement(file, "Window Placement", s.placement);
    s.fenImportValid = ReadPlacement(file, "dlgComment Placement FEN", s.fenImport);
    s.pgnImportValid = ReadPlacement(file, "dlgComment Placement PGN", s.pgnImport);
    s.bars.vertical =
        ProportionFromSetting(file.GetInt(kSection, "Display Width", 350), DraggedBar::Vertical);
    s.bars.upper = ProportionFromSetting(file.GetInt(kSection, "Display Width HZ Pre", 360),
                                         DraggedBar::Upper);
    s.bars.lower = ProportionFromSetting(file.GetInt(kSection, "Display Width HZ Post", 180),
                                         DraggedBar::Lower);
    if (openLast) {
        s.lastFile = ReadText(file, "Last File");
    }
    s.cellSize = CellSizeFromSetting(file.GetInt(kSection, "SizeCHS", 42));
    // The engine options take at least 1 MB and one line; a stored value below that would turn
    // into a huge unsigned one.
    s.engineHash = static_cast<std::uint32_t>(std::max(file.GetInt(kSection, "UCI_Hash", 32), 1));
    s.engineLines =
        static_cast<std::uint32_t>(std::max(file.GetInt(kSection, "UCI_MultiPV", 8), 1));
    s.engineSelection = file.GetInt(kSection, "UCI_EngineSelection", 0);
    s.multiLine = ReadBool(file, "UCI_DoMultiPV", true);
    s.oneProcessor = ReadBool(file, "UCI_DoOneCPU", false);
    s.engines = ReadText(file, "UCI_Engines");
    s.toolBar = ReadBool(file, "Toolbar", true);
    s.navigationBar = ReadBool(file, "NavigationBar", true);
}

void WriteFrameSettings(ProfileFile& file, bool openLast, const FrameSettings& s) {
    WriteBool(file, "Toolbar", s.toolBar);
    WriteBool(file, "Navigationbar", s.navigationBar);
    WriteRecord(file, "Window Placement", &s.placement, sizeof s.placement);
    if (s.fenImportValid) {
        WriteRecord(file, "dlgComment Placement FEN", &s.fenImport, sizeof s.fenImport);
    }
    if (s.pgnImportValid) {
        WriteRecord(file, "dlgComment Placement PGN", &s.pgnImport, sizeof s.pgnImport);
    }
    file.WriteInt(kSection, "Display Width", Thousandths(s.bars.vertical));
    file.WriteInt(kSection, "Display Width HZ Pre", Thousandths(s.bars.upper));
    file.WriteInt(kSection, "Display Width HZ Post", Thousandths(s.bars.lower));
    if (openLast) {
        file.WriteString(kSection, "Last File", s.lastFile.empty() ? kMissing : s.lastFile);
    }
    file.WriteInt(kSection, "SizeCHS", s.cellSize);
    file.WriteInt(kSection, "UCI_MultiPV", static_cast<int>(s.engineLines));
    file.WriteInt(kSection, "UCI_Hash", static_cast<int>(s.engineHash));
    file.WriteInt(kSection, "UCI_EngineSelection", s.engineSelection);
    WriteBool(file, "UCI_DoMultiPV", s.multiLine);
    WriteBool(file, "UCI_DoOneCPU", s.oneProcessor);
    file.WriteString(kSection, "UCI_Engines", s.engines.empty() ? kMissing : s.engines);
}

} // namespace varnoth
