// analysis/engine_messages.cpp: the analysis window's message for an engine that ended.
#include "analysis/engine_messages.h"

#include "analysis/engine_process.h"

namespace varnoth {

std::string EngineEndedMessage(std::string_view commandLine, int waitStatus) {
    std::string text = "'" + std::string(commandLine) + "'\r\n\r\nThe engine ended";
    if (const std::string how = DescribeWaitStatus(waitStatus); !how.empty())
        text += " (" + how + ")";
    return text + ".";
}

} // namespace varnoth
