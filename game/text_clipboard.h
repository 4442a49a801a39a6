// game/text_clipboard.h: TextClipboard, the clipboard as the game model sees it: a place that
// takes a text. The application implements it over the system clipboard; tests record the text.
#pragma once

#include <string_view>

namespace varnoth {

class TextClipboard {
  public:
    virtual ~TextClipboard() = default;

    /// Replaces the clipboard's content with text. False when the clipboard could not take it
    /// (it is then left empty).
    virtual bool SetText(std::string_view text) = 0;
};

} // namespace varnoth
