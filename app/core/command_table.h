// app/core/command_table.h: CommandTable, the one place where a command id finds its handler and
// learns whether it may run; menus, tool bars and shortcuts all dispatch through it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace varnoth {

class CommandTable {
  public:
    using Handler = std::function<void()>;
    using Predicate = std::function<bool()>;

    /// Registers (or replaces) command id. An empty enabled predicate means always enabled; an
    /// empty checked predicate means the command shows no check mark.
    void Add(int id, Handler handler, Predicate enabled = {}, Predicate checked = {});

    /// Whether id has a handler.
    bool Has(int id) const;
    /// Whether id may run now: registered and its predicate holds. Unknown ids are disabled.
    bool IsEnabled(int id) const;
    /// The check mark of id, when it has one.
    std::optional<bool> IsChecked(int id) const;
    /// Gives registered command id a menu text that changes with the state (the update handler
    /// shows label()); nothing for an unknown id.
    void SetLabel(int id, std::function<std::string()> label);
    /// The menu text of id now, when it has a changing one.
    std::optional<std::string> Label(int id) const;

    /// Runs the handler of id when it is enabled; a disabled or unknown command is refused.
    /// Returns whether the handler ran.
    bool Dispatch(int id) const;

  private:
    struct Command {
        Handler handler;
        Predicate enabled;
        Predicate checked;
        std::function<std::string()> label;
    };
    std::map<int, Command> commands_;
};

} // namespace varnoth
