// app/core/move_list_glyphs.h: the move list's text drawn with FreeType from the installed fonts
// that best match the user's font roles.
#pragma once

#include "app/core/app_settings.h"
#include "app/core/move_list_text.h"
#include "support/glyph_font.h"

#include <array>
#include <memory>

namespace varnoth {

class GlyphMoveListText final : public MoveListText {
  public:
    /// The moves, main, branch and high-move fonts of settings, each from the installed font
    /// matching its face, weight and slant. A negative height is the character height (the cell
    /// is taken 115% of it), a positive one the cell height. A role whose font cannot be opened
    /// measures as a font of its size and draws nothing.
    explicit GlyphMoveListText(const AppSettings& settings);

    int AverageWidth(MoveListRole role) const override;
    int LineHeight(MoveListRole role) const override;
    int TextWidth(MoveListRole role, std::string_view text) override;
    int DrawText(SMemoryDC& image, int x, int y, MoveListRole role, std::string_view text,
                 Colour colour) override;

    /// The colours of settings' roles and box.
    static MoveListColours ColoursOf(const AppSettings& settings);

  private:
    struct Role {
        std::unique_ptr<GlyphFont> font;
        int averageWidth = 1;
        int lineHeight = 1;
    };
    Role& Of(MoveListRole role) { return roles_[static_cast<int>(role)]; }
    const Role& Of(MoveListRole role) const { return roles_[static_cast<int>(role)]; }

    std::array<Role, 4> roles_;
};

} // namespace varnoth
