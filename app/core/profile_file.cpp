// app/core/profile_file.cpp: parsing, lookups and in-place writes of the settings file's lines.
#include "app/core/profile_file.h"

#include "support/quoted_printable.h"

#include <charconv>
#include <cstring>

namespace varnoth {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only space and TAB count as blanks, so any other character, a CR included, stays at either end.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Case folding covers ASCII letters only; bytes of 0x80 and above must match exactly.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Needs two characters, so a lone double quote is taken as it stands rather than as an empty
// quoted value.
bool IsQuoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

/// Whether text holds a control character other than TAB: no line the program or a text editor
/// writes into a key, a section name or a comment does.
bool HoldsControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // DEL is counted too; TAB is the one control byte let through, matching what Trim treats
        // as a blank.
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

} // namespace

void ProfileFile::Parse(std::string_view text) {
    lines_.clear();
    dropped_.clear();
    std::size_t at = 0;
    // Counts every line, dropped ones included, so each kept line's number is its line in the
    // file.
    int number = 0;
    // A last line without a line end is still read; text that ends in a line end adds no empty
    // line after it, since at then equals text.size().
    while (at < text.size()) {
        ++number;
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
            ++end;
        }
        Line line;
        line.text = std::string(text.substr(at, end - at));
        line.number = number;
        const std::string_view trimmed = Trim(line.text);
        // close is sought in the trimmed text, so "[Main] ; note" names section Main and whatever
        // follows ']' is ignored; "[]" gives an empty name.
        const std::size_t close = trimmed.find(']');
        // Sought in the untrimmed line, since the key is cut from line.text and WriteString later
        // splits that same text at its first '='.
        const std::size_t equals = line.text.find('=');
        bool readable = true;
        if (trimmed.empty()) {
            // A blank line: kept, it separates sections.
        } else if (trimmed.front() == '[' && close != std::string_view::npos) {
            line.isSection = true;
            line.section = std::string(Trim(trimmed.substr(1, close - 1)));
            readable = !HoldsControlCharacter(line.text);
        } else if (trimmed.front() == ';' || trimmed.front() == '#') {
            readable = !HoldsControlCharacter(line.text);
        } else if (equals != std::string::npos) {
            // Only the key is checked for control bytes; the value part may hold any byte but a
            // line end.
            line.key = std::string(Trim(std::string_view(line.text).substr(0, equals)));
            readable = !line.key.empty() && !HoldsControlCharacter(line.key);
        } else {
            readable = false;
        }
        if (readable) {
            lines_.push_back(std::move(line));
        } else {
            dropped_.push_back({number, std::move(line.text)});
        }
        // One line end: CR LF, LF or CR.
        if (end < text.size() && text[end] == '\r') {
            ++end;
            if (end < text.size() && text[end] == '\n') {
                ++end;
            }
        } else if (end < text.size()) {
            ++end;
        }
        at = end;
    }
}

std::size_t ProfileFile::FindSection(std::string_view section) const {
    // Returns the first match; a later section of the same name is never found here, though
    // DeleteKey reaches it.
    const std::string_view name = Trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].isSection && EqualsIgnoringCase(lines_[i].section, name)) {
            return i;
        }
    }
    return lines_.size();
}

std::size_t ProfileFile::SectionEnd(std::size_t sectionLine) const {
    std::size_t i = sectionLine + 1;
    while (i < lines_.size() && !lines_[i].isSection) {
        ++i;
    }
    return i;
}

std::size_t ProfileFile::FindKey(std::size_t sectionLine, std::string_view key) const {
    const std::string_view name = Trim(key);
    const std::size_t end = SectionEnd(sectionLine);
    for (std::size_t i = sectionLine + 1; i < end; ++i) {
        // Lines with an empty key (blanks, comments) are skipped, so a comment such as ";key=1"
        // never matches.
        if (!lines_[i].key.empty() && EqualsIgnoringCase(lines_[i].key, name)) {
            return i;
        }
    }
    return lines_.size();
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key,
                                   std::string_view fallback) const {
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == lines_.size()) {
        return std::string(fallback);
    }
    const std::size_t keyLine = FindKey(sectionLine, key);
    if (keyLine == lines_.size()) {
        return std::string(fallback);
    }
    const std::string& text = lines_[keyLine].text;
    // An entry line always holds '=', so find never gives npos here. Example: a line Name = "ab "
    // gives ab with its trailing blank, because trimming comes before the quotes are removed.
    std::string_view value = Trim(std::string_view(text).substr(text.find('=') + 1));
    if (IsQuoted(value)) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

std::optional<int> ProfileFile::GetInt(std::string_view section, std::string_view key,
                                       int fallback) const {
    // A value can never hold a line break, so this text marks a missing key unambiguously.
    const std::string value = GetString(section, key, "\n");
    if (value == "\n") {
        return fallback;
    }
    std::string_view digits = value;
    // from_chars takes a minus sign but not a plus sign.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] >= '0' && digits[1] <= '9') {
        digits.remove_prefix(1);
    }
    int number = 0;
    // An empty value, a lone sign, trailing text such as "12x" or a number outside the int range
    // all give nothing rather than fallback.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    // The three-character view includes the NUL; a plain literal would stop at it and check only
    // CR and LF.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
        return false;
    }
    std::string stored(value);
    // Example: a value with a leading blank is stored inside quotes, and a value already in quotes
    // gets a second pair, of which GetString strips only the outer one.
    if (Trim(value).size() != value.size() || IsQuoted(value)) {
        stored = '"' + stored + '"';
    }
    const std::string keyName(Trim(key));
    std::size_t sectionLine = FindSection(section);
    // For a new section the header goes at the end, and sectionLine, which equals the old size,
    // now indexes it, so the key search and the insertion below work on that empty section.
    if (sectionLine == lines_.size()) {
        Line header;
        header.isSection = true;
        header.section = std::string(Trim(section));
        header.text = '[' + header.section + ']';
        lines_.push_back(std::move(header));
    }
    const std::size_t keyLine = FindKey(sectionLine, keyName);
    if (keyLine != lines_.size()) {
        // Keep the key as the file spells it.
        Line& line = lines_[keyLine];
        // Everything up to and including the first '=' stays, so the key's spelling and the blanks
        // around it are kept.
        line.text = line.text.substr(0, line.text.find('=') + 1) + stored;
        return true;
    }
    Line entry;
    entry.key = keyName;
    entry.text = keyName + '=' + stored;
    // After the section's last entry, so that trailing blank lines stay between sections.
    std::size_t insertAt = SectionEnd(sectionLine);
    // Steps back over blank lines only, never over comments or past the header. Example: [S], a=1,
    // blank, [T] gives SectionEnd 3, then 2, so the entry goes in before the blank line.
    while (insertAt > sectionLine + 1 && lines_[insertAt - 1].key.empty() &&
           Trim(lines_[insertAt - 1].text).empty()) {
        --insertAt;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(entry));
    return true;
}

void ProfileFile::WriteInt(std::string_view section, std::string_view key, int value) {
    // The decimal text holds no line end and no outer blanks, so WriteString stores it unquoted
    // and its result is not checked.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, key, std::string_view(buffer, result.ptr - buffer));
}

bool ProfileFile::GetStruct(std::string_view section, std::string_view key, void* out,
                            std::size_t size) const {
    const std::string value = GetString(section, key, "");
    // Example: size 2 needs 6 digits, four for the bytes and two for the checksum.
    if (value.size() != 2 * size + 2) {
        return false;
    }
    std::string bytes(size + 1, '\0');
    // Runs to size inclusive, so the checksum byte is decoded into bytes[size] as well.
    for (std::size_t i = 0; i <= size; ++i) {
        const int high = HexDigitValue(value[2 * i]);
        const int low = HexDigitValue(value[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i) {
        sum += static_cast<unsigned char>(bytes[i]);
    }
    // Example: bytes 0x12 and 0xF0 sum to 0x102, so the stored checksum must be 0x02. out is
    // written only on a match.
    if ((sum & 0xFF) != static_cast<unsigned char>(bytes[size])) {
        return false;
    }
    std::memcpy(out, bytes.data(), size);
    return true;
}

void ProfileFile::WriteStruct(std::string_view section, std::string_view key, const void* data,
                              std::size_t size) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    unsigned sum = 0;
    // The extra last step writes sum & 0xFF as the checksum; adding it to sum afterwards does not
    // change the text. Digits are upper case.
    for (std::size_t i = 0; i <= size; ++i) {
        const unsigned byte = i < size ? bytes[i] : (sum & 0xFF);
        sum += byte;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    WriteString(section, key, text);
}

std::optional<ProfileLine> ProfileFile::LineOf(std::string_view section,
                                               std::string_view key) const {
    const std::size_t sectionLine = FindSection(section);
    if (sectionLine == lines_.size()) {
        return std::nullopt;
    }
    const std::size_t keyLine = FindKey(sectionLine, key);
    if (keyLine == lines_.size()) {
        return std::nullopt;
    }
    // number is 0 for an entry WriteString added, since Line defaults it.
    return ProfileLine{lines_[keyLine].number, lines_[keyLine].text};
}

void ProfileFile::DeleteKey(std::string_view section, std::string_view key) {
    const std::string_view sectionName = Trim(section);
    const std::string_view name = Trim(key);
    bool inSection = false;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    // inSection is reset at every header, so each section of that name is searched; entries before
    // the first header are never removed.
    for (Line& line : lines_) {
        if (line.isSection) {
            inSection = EqualsIgnoringCase(line.section, sectionName);
        } else if (inSection && !line.key.empty() && EqualsIgnoringCase(line.key, name)) {
            continue;
        }
        kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
}

std::string ProfileFile::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        // Every line, the last included, ends with CR LF; lines Parse dropped are not written.
        text += line.text;
        text += "\r\n";
    }
    return text;
}

} // namespace varnoth
