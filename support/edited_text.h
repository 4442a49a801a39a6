// support/edited_text.h: EditedText, what an edit box held once it was given a stored text, so
// that the text is taken back from the box only when the user changed it there.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace varnoth {

/// The stored text an edit box was given and the text the box held once given it. A box shows
/// some bytes otherwise than they stand (a byte that is no UTF-8 as its Windows-1252 character)
/// and cannot hold others (NUL): its text read back would change a stored text nobody touched.
class EditedText {
  public:
    /// Remembers stored, the text given to the box, and held, the box's text right after.
    void Filled(std::string stored, std::string held) {
        stored_ = std::move(stored);
        held_ = std::move(held);
        filled_ = true;
    }

    /// True when the box's text now differs from what it held once filled, that is when it was
    /// edited there; true as well for a box never filled, whose text is all there is.
    bool Edited(std::string_view now) const { return !filled_ || now != held_; }

    /// The text the box was given, byte for byte.
    const std::string& Stored() const { return stored_; }
    /// The box's text right after it was given the stored text.
    const std::string& Held() const { return held_; }

  private:
    std::string stored_;
    std::string held_;
    bool filled_ = false;
};

} // namespace varnoth
