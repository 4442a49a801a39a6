// support/ui/gio_desktop_programs.h: GioDesktopPrograms, the desktop's programs as GIO knows them
// (the default program for a content type or address scheme), with GTK's application chooser as
// the "open with" dialog.
#pragma once

#include "support/desktop_programs.h"

#include <functional>

class wxWindow;

namespace varnoth {

/// DesktopPrograms through GIO and GTK. GUI thread only.
class GioDesktopPrograms final : public DesktopPrograms {
  public:
    /// parent gives the window the chooser stays above (null: none).
    explicit GioDesktopPrograms(std::function<wxWindow*()> parent = {})
        : parent_(std::move(parent)) {}

    /// The default program for the content type GIO guesses from the file's name and first
    /// bytes, or for the address's scheme.
    std::optional<DesktopProgram> DefaultFor(const std::string& target) override;
    /// GTK's application chooser for that content type, modal.
    std::optional<DesktopProgram> Choose(const std::string& target) override;
    std::string Start(const DesktopProgram& program, const std::string& target) override;

    /// The content type by which target is looked up ("x-scheme-handler/https" for an address).
    static std::string ContentType(const std::string& target);

  private:
    std::function<wxWindow*()> parent_;
};

} // namespace varnoth
