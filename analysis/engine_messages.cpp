// analysis/engine_messages.cpp: the analysis window's message for an engine that ended.
#include "analysis/engine_messages.h"

#include "analysis/engine_process.h"

namespace varnoth {

std::string EngineEndedMessage(std::string_view commandLine, int waitStatus, bool inHandshake) {
    std::string text = "'" + std::string(commandLine) + "'\r\n\r\nThe engine ended";
    if (const std::string how = DescribeWaitStatus(waitStatus); !how.empty())
        text += " (" + how + ")";
    text += ".";
    if (inHandshake)
        text += "\r\nIt might be that it is not a UCI engine.";
    return text;
}

} // namespace varnoth
