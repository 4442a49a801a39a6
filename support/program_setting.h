// support/program_setting.h: the argument vector of a setting that names a program to start
// (the file viewer, the RTF program, the comparison and print programs).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The words of setting, split as a shell splits a simple command but without expanding
/// anything: blanks and tabs separate words, '...' keeps everything inside, "..." keeps
/// everything but lets \" and \\ stand for " and \, and a backslash outside quotes keeps the
/// next character. A setting that names an existing file as a whole (a path with blanks), or
/// whose quotes are not closed, is one word. Nothing is run: the caller appends its files as
/// further words, so that no file name is ever split or interpreted.
std::vector<std::string> SplitProgramSetting(std::string_view setting);

} // namespace varnoth
