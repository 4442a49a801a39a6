// app/core/frame_settings.cpp: reading and writing section "Application".
#include "app/core/frame_settings.h"

#include "analysis/engine_options.h"
#include "app/core/profile_file.h"
#include "app/core/profile_values.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string_view>

namespace varnoth {

namespace {

constexpr std::string_view kSection = "Application";
constexpr std::string_view kMissing = "NULL";

bool ReadRecord(const ProfileFile& file, std::string_view key, void* out, std::size_t size) {
    return ReadProfileRecord(file, kSection, key, out, size);
}

/// The keys read so far whose values were damaged.
using Damaged = std::vector<std::string_view>;

/// Whether key holds a value of its own (not the "NULL" that stands for none).
bool IsStored(const ProfileFile& file, std::string_view key) {
    return file.GetString(kSection, key, kMissing) != kMissing;
}

/// A record that holds a window's rectangle; false, with out untouched, when it is missing or
/// damaged, or when the rectangle lies too far out to place a window (then key is damaged).
template <typename Record>
bool ReadPlacement(const ProfileFile& file, std::string_view key, Record& out, Damaged& damaged) {
    Record record;
    if (!ReadRecord(file, key, &record, sizeof record) ||
        !IsPlausibleWindowRect({record.left, record.top, record.right, record.bottom})) {
        if (IsStored(file, key)) {
            damaged.push_back(key);
        }
        return false;
    }
    out = record;
    return true;
}

/// The integer stored under key when it lies in low .. high; otherwise fallback, and a stored
/// value that is no number or lies outside the range is damaged.
int ReadInteger(const ProfileFile& file, std::string_view key, int fallback, int low, int high,
                Damaged& damaged) {
    const std::optional<int> value = file.GetInt(kSection, key, fallback);
    if (!value || *value < low || *value > high) {
        damaged.push_back(key);
        return fallback;
    }
    return *value;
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

/// The stored board cell size: -1, or an even size the piece strip can hold (an odd one is
/// taken down to even). Any other value, or one that is no number, is damaged and reads as the
/// default.
int ReadCellSize(const ProfileFile& file, Damaged& damaged) {
    constexpr std::string_view key = "SizeCHS";
    const std::optional<int> size = file.GetInt(kSection, key, kStoredCellSize);
    if (size == -1) {
        return *size;
    }
    if (!size || *size < kMinCellSize || *size > kMaxCellSize) {
        damaged.push_back(key);
        return kStoredCellSize;
    }
    return *size - *size % 2;
}

/// A bar's proportion stored in thousandths: a share of 0 .. 1000, held to what the layout can
/// use; a value beyond that share is damaged and reads as the bar's default.
float ReadProportion(const ProfileFile& file, std::string_view key, int fallback, DraggedBar bar,
                     Damaged& damaged) {
    return ProportionFromSetting(ReadInteger(file, key, fallback, 0, 1000, damaged), bar);
}

/// The proportion in thousandths, truncated. The float nearest a stored n/1000 may lie just
/// below it, so a thousandth of a pixel's worth is allowed for; without that, every save would
/// lose a thousandth and the bars would creep from one run to the next.
int Thousandths(float proportion) {
    return static_cast<int>(std::trunc(static_cast<double>(proportion) * 1000.0 + 1e-3));
}

} // namespace

std::vector<std::string_view> ReadFrameSettings(const ProfileFile& file, bool openLast,
                                                FrameSettings& s) {
    Damaged damaged;
    s.placementValid = ReadPlacement(file, "Window Placement", s.placement, damaged);
    s.fenImportValid = ReadPlacement(file, "dlgComment Placement FEN", s.fenImport, damaged);
    s.pgnImportValid = ReadPlacement(file, "dlgComment Placement PGN", s.pgnImport, damaged);
    s.bars.vertical = ReadProportion(file, "Display Width", 350, DraggedBar::Vertical, damaged);
    s.bars.upper = ReadProportion(file, "Display Width HZ Pre", 360, DraggedBar::Upper, damaged);
    s.bars.lower = ReadProportion(file, "Display Width HZ Post", 180, DraggedBar::Lower, damaged);
    if (openLast) {
        s.lastFile = ReadText(file, "Last File");
    }
    s.cellSize = ReadCellSize(file, damaged);
    // What the engine options dialog accepts; it takes 0 for the fewest, 1 MB and one line.
    const int hash = ReadInteger(file, "UCI_Hash", 32, 0, kMaxEngineOptionValue, damaged);
    s.engineHash = static_cast<std::uint32_t>(std::max(hash, 1));
    const int lines = ReadInteger(file, "UCI_MultiPV", 8, 0, kMaxEngineLines, damaged);
    s.engineLines = static_cast<std::uint32_t>(std::max(lines, 1));
    s.engineSelection = ReadInteger(file, "UCI_EngineSelection", 0, 0, INT_MAX, damaged);
    s.multiLine = ReadBool(file, "UCI_DoMultiPV", true);
    s.oneProcessor = ReadBool(file, "UCI_DoOneCPU", false);
    s.engines = ReadText(file, "UCI_Engines");
    s.toolBar = ReadBool(file, "Toolbar", true);
    s.navigationBar = ReadBool(file, "NavigationBar", true);
    return damaged;
}

void WriteFrameSettings(ProfileFile& file, bool openLast, const FrameSettings& s) {
    WriteBool(file, "Toolbar", s.toolBar);
    WriteBool(file, "Navigationbar", s.navigationBar);
    WriteRecord(file, "Window Placement", &s.placement, sizeof s.placement);
    // A rectangle that is not valid is not written, nor the damaged one it may have been read
    // from kept.
    if (s.fenImportValid) {
        WriteRecord(file, "dlgComment Placement FEN", &s.fenImport, sizeof s.fenImport);
    } else {
        file.DeleteKey(kSection, "dlgComment Placement FEN");
    }
    if (s.pgnImportValid) {
        WriteRecord(file, "dlgComment Placement PGN", &s.pgnImport, sizeof s.pgnImport);
    } else {
        file.DeleteKey(kSection, "dlgComment Placement PGN");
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
