// app/core/command_line.cpp: choosing the start-up collection file and telling the user what
// will not be opened.
#include "app/core/command_line.h"

#include "support/str_format.h"
#include "support/ui_services.h"

#include <system_error>

namespace varnoth {

namespace {
constexpr const char* kCaption = "FrameWin::FrameWin ()";
}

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
            others += arg + "\r\n";
        }
    }
    if (path.empty()) {
        return {};
    }
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error) {
        full = path;
    }
    if (!std::filesystem::is_regular_file(full, error)) {
        ui.MessageBox(strformat("'%s'\n\nThe system cannot find the file.", full.c_str()), kCaption,
                      MB_OK);
        return {};
    }
    if (!others.empty()) {
        ui.MessageBox(strformat("Unable to load multiple files.\r\n\r\n'%s'\r\n\r\nwill been "
                                "loaded.\r\nThe following will not be loaded:\r\n\r\n%s",
                                full.c_str(), others.c_str()),
                      kCaption, MB_OK);
    }
    return full;
}

} // namespace varnoth
