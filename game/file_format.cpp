// game/file_format.cpp: GetFileFormat.
#include "game/file_format.h"

#include <string>

namespace varnoth {

namespace {

constexpr int kLookBudget = 100;

// Hands out the text's characters while the budget lasts; every character looked at costs one.
class BudgetedText {
  public:
    explicit BudgetedText(std::string_view text) : text_(text) {}

    /// The character at, or NUL when the text or the budget has run out.
    char At(std::size_t at) {
        if (budget_ == 0 || at >= text_.size())
            return '\0';
        --budget_;
        return text_[at];
    }

  private:
    std::string_view text_;
    int budget_ = kLookBudget;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

int GetFileFormat(std::string_view text) {
    if (text.empty() || text[0] == '\0')
        return kFormatEmpty;
    BudgetedText look(text);
    std::size_t at = 0;
    for (;;) {
        const char c = look.At(at);
        if (c == '\0')
            return kFormatPgn;
        if (c != 'G') {
            ++at;
            continue;
        }
        const char m = look.At(at + 1);
        if (m == '\0')
            return kFormatPgn;
        if (m != 'M') {
            ++at;
            continue;
        }
        at += 2;
        // Each character is looked at once: the one that ends a step starts the next.
        char v = look.At(at);
        while (v != '\0' && v != '[')
            v = look.At(++at);
        while (v == '[')
            v = look.At(++at);
        std::string value;
        while (v != '\0' && v != ']') {
            if (v != '\r' && v != '\n' && v != ' ')
                value += v;
            v = look.At(++at);
        }
        if (v == '\0')
            return kFormatPgn;
        if (EqualsIgnoringCase(value, "Chess") || value == "3")
            return kFormatEch;
    }
}

} // namespace varnoth
