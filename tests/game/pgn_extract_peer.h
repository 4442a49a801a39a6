// Running Debian's pgn-extract on a text, for the tests that ask whether another reader reads
// what the program writes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace varnoth::testing {

/// The standard output of a shell command.
inline std::string RunAndRead(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

/// pgn-extract's path (it lives outside PATH on Debian, in /usr/games; the package's file list
/// says where), or empty when it is not installed.
inline std::string FindPgnExtract() {
    std::istringstream files(RunAndRead("dpkg -L pgn-extract 2>/dev/null"));
    for (std::string line; std::getline(files, line);) {
        if (line.size() >= 12 && line.compare(line.size() - 12, 12, "/pgn-extract") == 0 &&
            access(line.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(line))
            return line;
    }
    return {};
}

/// The whole content of a file.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The number of "[Event " in text: the games in pgn-extract's output, which writes that tag
/// for every game.
inline std::size_t EventTagsIn(const std::string& text) {
    std::size_t found = 0;
    for (std::size_t at = 0; (at = text.find("[Event ", at)) != std::string::npos; ++at)
        ++found;
    return found;
}

/// The number of games pgn-extract (at pgnExtract) writes out of text, saved as file first; its
/// output goes beside file.
inline std::size_t GamesPgnExtractReads(const std::string& pgnExtract, const std::string& text,
                                        const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary) << text;
    const std::filesystem::path log = file.string() + ".log", out = file.string() + ".out";
    const std::string command = "'" + pgnExtract + "' -s --quiet -l '" + log.string() + "' -o '" +
                                out.string() + "' '" + file.string() + "'";
    std::system(command.c_str()); // its status says whether it complained, of games it read too
    return EventTagsIn(ReadFile(out));
}

} // namespace varnoth::testing
