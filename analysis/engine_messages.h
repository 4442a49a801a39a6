// analysis/engine_messages.h: what the analysis window says when its engine has ended by itself or
// stopped answering.
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// The analysis window's message for an engine (started as commandLine) that ended without being
/// told to quit after it had answered "uci" and "isready": the command line in quotes, then
/// "The engine ended" with how (exit status or signal, from waitStatus; nothing when that is -1,
/// not known).
std::string EngineEndedMessage(std::string_view commandLine, int waitStatus);

/// The message for an engine (started as commandLine) that closed its output while its process
/// ran on, after the handshake: the command line in quotes, then "The engine stopped answering."
std::string EngineSilentMessage(std::string_view commandLine);

} // namespace varnoth
