// app/core/command_line.cpp: the program's arguments as the system gave them, choosing the
// start-up collection file and telling the user what will not be opened.
#include "app/core/command_line.h"

#include "support/file_queries.h"
#include "support/str_format.h"
#include "support/ui_services.h"

#include <algorithm>
#include <iterator>
#include <system_error>

namespace varnoth {

namespace {

constexpr const char* kCaption = "FrameWin::FrameWin ()";

// Casts each byte to unsigned so that bytes of 0x80 and above count as non-ASCII on platforms
// where char is signed; an empty string counts as ASCII.
bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Only the first non-empty argument is considered for opening. Later ones are collected and only
// reported, and the stored last file is used only when no argument is given.
std::filesystem::path StartFile(UiServices& ui, const std::vector<std::string>& args,
                                const std::string& lastFile) {
    std::string path = lastFile;
    std::string others;
    bool first = true;
    for (const std::string& arg : args) {
        if (arg.empty()) {
            continue;
        }
        if (first) {
            path = arg;
            first = false;
        } else {
            // Each further argument gets its own CR LF-ended line in the later message box.
            others += arg + "\r\n";
        }
    }
    // No argument and no stored last file: nothing to open and nothing to report.
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // When absolute() fails, the path as given is kept so that the messages below still name it.
    if (error) {
        full = path;
    }
    if (!FileExists(full)) {
        ui.MessageBox(strformat("'%s'\n\nThe system cannot find the file.", full.c_str()), kCaption,
                      MB_OK);
        return {};
    }
    // A non-null kind means the path exists but is not a regular file; the kind text fills the
    // message.
    if (const char* kind = NonRegularKindAt(full)) {
        ui.MessageBox(strformat("'%s'\n\nThis is %s, not a game file.", full.c_str(), kind),
                      kCaption, MB_OK);
        return {};
    }
    // Extra arguments only produce a notice; the first file is still returned and opened.
    if (!others.empty()) {
        ui.MessageBox(strformat("Unable to load multiple files.\r\n\r\n'%s'\r\n\r\nwill been "
                                "loaded.\r\nThe following will not be loaded:\r\n\r\n%s",
                                full.c_str(), others.c_str()),
                      kCaption, MB_OK);
    }
    return full;
}

// Walks system in order, taking each non-ASCII argument as it is and each ASCII one only when it
// equals the next unmatched ASCII entry of kept. For example, system {"-reverse","a.pgn","ü.pgn"}
// and kept {"a.pgn","ü.pgn"} give ascii {"a.pgn"}; "-reverse" does not match and is dropped,
// "a.pgn" matches, and "ü.pgn" passes as non-ASCII.
std::vector<std::string> ProgramArguments(const std::vector<std::string>& system,
                                          const std::vector<std::string>& kept) {
    std::vector<std::string> ascii;
    std::copy_if(kept.begin(), kept.end(), std::back_inserter(ascii), IsAscii);
    std::vector<std::string> arguments;
    std::size_t next = 0;
    for (const std::string& argument : system) {
        if (!IsAscii(argument)) {
            arguments.push_back(argument);
        } else if (next < ascii.size() && ascii[next] == argument) {
            arguments.push_back(argument);
            ++next;
        }
    }
    return arguments;
}

std::vector<std::string> ToolkitArguments(const std::vector<std::string>& argv) {
    std::vector<std::string> arguments;
    if (argv.empty())
        return arguments;
    // The first slot always stays the program's name, replaced when it is not ASCII, so the
    // toolkit still sees a name in argv[0].
    arguments.push_back(IsAscii(argv.front()) ? argv.front() : "varnoth");
    std::copy_if(argv.begin() + 1, argv.end(), std::back_inserter(arguments), IsAscii);
    return arguments;
}

} // namespace varnoth
