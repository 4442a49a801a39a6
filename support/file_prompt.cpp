// support/file_prompt.cpp: PromptFileName, SelectProgram and ToolkitWildcard.
#include "support/file_prompt.h"

#include "support/folders.h"

#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace varnoth {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string Capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Whether the file name of path ends in an extension that a pattern "*.ext" of filter names,
// compared without regard to case: "season.2024" has none of "*.pgn" and "*.ech".
bool EndsInFilterExtension(std::string_view filter, const std::string& path) {
    const std::string extension = Capitals(std::filesystem::path(path).extension().string());
    if (extension.size() < 2)
        return false;
    const std::vector<std::string_view> parts = Split(filter, '|');
    for (std::size_t i = 1; i < parts.size(); i += 2)
        for (const std::string_view pattern : Split(parts[i], ';'))
            if (pattern.size() > 2 && pattern.starts_with("*.") &&
                pattern.find_first_of("*?", 2) == std::string_view::npos &&
                Capitals(pattern.substr(1)) == extension)
                return true;
    return false;
}

// The name a Save chooser's choice is written under. Only a name to be created gets an
// extension: an existing program or collection is named exactly as it is. A name that ends in an
// extension of the filter keeps it; any other gets the one of the filter entry the user picked, a
// dot in it ("season.2024") being no extension. An entry that names none ("All Files") leaves a
// name with a dot as typed and gives one without the default.
std::string NameToWrite(std::string_view filter, std::string_view defaultExtension,
                        std::string chosen, int chosenFilter) {
    if (defaultExtension.empty() || EndsInFilterExtension(filter, chosen))
        return chosen;
    const std::string picked = FilterExtension(filter, chosenFilter);
    if (picked.empty() && std::filesystem::path(chosen).has_extension())
        return chosen;
    chosen.append(".").append(picked.empty() ? std::string(defaultExtension) : picked);
    return chosen;
}

} // namespace

int PromptFileName(FilePrompt& prompt, bool open, std::string_view filter,
                   std::string_view initialFolder, std::string_view title,
                   std::string_view defaultExtension, std::string& fileName, unsigned flags,
                   int* filterIndex, int shownFilter) {
    const FilePromptRequest request{open,
                                    std::string(filter),
                                    shownFilter,
                                    std::string(initialFolder),
                                    std::string(title),
                                    std::string(defaultExtension),
                                    flags};
    std::string chosen = fileName;
    int chosenFilter = 0;
    for (;;) {
        if (!prompt.Ask(request, chosen, chosenFilter))
            return 0;
        if (open)
            break;
        chosen = NameToWrite(filter, defaultExtension, std::move(chosen), chosenFilter);
        // The chooser itself asks nothing: the name typed may not be the one written
        // ("bare.v2" becomes "bare.v2.ech"), so only the name written is asked about, and an
        // existing file of that name is replaced only when the user says so.
        std::error_code error;
        if ((flags & OFN_OVERWRITEPROMPT) == 0 || !std::filesystem::exists(chosen, error) ||
            prompt.ConfirmOverwrite(chosen))
            break;
    }
    fileName = chosen;
    if (filterIndex != nullptr)
        *filterIndex = chosenFilter;
    return 1;
}

std::string FilterExtension(std::string_view filter, int index) {
    const std::vector<std::string_view> parts = Split(filter, '|');
    const std::size_t at = static_cast<std::size_t>(index) * 2 + 1;
    if (index < 0 || at >= parts.size())
        return {};
    const std::string_view pattern = parts[at];
    if (!pattern.starts_with("*.") || pattern.size() == 2 ||
        pattern.find_first_of("*?;", 2) != std::string_view::npos)
        return {};
    return std::string(pattern.substr(2));
}

int SelectProgram(FilePrompt& prompt, bool classic, std::string& path, std::string_view title) {
    constexpr unsigned kFlags =
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
    constexpr int kEveryFile = 1;
    if (classic)
        return PromptFileName(prompt, true, kProgramFilter, "", title, "", path, kFlags, nullptr,
                              kEveryFile);
    const std::string folder = path.empty() ? std::string() : ExtractDirectory(path);
    return PromptFileName(prompt, true, kProgramFilter, folder, title, "exe", path, kFlags, nullptr,
                          kEveryFile);
}

std::string ToolkitWildcard(std::string_view filter) {
    while (!filter.empty() && filter.back() == '|')
        filter.remove_suffix(1);
    std::vector<std::string_view> parts = Split(filter, '|');
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += '|';
        if (i % 2 == 0) {
            out += parts[i];
            continue;
        }
        std::string patterns;
        for (std::string_view pattern : Split(parts[i], ';')) {
            if (!patterns.empty())
                patterns += ';';
            if (pattern == "*.*") {
                patterns += '*';
                continue;
            }
            patterns += pattern;
            const std::string upper = Capitals(pattern);
            if (upper != pattern)
                patterns += ";" + upper;
        }
        out += patterns;
    }
    return out;
}

} // namespace varnoth
