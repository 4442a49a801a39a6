// support/glyph_font.h: GlyphFont, a TrueType font read with FreeType straight from its file and
// sized by cell height (ascent plus descent), which draws text and chess glyphs into off-screen
// pictures.
//
// Threading: each GlyphFont owns its own FreeType library instance, so two fonts may draw on two
// threads at once; one font is used by one thread at a time.
#pragma once

#include "support/memory_dc.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace varnoth {

class GlyphFont {
  public:
    /// The font in file sized so that its cell (ascent plus descent) is cellHeight pixels, or
    /// null when the file cannot be read as a font or cellHeight is below 1. A font with only a
    /// symbol character map finds character c at 0xF000 + c.
    static std::unique_ptr<GlyphFont> Open(const std::filesystem::path& file, int cellHeight);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    /// Pixels from the top of the cell to the baseline, and from the baseline to the bottom.
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }

    /// True when the font has a glyph for code point c.
    bool HasGlyph(char32_t c) const;

    /// Draws text (UTF-8; invalid bytes are skipped) with the top-left corner of its first cell
    /// at (x, y), blending colour into the picture by each glyph pixel's coverage, and returns
    /// the width drawn. Parts outside the picture are cut off.
    int DrawText(SMemoryDC& image, int x, int y, std::string_view text, Colour colour);
    /// The width that DrawText would draw.
    int TextWidth(std::string_view text);

  private:
    struct Faces;
    GlyphFont(std::unique_ptr<Faces> faces, int ascent, int descent, bool symbol);
    int Render(SMemoryDC* image, int x, int y, std::string_view text, Colour colour);

    std::unique_ptr<Faces> faces_;
    int ascent_;
    int descent_;
    bool symbol_;
};

} // namespace varnoth
