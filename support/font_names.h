// support/font_names.h: SFontNameList, the names of the fonts installed on the system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class SFontNameList {
  public:
    /// Collects the family name of every font the font configuration knows, in the order it
    /// lists them, leaving out names that begin with '@' (faces for vertical writing).
    SFontNameList();

    /// True when an entry equals name exactly.
    bool Contains(std::string_view name) const;

    const std::vector<std::string>& Names() const { return names_; }

  private:
    std::vector<std::string> names_;
};

} // namespace varnoth
