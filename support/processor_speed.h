// support/processor_speed.h: GetProcessorMHz, the processor's clock speed as the system
// describes it.
#pragma once

#include <filesystem>
#include <string>

namespace varnoth {

/// The speed in MHz of the first processor, from the first "cpu MHz" line of cpuinfo (rounded
/// to whole MHz). 0 when it cannot be had: text then holds the system's text for a file that
/// cannot be read, or "No processor speed in '<cpuinfo>'" when the file gives none (as on
/// machines whose processors do not report it).
int GetProcessorMHz(std::string& text, const std::filesystem::path& cpuinfo = "/proc/cpuinfo");

} // namespace varnoth
