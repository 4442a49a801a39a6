// app/core/command_table.cpp: command lookup, enabling and refusal.
#include "app/core/command_table.h"

namespace varnoth {

void CommandTable::Add(int id, Handler handler, Predicate enabled, Predicate checked) {
    // Replaces the whole entry, including any label set earlier, so SetLabel has to come after the
    // last Add for that id.
    commands_[id] = Command{std::move(handler), std::move(enabled), std::move(checked), {}};
}

bool CommandTable::Has(int id) const {
    return commands_.count(id) != 0;
}

bool CommandTable::IsEnabled(int id) const {
    const auto found = commands_.find(id);
    // An entry registered with an empty handler stays disabled although Has reports it.
    if (found == commands_.end() || !found->second.handler) {
        return false;
    }
    // An empty enabled predicate counts as enabled; otherwise the predicate is asked on every
    // call.
    return !found->second.enabled || found->second.enabled();
}

std::optional<bool> CommandTable::IsChecked(int id) const {
    const auto found = commands_.find(id);
    if (found == commands_.end() || !found->second.checked) {
        return std::nullopt;
    }
    return found->second.checked();
}

void CommandTable::SetLabel(int id, std::function<std::string()> label) {
    const auto found = commands_.find(id);
    // An unknown id is ignored, so labels exist only for registered commands.
    if (found != commands_.end()) {
        found->second.label = std::move(label);
    }
}

std::optional<std::string> CommandTable::Label(int id) const {
    const auto found = commands_.find(id);
    if (found == commands_.end() || !found->second.label) {
        return std::nullopt;
    }
    return found->second.label();
}

bool CommandTable::Dispatch(int id) const {
    // Going through IsEnabled first means the at() below never sees an unknown id or an empty
    // handler.
    if (!IsEnabled(id)) {
        return false;
    }
    // A handler may replace commands of the table; run a copy so that it outlives that.
    const Handler handler = commands_.at(id).handler;
    handler();
    return true;
}

} // namespace varnoth
