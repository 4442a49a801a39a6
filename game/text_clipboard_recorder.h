// game/text_clipboard_recorder.h: TextClipboardRecorder, the TextClipboard of tests: it keeps
// every text it is given and takes or refuses them as the test says.
#pragma once

#include "game/text_clipboard.h"

#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

class TextClipboardRecorder final : public TextClipboard {
  public:
    /// Keeps text in texts; answers accept.
    bool SetText(std::string_view text) override {
        texts.emplace_back(text);
        return accept;
    }

    bool accept = true;
    std::vector<std::string> texts;
};

} // namespace varnoth
