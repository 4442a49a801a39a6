// support/glyph_font.cpp: GlyphFont over FreeType: the size requested by cell height, glyphs
// rendered as 8-bit coverage and blended into the picture.
#include "support/glyph_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace varnoth {

// A face made by a library is released before that library; a member left null by a failed Open is
// skipped.
struct GlyphFont::Faces {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Faces() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

namespace {

// The next code point of text from at, moving at on; invalid bytes give 0xFFFFFFFF.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto b = static_cast<unsigned char>(text[at++]);
    // The lead byte gives the count of continuation bytes: 0xxxxxxx takes 0, 110xxxxx takes 1,
    // 1110xxxx takes 2, 11110xxx takes 3, and anything else is invalid.
    int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0)
        return 0xFFFFFFFF;
    // The mask keeps the lead byte's payload bits. For bytes C3 A9, 0xC3 & 0x1F gives 3, then 3 <<
    // 6 | 0x29 gives 0xE9.
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (; more > 0; --more) {
        // at is left on the bad or missing byte, so that byte is read again as a lead byte.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return 0xFFFFFFFF;
        c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return c;
}

} // namespace

GlyphFont::GlyphFont(std::unique_ptr<Faces> faces, int ascent, int descent, bool symbol)
    : faces_(std::move(faces)), ascent_(ascent), descent_(descent), symbol_(symbol) {}

GlyphFont::~GlyphFont() = default;

std::unique_ptr<GlyphFont> GlyphFont::Open(const std::filesystem::path& file, int cellHeight) {
    if (cellHeight < 1)
        return nullptr;
    // From here on, any failed step returns null, and Faces' destructor frees whatever was made.
    auto faces = std::make_unique<Faces>();
    if (FT_Init_FreeType(&faces->library) != 0 ||
        FT_New_Face(faces->library, file.c_str(), 0, &faces->face) != 0)
        return nullptr;
    bool symbol = false;
    // A Unicode charmap is preferred; a symbol charmap instead makes lookups use 0xF000 + c.
    if (FT_Select_Charmap(faces->face, FT_ENCODING_UNICODE) != 0) {
        if (FT_Select_Charmap(faces->face, FT_ENCODING_MS_SYMBOL) != 0)
            return nullptr;
        symbol = true;
    }
    // A cell-height request: ascent plus descent come to cellHeight pixels.
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_CELL;
    // FreeType sizes are 26.6 fixed point, 64 units to a pixel.
    request.height = static_cast<FT_Long>(cellHeight) * 64;
    if (FT_Request_Size(faces->face, &request) != 0)
        return nullptr;
    const FT_Size_Metrics& m = faces->face->size->metrics;
    // Adding 32 before the shift rounds to the nearest pixel; an ascender of 928 (14.5 px) gives
    // 15.
    const int ascent = static_cast<int>((m.ascender + 32) >> 6);
    // FreeType gives the descender as a negative value, so it is negated.
    const int descent = static_cast<int>((-m.descender + 32) >> 6);
    return std::unique_ptr<GlyphFont>(new GlyphFont(std::move(faces), ascent, descent, symbol));
}

bool GlyphFont::HasGlyph(char32_t c) const {
    return FT_Get_Char_Index(faces_->face, symbol_ ? 0xF000 + c : c) != 0;
}

int GlyphFont::DrawText(SMemoryDC& image, int x, int y, std::string_view text, Colour colour) {
    return Render(&image, x, y, text, colour);
}

int GlyphFont::TextWidth(std::string_view text) {
    return Render(nullptr, 0, 0, text, 0);
}

// A null image only measures: glyphs are loaded without rendering, and only the advances are
// summed. y is the top of the line, and the baseline lies ascent_ below it.
int GlyphFont::Render(SMemoryDC* image, int x, int y, std::string_view text, Colour colour) {
    FT_Face face = faces_->face;
    const int baseline = y + ascent_;
    const int paint[3] = {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    FT_Pos pen = 0; // 26.6 pixels from x
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        if (c == 0xFFFFFFFF)
            continue;
        const FT_UInt glyph = FT_Get_Char_Index(face, symbol_ ? 0xF000 + c : c);
        // A glyph that fails to load is skipped and adds no advance.
        if (FT_Load_Glyph(face, glyph, image != nullptr ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        // Only 8-bit coverage bitmaps are blended; other pixel modes still advance the pen.
        if (image != nullptr && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bitmap = slot->bitmap;
            // The pen is rounded to whole pixels for each glyph, and bitmap_left shifts the glyph
            // from it.
            const int left = x + static_cast<int>((pen + 32) >> 6) + slot->bitmap_left;
            const int top = baseline - slot->bitmap_top;
            for (unsigned r = 0; r < bitmap.rows; ++r) {
                const int py = top + static_cast<int>(r);
                if (py < 0 || py >= image->height())
                    continue;
                const unsigned char* coverage =
                    bitmap.buffer + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
                for (unsigned col = 0; col < bitmap.width; ++col) {
                    const int px = left + static_cast<int>(col);
                    const int a = coverage[col];
                    if (px < 0 || px >= image->width() || a == 0)
                        continue;
                    // Pixels are 3 bytes, in the same blue, green, red order as paint.
                    std::uint8_t* p = image->Row(py) + static_cast<std::size_t>(px) * 3;
                    for (int k = 0; k < 3; ++k)
                        p[k] = static_cast<std::uint8_t>((p[k] * (255 - a) + paint[k] * a + 127) /
                                                         255);
                }
            }
        }
        pen += slot->advance.x;
    }
    // The returned width is the summed advance, rounded to pixels.
    return static_cast<int>((pen + 32) >> 6);
}

} // namespace varnoth
