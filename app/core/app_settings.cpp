// app/core/app_settings.cpp: the keys of section "Settings" as one ordered table, from which
// both the reading and the writing order come, and the checked encodings of their values.
#include "app/core/app_settings.h"

#include "app/core/chess_font.h"
#include "app/core/profile_file.h"
#include "app/core/profile_values.h"
#include "support/backups.h"
#include "support/quoted_printable.h"
#include "support/str_format.h"
#include "support/visible_rect.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varnoth {

namespace {

constexpr std::string_view kSection = "Settings";
constexpr std::string_view kMissing = "NULL";

// ---- Encodings ----------------------------------------------------------------------------

/// Whether key holds a value of its own (not the "NULL" that stands for none).
bool IsStored(const ProfileFile& file, std::string_view key) {
    return file.GetString(kSection, key, kMissing) != kMissing;
}

/// A colour as "%06X" writes it: one to six hexadecimal digits (the value is trimmed of blanks
/// already). Anything else (no digit, more than six, or other characters after them) leaves
/// colour as it is and counts as damage (false).
bool ReadColour(const ProfileFile& file, std::string_view key, std::uint32_t& colour) {
    const std::string value = file.GetString(kSection, key, kMissing);
    if (value == kMissing) {
        return true;
    }
    if (value.empty() || value.size() > 6) {
        return false;
    }
    std::uint32_t read = 0;
    for (const char c : value) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return false;
        }
        read = read * 16 + static_cast<std::uint32_t>(digit);
    }
    colour = read;
    return true;
}

std::string ColourText(std::uint32_t colour) {
    return strformat("%06X", colour & 0xFFFFFFu);
}

bool ReadRecord(const ProfileFile& file, std::string_view key, void* out, std::size_t size) {
    return ReadProfileRecord(file, kSection, key, out, size);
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

// ---- The table ------------------------------------------------------------------------------

/// One key of the section: how it is read into the settings and written from them. read returns
/// false when the key held a value that could not be used (the setting then keeps its default).
struct Entry {
    std::string_view key;
    std::function<bool(const ProfileFile&, AppSettings&)> read;
    std::function<void(ProfileFile&, const AppSettings&)> write;
};

/// Whether a window's saved dimensions can be used: a rectangle that can place a window, and
/// column widths from 0 up to the same bound. Any other record counts as damaged, so as never
/// saved: the lists lay out and paint their rows by adding the widths up.
bool IsPlausible(const WindowDimensions& d) {
    return IsPlausibleWindowRect({d.left, d.top, d.right, d.bottom}) &&
           std::all_of(d.columnWidths.begin(), d.columnWidths.end(), [](std::int32_t width) {
               return width >= 0 && width <= kFarthestWindowEdge;
           });
}

Entry Dimensions(std::string_view key, WindowDimensions AppSettings::*field) {
    return {key,
            [key, field](const ProfileFile& file, AppSettings& s) {
                WindowDimensions record;
                if (ReadRecord(file, key, &record, sizeof record) && IsPlausible(record)) {
                    record.valid = 1;
                    s.*field = record;
                    return true;
                }
                (s.*field).valid = 0;
                return !IsStored(file, key);
            },
            [key, field](ProfileFile& file, const AppSettings& s) {
                // A window the user never placed keeps no key, nor the damaged one it was read
                // from.
                if ((s.*field).valid == 1) {
                    WriteRecord(file, key, &(s.*field), sizeof(WindowDimensions));
                } else {
                    file.DeleteKey(kSection, key);
                }
            }};
}

Entry Colour(std::string_view key, std::uint32_t AppSettings::*field) {
    return {key,
            [key, field](const ProfileFile& file, AppSettings& s) {
                return ReadColour(file, key, s.*field);
            },
            [key, field](ProfileFile& file, const AppSettings& s) {
                file.WriteString(kSection, key, ColourText(s.*field));
            }};
}

Entry RoleColour(std::string_view key, FontRoleIndex role) {
    return {key,
            [key, role](const ProfileFile& file, AppSettings& s) {
                return ReadColour(file, key, s.Role(role).colour);
            },
            [key, role](ProfileFile& file, const AppSettings& s) {
                file.WriteString(kSection, key, ColourText(s.Role(role).colour));
            }};
}

/// Whether a stored font can be made: a height (of the characters when negative, of the cell when
/// positive, 0 for the usual size) of at most kLargestFontHeight pixels and a weight from 0 (any)
/// to 1000. Any other record counts as damaged, so as never stored, and the role keeps its
/// default font.
bool IsUsable(const LogFontRecord& font) {
    return font.height >= -kLargestFontHeight && font.height <= kLargestFontHeight &&
           font.weight >= 0 && font.weight <= 1000;
}

Entry RoleFont(std::string_view key, FontRoleIndex role) {
    return {key,
            [key, role](const ProfileFile& file, AppSettings& s) {
                LogFontRecord record;
                if (ReadRecord(file, key, &record, sizeof record) && IsUsable(record)) {
                    s.Role(role).font = record;
                    s.Role(role).stored = true;
                    return true;
                }
                return !IsStored(file, key);
            },
            [key, role](ProfileFile& file, const AppSettings& s) {
                WriteRecord(file, key, &s.Role(role).font, sizeof(LogFontRecord));
            }};
}

/// Reaches a field of the settings or of their model part, for reading and for writing.
template <typename T> auto Field(T AppSettings::*member) {
    return [member](auto& s) -> auto& {
        return s.*member;
    };
}
template <typename T> auto Field(T ModelSettings::*member) {
    return [member](auto& s) -> auto& {
        return s.model.*member;
    };
}

template <typename Access> Entry Bool(std::string_view key, Access field) {
    return {
        key,
        [key, field](const ProfileFile& file, AppSettings& s) {
            field(s) = ReadBool(file, key, field(s));
            return true;
        },
        [key, field](ProfileFile& file, const AppSettings& s) { WriteBool(file, key, field(s)); }};
}

/// An integer setting that can use the values low .. high (the range of its field's type at
/// most): a stored value that is no number or lies outside them is damage, and the setting keeps
/// its default. adjust then turns a value read into the one the program works with.
template <typename Access>
Entry Integer(std::string_view key, Access field, int low, int high, int (*adjust)(int) = nullptr) {
    return {key,
            [key, field, low, high, adjust](const ProfileFile& file, AppSettings& s) {
                using Value = std::remove_reference_t<decltype(field(s))>;
                const std::optional<int> value = file.GetInt(kSection, key, field(s));
                if (!value || *value < low || *value > high) {
                    return false;
                }
                field(s) = static_cast<Value>(adjust != nullptr ? adjust(*value) : *value);
                return true;
            },
            [key, field](ProfileFile& file, const AppSettings& s) {
                file.WriteInt(kSection, key, field(s));
            }};
}

/// An integer setting held to [low, high]: a value beyond either end becomes that end. A value
/// that is no number is damage, and the setting keeps its default.
template <typename Access>
Entry ClampedInteger(std::string_view key, Access field, int low, int high) {
    return {key,
            [key, field, low, high](const ProfileFile& file, AppSettings& s) {
                const std::optional<int> value = file.GetInt(kSection, key, field(s));
                if (!value) {
                    return false;
                }
                field(s) = std::clamp(*value, low, high);
                return true;
            },
            [key, field](ProfileFile& file, const AppSettings& s) {
                file.WriteInt(kSection, key, field(s));
            }};
}

template <typename Access> Entry Text(std::string_view key, Access field) {
    return {key,
            [key, field](const ProfileFile& file, AppSettings& s) {
                field(s) = file.GetString(kSection, key, field(s));
                return true;
            },
            [key, field](ProfileFile& file, const AppSettings& s) {
                file.WriteString(kSection, key, field(s));
            }};
}

Entry UserColours() {
    constexpr std::string_view key = "User Colours";
    return {key,
            [key](const ProfileFile& file, AppSettings& s) {
                const std::string value = file.GetString(kSection, key, kMissing);
                s.userColours = AppSettings::DefaultUserColours();
                if (value == kMissing) {
                    return true;
                }
                // Sixteen groups of six digits; a group that is missing or not hexadecimal
                // stays white.
                bool whole = value.size() == s.userColours.size() * 6;
                for (std::size_t group = 0; group < s.userColours.size(); ++group) {
                    const std::size_t at = group * 6;
                    if (at + 6 > value.size()) {
                        break;
                    }
                    std::uint32_t colour = 0;
                    bool valid = true;
                    for (std::size_t i = at; i < at + 6; ++i) {
                        const int digit = HexDigitValue(value[i]);
                        valid = valid && digit >= 0;
                        colour = colour * 16 + static_cast<std::uint32_t>(std::max(digit, 0));
                    }
                    if (valid) {
                        s.userColours[group] = colour;
                    }
                    whole = whole && valid;
                }
                return whole;
            },
            [key](ProfileFile& file, const AppSettings& s) {
                std::string text;
                for (const std::uint32_t colour : s.userColours) {
                    text += ColourText(colour);
                }
                file.WriteString(kSection, key, text);
            }};
}

Entry PrintOptionsRecord() {
    constexpr std::string_view key = "Print Options";
    return {key,
            [key](const ProfileFile& file, AppSettings& s) {
                PrintOptions record;
                bool taken = ReadRecord(file, key, &record, sizeof record);
                if (!taken) {
                    record = PrintOptions();
                }
                record.notEdited0 = std::max(record.notEdited0, 0);
                // The sizes the options dialog can set; a document of any other size is not
                // one a word processor shows sensibly.
                const PrintOptions defaults;
                if (record.textSize < static_cast<int>(kPrintTextSizeMin) ||
                    record.textSize > static_cast<int>(kPrintTextSizeMax)) {
                    record.textSize = defaults.textSize;
                    taken = false;
                }
                if (record.boardSquareSize < static_cast<int>(kPrintSquareSizeMin) ||
                    record.boardSquareSize > static_cast<int>(kPrintSquareSizeMax)) {
                    record.boardSquareSize = defaults.boardSquareSize;
                    taken = false;
                }
                s.model.printOptions = record;
                return taken || !IsStored(file, key);
            },
            [key](ProfileFile& file, const AppSettings& s) {
                WriteRecord(file, key, &s.model.printOptions, sizeof(PrintOptions));
            }};
}

Entry PgnExportOptionsRecord() {
    constexpr std::string_view key = "PGN Export Options";
    return {key,
            [key](const ProfileFile& file, AppSettings& s) {
                PGNExportOptions record;
                const bool taken = ReadRecord(file, key, &record, sizeof record);
                s.model.pgnExportOptions = taken ? record : PGNExportOptions();
                return taken || !IsStored(file, key);
            },
            [key](ProfileFile& file, const AppSettings& s) {
                WriteRecord(file, key, &s.model.pgnExportOptions, sizeof(PGNExportOptions));
            }};
}

const std::vector<Entry>& Table() {
    using R = FontRoleIndex;
    static const std::vector<Entry> table = {
        Dimensions("DlgBM Dimensions", &AppSettings::bookmarksWindow),
        Dimensions("DlgEngine Dimensions_v14", &AppSettings::engineWindow),
        Dimensions("DlgExplorer Dimensions", &AppSettings::explorerWindow),
        Dimensions("DlgEngineOption Dimensions", &AppSettings::engineOptionsWindow),
        Dimensions("Folders Dimensions", &AppSettings::foldersWindow),
        Dimensions("Results Dimensions", &AppSettings::resultsWindow),
        Dimensions("Events Dimensions", &AppSettings::eventsWindow),
        Dimensions("Players List Dimensions", &AppSettings::playersWindow),
        Colour("Grid Colour", &AppSettings::gridColour),
        Colour("Border Colour", &AppSettings::borderColour),
        Colour("Arrow Colour", &AppSettings::arrowColour),
        Colour("Background Colour", &AppSettings::backgroundColour),
        // The counts the options page accepts; no fewer than one is kept, the backup just made.
        Integer("Backup Files", Field(&AppSettings::backupFiles), static_cast<int>(kBackupFilesMin),
                static_cast<int>(kBackupFilesMax), [](int count) { return std::max(count, 1); }),
        UserColours(),
        Integer("Chess Font Type", Field(&ModelSettings::chessFontType), 0, kChessFontCount - 1),
        RoleFont("LogFont", R::Main),
        RoleFont("LogFont ( Moves )", R::Moves),
        RoleFont("LogFont ( High Move )", R::HighMove),
        RoleFont("LogFont ( Branch )", R::Branch),
        Text("PrintHeaderText", Field(&ModelSettings::printHeaderText)),
        Text("PrintFooterText", Field(&ModelSettings::printFooterText)),
        RoleFont("LogFont ( Comment )", R::Comment),
        RoleFont("LogFont ( Border )", R::Border),
        RoleFont("LogFont ( AH )", R::Coordinates),
        RoleColour("Font Colour", R::Main),
        RoleColour("Font Colour ( Moves )", R::Moves),
        RoleColour("Font Colour ( High Move )", R::HighMove),
        RoleColour("Font Colour ( Branch )", R::Branch),
        Colour("Box Colour", &AppSettings::boxColour),
        Integer("Graded Option", Field(&AppSettings::gradedOption), 0, 3),
        Bool("Bad Continuation", Field(&ModelSettings::badContinuation)),
        Bool("ShortNotation", Field(&ModelSettings::shortNotation)),
        Bool("PGNLongAlgebraic", Field(&ModelSettings::pgnLongAlgebraic)),
        Bool("OpenLast", Field(&AppSettings::openLast)),
        Bool("Do ClassicFileOpen", Field(&AppSettings::classicFileOpen)),
        Bool("ECOByTransposition", Field(&ModelSettings::ecoByTransposition)),
        Bool("ShowPreCommentWindow", Field(&AppSettings::showPreCommentWindow)),
        Bool("PGNExtensions", Field(&ModelSettings::pgnExtensions)),
        Bool("ShowText", Field(&AppSettings::showText)),
        Bool("ShowPlayers", Field(&AppSettings::showPlayers)),
        Bool("ShowFile", Field(&AppSettings::showFile)),
        Integer("Option AH", Field(&AppSettings::coordinatesOption), INT16_MIN, INT16_MAX),
        Bool("DoubleArrow", Field(&AppSettings::doubleArrow)),
        Bool("ArrowLast", Field(&AppSettings::arrowLast)),
        Bool("ArrowNext", Field(&AppSettings::arrowNext)),
        Text("FileViewer", Field(&ModelSettings::fileViewer)),
        Text("RTFEditor", Field(&AppSettings::rtfEditor)),
        {"PieceInitials",
         [](const ProfileFile& file, AppSettings& s) {
             s.model.pieceInitials = NormalisePieceInitials(
                 file.GetString(kSection, "PieceInitials", s.model.pieceInitials));
             return true;
         },
         [](ProfileFile& file, const AppSettings& s) {
             file.WriteString(kSection, "PieceInitials", s.model.pieceInitials);
         }},
        PrintOptionsRecord(),
        PgnExportOptionsRecord(),
        ClampedInteger("DoModal_FontSize", Field(&AppSettings::dialogFontSize), 7, 12),
    };
    return table;
}

} // namespace

LogFontRecord LogFontRecord::Plain(const char* face, std::int32_t height, std::int32_t weight) {
    LogFontRecord record;
    record.height = height;
    record.weight = weight;
    std::strncpy(record.faceName.data(), face, record.faceName.size() - 1);
    return record;
}

std::string LogFontRecord::Face() const {
    return std::string(faceName.data(),
                       std::find(faceName.begin(), faceName.end(), '\0') - faceName.begin());
}

std::array<std::uint32_t, 16> AppSettings::DefaultUserColours() {
    std::array<std::uint32_t, 16> colours;
    colours.fill(0xFFFFFF);
    return colours;
}

std::array<FontRole, static_cast<int>(FontRoleIndex::Count)> AppSettings::DefaultFontRoles() {
    std::array<FontRole, static_cast<int>(FontRoleIndex::Count)> roles;
    auto set = [&roles](FontRoleIndex role, const char* face, int height, int weight,
                        std::uint32_t colour) {
        roles[static_cast<int>(role)] = {LogFontRecord::Plain(face, height, weight), false, colour};
    };
    set(FontRoleIndex::Main, "Courier New", -12, 400, 0xFF0000);
    set(FontRoleIndex::Comment, "Microsoft Sans Serif", -12, 400, 0);
    set(FontRoleIndex::Coordinates, "Arial", -15, 400, 0);
    set(FontRoleIndex::Border, "Arial", -15, 400, 0);
    set(FontRoleIndex::Moves, "Courier New", -12, 400, 0x800000);
    set(FontRoleIndex::HighMove, "Courier New", -12, 700, 0xFF0000);
    set(FontRoleIndex::Branch, "Courier New", -12, 400, 0xFF8080);
    return roles;
}

std::vector<std::string_view> ReadSettingsSection(const ProfileFile& file, AppSettings& settings) {
    std::vector<std::string_view> damaged;
    for (const Entry& entry : Table()) {
        if (!entry.read(file, settings)) {
            damaged.push_back(entry.key);
        }
    }
    return damaged;
}

void WriteSettingsSection(ProfileFile& file, const AppSettings& settings) {
    for (const Entry& entry : Table()) {
        entry.write(file, settings);
    }
}

} // namespace varnoth
