// support/program_setting.cpp: SplitProgramSetting.
#include "support/program_setting.h"

#include <filesystem>
#include <optional>

namespace varnoth {
namespace {

// Returns nullopt only for an unclosed quote, which lets the caller fall back to the whole setting
// as one word.
std::optional<std::vector<std::string>> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t') {
            // Runs of blanks give no empty words because inWord is set only by a character; an
            // empty pair of quotes still sets it, so '' yields one empty word.
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // Nothing inside single quotes is special: i jumps to the closing quote, so 'a b'c gives
        // the one word "a bc".
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos)
                return std::nullopt;
            word.append(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"')
                    break;
                if (text[i] == '\\' && i + 1 < text.size() &&
                    (text[i + 1] == '"' || text[i + 1] == '\\'))
                    ++i;
                word += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            // Outside quotes a backslash keeps the next character, a blank or quote included; a
            // backslash that ends the text fails the i + 1 test and is copied as itself.
            word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

} // namespace

std::vector<std::string> SplitProgramSetting(std::string_view setting) {
    std::error_code error;
    // Only a setting with a blank or tab is tested as a path, so "/opt/my viewer/run" naming an
    // existing file stays one word; the error_code overload does not throw, and an error counts as
    // no file.
    if (setting.find_first_of(" \t") != std::string_view::npos &&
        std::filesystem::is_regular_file(std::filesystem::path(setting), error))
        return {std::string(setting)};
    std::optional<std::vector<std::string>> words = SplitWords(setting);
    if (!words)
        return {std::string(setting)};
    return std::move(*words);
}

} // namespace varnoth
