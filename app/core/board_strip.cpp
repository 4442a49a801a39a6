// app/core/board_strip.cpp: the attributes' colours and chess font, painting the glyph strip
// (paper, the two indicator cells and one glyph a cell), and the sample of a chess font.
#include "app/core/board_strip.h"

#include "support/image_raster.h"

#include <algorithm>
#include <array>

namespace varnoth {
namespace {

// System fonts with the Unicode chess symbols, for a board whose chess font files are all
// missing.
constexpr std::array<const char*, 3> kSymbolFonts = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSerif.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
};

// The Unicode chess symbol of cells 1..12 (black K Q R N B P, white K Q R N B P), as UTF-8.
constexpr std::array<const char*, 12> kSymbols = {
    "\u265A", "\u265B", "\u265C", "\u265E", "\u265D", "\u265F",
    "\u2654", "\u2655", "\u2656", "\u2658", "\u2657", "\u2659",
};

} // namespace

SGridAttr::SGridAttr(bool monochrome, ChessFontSource source)
    : monochrome_(monochrome), source_(std::move(source)) {}

void SGridAttr::CreatePens() {
    ink_ = monochrome_ ? kMonochromeInk : borderColour;
    paper_ = monochrome_ ? kMonochromePaper : gridColour;
}

bool SGridAttr::CreateChessFont(int height) {
    font_.reset();
    loadedFont_ = -1;
    const int chosen = source_.font ? source_.font->number : 3;
    // The chosen font first, then the others in the order they are installed.
    const std::array<int, 6> order = {ChessFontFaceOf(chosen).number, 3, 1, 0, 2, 4};
    for (const int number : order) {
        const ChessFontFace& face = ChessFontFaceOf(number);
        auto font = GlyphFont::Open(source_.fontsFolder / face.fileName, height);
        if (font && font->HasGlyph(static_cast<char32_t>(ChessFontCharacter(number, 1)))) {
            font_ = std::move(font);
            loadedFont_ = number;
            return true;
        }
    }
    for (const char* file : kSymbolFonts) {
        auto font = GlyphFont::Open(file, height);
        if (font && font->HasGlyph(U'\u265A')) {
            font_ = std::move(font);
            return true;
        }
    }
    return false;
}

void SGridAttr::DrawPieceStrip(SDynamic_Bitmap& strip) {
    SMemoryDC& image = strip.image();
    const int s = strip.size();
    const int d = (4 * s + 40) / 80;
    const Colour black = MakeColour(0, 0, 0), white = MakeColour(255, 255, 255);

    FillRect(image, {0, 0, 26 * s, s}, paper_);
    FillRect(image, {26 * s, 0, s, s}, borderColour);
    FillRect(image, {26 * s + d, d, s - 2 * d, s - 2 * d}, black);
    FillRect(image, {27 * s, 0, s, s}, black);
    FillRect(image, {27 * s + d, d, s - 2 * d, s - 2 * d}, white);

    CreateChessFont(s);
    for (int cell = 1; cell <= 25; ++cell)
        DrawCell(strip, cell);
}

void SGridAttr::DrawCell(SDynamic_Bitmap& strip, int cell) {
    SMemoryDC& image = strip.image();
    const int s = strip.size();
    const Colour ink = monochrome_ ? kMonochromeInk : borderColour;
    if (!font_)
        return;
    std::string text;
    if (loadedFont_ >= 0) {
        text = ChessFontCharacter(loadedFont_, cell);
    } else {
        // The system font's symbols: dark squares get a drawn hatching of their own.
        if (cell >= 13) {
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x)
                    if ((x + y) % 4 == 0)
                        image.SetPixel(cell * s + x, y, ink);
        }
        const int piece = cell % 13;
        if (piece == 0)
            return;
        text = kSymbols[static_cast<std::size_t>(piece - 1)];
    }
    const int width = font_->TextWidth(text);
    const int height = font_->ascent() + font_->descent();
    font_->DrawText(image, cell * s + (s - width) / 2, (s - height) / 2, text, ink);
}

SDynamic_Bitmap::SDynamic_Bitmap(SGridAttr& attributes, int squareSize, bool monochrome)
    : image_(kStripCells * std::max(squareSize, 1), std::max(squareSize, 1)),
      capacity_(std::max(squareSize, 1)), size_(capacity_), attributes_(&attributes),
      monochrome_(monochrome) {}

bool SDynamic_Bitmap::SetSize(int squareSize) {
    if (squareSize < 1 || squareSize > capacity_)
        return false;
    size_ = squareSize;
    return true;
}

SFontSampleBitmap::SFontSampleBitmap(int cellSize)
    : cell_(std::max(cellSize, 1)), image_(2 * cell_, 2 * cell_) {}

bool SFontSampleBitmap::Paint(const std::filesystem::path& fontsFolder, int number, Colour paper,
                              Colour ink) {
    const int size = image_.width();
    FillRect(image_, {0, 0, size, size}, paper);
    auto font = GlyphFont::Open(fontsFolder / ChessFontFaceOf(number).fileName, cell_);
    if (font) {
        const std::array<std::string_view, 4> letters = {" ", number == 0 ? "H" : "N", "P", "t"};
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const int x = static_cast<int>(i % 2) * cell_, y = static_cast<int>(i / 2) * cell_;
            const int width = font->TextWidth(letters[i]);
            const int height = font->ascent() + font->descent();
            font->DrawText(image_, x + (cell_ - width) / 2, y + (cell_ - height) / 2, letters[i],
                           ink);
        }
    }
    FillRect(image_, {0, size - 1, size, 1}, ink);
    FillRect(image_, {size - 1, 0, 1, size}, ink);
    return font != nullptr;
}

} // namespace varnoth
