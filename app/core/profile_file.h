// app/core/profile_file.h: ProfileFile, the settings file held as text, read and written the way
// the program's profile calls expect: sections and keys found without regard to ASCII case,
// values trimmed, everything it does not understand kept as it stands.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The lines of one settings file. Lookups find the first section and the first key of that
/// name (ASCII case ignored); writes change that line in place, or add the key at the end of
/// its section, or add the section at the end of the file. Comments, blank lines, lines without
/// '=' and repeated keys are kept and written back unchanged.
class ProfileFile {
  public:
    /// Replaces the contents with the lines of text (CR LF, LF or CR line ends; any bytes). A
    /// line whose first non-blank character is '[' and which holds a ']' starts a section named
    /// by what lies between them, trimmed; a "key=value" line (split at its first '=') is an
    /// entry of the section above it; any other line is kept as it stands.
    void Parse(std::string_view text);

    /// The value of key in section: trimmed of blanks and tabs, one pair of surrounding double
    /// quotes removed; fallback when the section or the key is missing.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view fallback) const;

    /// The value read as a decimal integer: an optional sign and the digits that follow it;
    /// fallback when the key is missing; 0 when the value holds no digits; clamped to the int
    /// range when it does not fit.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;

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

    /// Removes the first line of key in section, when there is one.
    void DeleteKey(std::string_view section, std::string_view key);

    /// The whole file, each line ended by CR LF.
    std::string Text() const;

  private:
    struct Line {
        std::string text; ///< the line as it stands in the file, without its line end
        std::string key;  ///< trimmed key of an entry line; empty for other lines
        bool isSection = false;
        std::string section; ///< trimmed name of a section line
    };

    /// Index of the first section line named section, or lines_.size().
    std::size_t FindSection(std::string_view section) const;
    /// Index of the first entry line of key within the section starting at sectionLine, or
    /// lines_.size().
    std::size_t FindKey(std::size_t sectionLine, std::string_view key) const;
    /// Index one past the last line of the section starting at sectionLine.
    std::size_t SectionEnd(std::size_t sectionLine) const;

    std::vector<Line> lines_;
};

} // namespace varnoth
