// analysis/engine_messages.cpp: the analysis window's messages for an engine that ended or stopped
// answering.
#include "analysis/engine_messages.h"

#include "analysis/engine_process.h"

namespace varnoth {

namespace {

std::string Quoted(std::string_view commandLine) {
    return "'" + std::string(commandLine) + "'\r\n\r\n";
}

} // namespace

std::string EngineEndedMessage(std::string_view commandLine, int waitStatus) {
    std::string text = Quoted(commandLine) + "The engine ended";
    if (const std::string how = DescribeWaitStatus(waitStatus); !how.empty())
        text += " (" + how + ")";
    return text + ".";
}

std::string EngineSilentMessage(std::string_view commandLine) {
    return Quoted(commandLine) + "The engine stopped answering.";
}

} // namespace varnoth
