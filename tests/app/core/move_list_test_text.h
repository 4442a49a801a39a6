// A text source for the move-list tests: every character one fixed width wide, nothing drawn,
// every text call recorded with its place, role and colour.
#pragma once

#include "app/core/move_list_text.h"

#include <string>
#include <vector>

namespace varnoth::testing {

struct DrawnText {
    int x = 0;
    int y = 0;
    MoveListRole role = MoveListRole::Main;
    std::string text;
    Colour colour = 0;
};

class RecordingText final : public MoveListText {
  public:
    static constexpr int kWidth = 10;
    static constexpr int kHeight = 20;

    int AverageWidth(MoveListRole) const override { return kWidth; }
    int LineHeight(MoveListRole) const override { return kHeight; }
    int TextWidth(MoveListRole, std::string_view text) override {
        int characters = 0;
        for (const char c : text) {
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        }
        return characters * kWidth;
    }
    int DrawText(SMemoryDC&, int x, int y, MoveListRole role, std::string_view text,
                 Colour colour) override {
        drawn.push_back({x, y, role, std::string(text), colour});
        return TextWidth(role, text);
    }

    std::vector<DrawnText> drawn;
};

} // namespace varnoth::testing
