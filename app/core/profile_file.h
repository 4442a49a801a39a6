// app/core/profile_file.h: ProfileFile, the settings file held as text, read and written the way
// the program's profile calls expect: sections and keys found without regard to ASCII case,
// values trimmed, comments and entries it does not know kept as they stand, and lines that are
// no settings file's lines at all (binary damage) left out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// A line of the settings file as it was read: its number in the file (from 1) and its text.
struct ProfileLine {
    int number = 0;
    std::string text;
};

/// The lines of one settings file. Lookups find the first section and the first key of that
/// name (ASCII case ignored); writes change that line in place, or add the key at the end of
/// its section, or add the section at the end of the file. Comments, blank lines and repeated
/// keys are kept and written back unchanged.
class ProfileFile {
  public:
    /// Replaces the contents with the lines of text (CR LF, LF or CR line ends; any bytes). A
    /// line whose first non-blank character is '[' and which holds a ']' starts a section named
    /// by what lies between them, trimmed; one whose first non-blank character is ';' or '#' is
    /// a comment; a "key=value" line (split at its first '=', the key not empty once trimmed) is
    /// an entry of the section above it; a blank line is kept too. Any other line, and a section
    /// or comment line holding a control character (other than TAB) or an entry whose key holds
    /// one, is damage: it is left out (so never written back) and listed in DroppedLines.
    void Parse(std::string_view text);

    /// The lines Parse left out, in file order.
    const std::vector<ProfileLine>& DroppedLines() const { return dropped_; }

    /// The line that GetString reads for key in section, with its number in the file as parsed
    /// (0 for a line written since); nothing when the section or the key is missing.
    std::optional<ProfileLine> LineOf(std::string_view section, std::string_view key) const;

    /// The value of key in section: trimmed of blanks and tabs, one pair of surrounding double
    /// quotes removed; fallback when the section or the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback) const;

    /// The value read as a decimal integer: fallback when the key is missing; nothing when the
    /// value (as GetString gives it) is not an optional sign and one or more digits with nothing
    /// after them, or lies outside the int range. The caller treats nothing as a damaged value.
    std::optional<int> GetInt(std::string_view section, std::string_view key, int fallback) const;

    /// Sets key in section to value and returns true. A value with a line break or a NUL byte
    /// cannot be held by the file: nothing changes and the result is false. A value that the
    /// reading rules would change (blanks at either end, or quotes around it) is written inside
    /// double quotes, so that GetString gives it back exactly.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value);

    /// Sets key in section to the decimal text of value.
    void WriteInt(std::string_view section, std::string_view key, int value);

    /// A binary value written by WriteStruct into size bytes at out. False, with out untouched,
    /// when the key is missing or its text is not exactly 2 * size + 2 hexadecimal digits whose
    /// last two are the checksum (the low byte of the sum of the bytes).
    bool GetStruct(std::string_view section, std::string_view key, void* out,
                   std::size_t size) const;
    /// Sets key to size bytes at data as hexadecimal digits, two per byte, then the checksum.
    void WriteStruct(std::string_view section, std::string_view key, const void* data,
                     std::size_t size);

    /// Removes every line of key in every section of that name, so that no copy a hand-edited
    /// file repeated is read in its place.
    void DeleteKey(std::string_view section, std::string_view key);

    /// The whole file, each line ended by CR LF.
    std::string Text() const;

  private:
    struct Line {
        std::string text; ///< the line as it stands in the file, without its line end
        std::string key;  ///< trimmed key of an entry line; empty for other lines
        bool isSection = false;
        std::string section; ///< trimmed name of a section line
        int number = 0;      ///< the line's number in the file as parsed; 0 when added since
    };

    /// Index of the first section line named section, or lines_.size().
    std::size_t FindSection(std::string_view section) const;
    /// Index of the first entry line of key within the section starting at sectionLine, or
    /// lines_.size().
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    /// Index one past the last line of the section starting at sectionLine.
    std::size_t SectionEnd(std::size_t sectionLine) const;

    std::vector<Line> lines_;
    std::vector<ProfileLine> dropped_;
};

} // namespace varnoth
