// Tests of the glyph strip: paper, ink and indicator cells at their insets, pieces drawn
// from every chess font, the fallback to another font when the chosen file is missing, and the
// sample picture of each font.
#include "board_test_support.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using testing::PaintedStrip;
using testing::PixelsOtherThan;

const Colour kPaper = MakeColour(0xDF, 0xDF, 0xDF);
const Colour kInk = MakeColour(0, 0, 0x80);
const Colour kBlack = MakeColour(0, 0, 0);
const Colour kWhite = MakeColour(255, 255, 255);

TEST(DrawPieceStrip, EmptySquaresPiecesAndIndicatorsInEveryFont) {
    const int s = 40;
    for (int number = 0; number < kChessFontCount; ++number) {
        SCOPED_TRACE(number);
        PaintedStrip p(s, number);
        ASSERT_EQ(p.attr.loadedFont(), number);
        const SMemoryDC& image = p.strip->image();
        EXPECT_EQ(PixelsOtherThan(image, 0, 0, s, s, kPaper), 0) << "empty light square";
        // The hatching covers a good part of the empty dark square.
        EXPECT_GT(PixelsOtherThan(image, 13 * s, 0, s, s, kPaper), s * s / 8);
        for (int cell = 1; cell <= 25; ++cell) {
            if (cell == 13)
                continue;
            // Every piece leaves ink; a light square's piece leaves its corners paper.
            EXPECT_GT(PixelsOtherThan(image, cell * s, 0, s, s, kPaper), s * s / 20) << cell;
            if (cell < 13) {
                EXPECT_EQ(image.PixelAt(cell * s + 1, 1), kPaper) << cell;
            }
        }
        // A black piece inks more than the white one, on either shade.
        for (int piece = 1; piece <= 6; ++piece)
            for (int dark : {0, 13})
                EXPECT_GT(PixelsOtherThan(image, (piece + dark) * s, 0, s, s, kPaper),
                          PixelsOtherThan(image, (piece + 6 + dark) * s, 0, s, s, kPaper))
                    << piece << " " << dark;
    }
}

TEST(DrawPieceStrip, IndicatorCellsKeepTheirInset) {
    struct Case {
        int size;
        int inset;
    };
    for (const Case c : {Case{22, 1}, Case{24, 1}, Case{40, 2}, Case{68, 3}}) {
        SCOPED_TRACE(c.size);
        PaintedStrip p(c.size);
        const SMemoryDC& image = p.strip->image();
        const int s = c.size, d = c.inset;
        const int border = 26 * s, black = 27 * s;
        EXPECT_EQ(image.PixelAt(border + d - 1, d - 1), kInk);
        EXPECT_EQ(image.PixelAt(border + d, d), kBlack);
        EXPECT_EQ(image.PixelAt(border + s - d - 1, s - d - 1), kBlack);
        EXPECT_EQ(image.PixelAt(border + s - d, s - d), kInk);
        EXPECT_EQ(image.PixelAt(black + d - 1, d), kBlack);
        EXPECT_EQ(image.PixelAt(black + d, d), kWhite);
        EXPECT_EQ(image.PixelAt(black + s - d - 1, s - d - 1), kWhite);
        EXPECT_EQ(image.PixelAt(black + s - d, s - d - 1), kBlack);
    }
}

TEST(DrawPieceStrip, MonochromeStripIsBlackOnWhite) {
    PaintedStrip p(30, 3, testing::kChessFonts, /*monochrome=*/true);
    const SMemoryDC& image = p.strip->image();
    EXPECT_EQ(image.PixelAt(3, 3), kWhite);
    std::set<Colour> tints;
    for (int x = 0; x < 26 * 30; ++x)
        for (int y = 0; y < 30; ++y) {
            const Colour c = image.PixelAt(x, y);
            EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << x << "," << y;
            tints.insert(c);
        }
    EXPECT_TRUE(tints.count(kBlack));
}

// A folder of chess font files holding copies of the named fonts and, for each name mapped to
// nullptr, a file of garbage instead.
struct FontFolder {
    explicit FontFolder(std::initializer_list<std::pair<const char*, const char*>> files)
        : path(fs::temp_directory_path() / ("varnoth-fonts-" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
        for (const auto& [name, source] : files) {
            if (source)
                fs::copy_file(testing::kChessFonts / source, path / name);
            else
                std::ofstream(path / name) << "not a font";
        }
    }
    ~FontFolder() { fs::remove_all(path); }
    fs::path path;
};

TEST(CreateChessFont, FallsBackToAnotherFontWithItsOwnLetters) {
    // Alpha chosen but damaged, Kelvadour missing: Merida is taken, and the knights still come
    // out right although Alpha would have used other letters for them.
    FontFolder folder({{"alpha.ttf", nullptr}, {"merida.ttf", "merida.ttf"}});
    const int s = 36;
    PaintedStrip fallback(s, 0, folder.path);
    EXPECT_EQ(fallback.attr.loadedFont(), 3);
    PaintedStrip merida(s, 3);
    for (int cell = 0; cell < 26; ++cell)
        EXPECT_TRUE(testing::SameBlock(fallback.strip->image(), cell * s, 0, merida.strip->image(),
                                       cell * s, 0, s))
            << cell;
}

TEST(CreateChessFont, WithoutAnyChessFontFileTheSymbolsOfASystemFontAreDrawn) {
    FontFolder folder({{"merida.ttf", nullptr}});
    const int s = 36;
    PaintedStrip p(s, 3, folder.path);
    ASSERT_TRUE(p.attr.CreateChessFont(s)) << "no system font with chess symbols";
    EXPECT_EQ(p.attr.loadedFont(), -1);
    const SMemoryDC& image = p.strip->image();
    EXPECT_EQ(PixelsOtherThan(image, 0, 0, s, s, kPaper), 0);
    for (int cell = 1; cell <= 25; ++cell)
        EXPECT_GT(PixelsOtherThan(image, cell * s, 0, s, s, kPaper), s * s / 20) << cell;
}

TEST(SFontSampleBitmap, ShowsTheFontsKnightPawnAndRookAsTheStripDrawsThem) {
    const int s = 32;
    std::vector<std::vector<std::uint8_t>> samples;
    for (int number = 0; number < kChessFontCount; ++number) {
        SCOPED_TRACE(number);
        SFontSampleBitmap sample(s);
        ASSERT_TRUE(sample.Paint(testing::kChessFonts, number, kPaper, kInk));
        const SMemoryDC& image = sample.image();
        ASSERT_EQ(image.width(), 2 * s);
        ASSERT_EQ(image.height(), 2 * s);
        // Frame lines along the bottom and the right edge.
        EXPECT_EQ(PixelsOtherThan(image, 0, 2 * s - 1, 2 * s, 1, kInk), 0);
        EXPECT_EQ(PixelsOtherThan(image, 2 * s - 1, 0, 1, 2 * s, kInk), 0);
        // The cells show what the strip shows for a white knight and a white pawn on dark
        // squares and a black rook on a light one (inside their edges, where a neighbour's glyph
        // may reach over); the first cell is bare paper.
        PaintedStrip p(s, number);
        const SMemoryDC& strip = p.strip->image();
        EXPECT_EQ(PixelsOtherThan(image, 0, 0, s, s, kPaper), 0);
        EXPECT_TRUE(testing::SameBlock(image, s + 1, 1, strip, 23 * s + 1, 1, s - 2)) << "knight";
        EXPECT_TRUE(testing::SameBlock(image, 1, s + 1, strip, 25 * s + 1, 1, s - 2)) << "pawn";
        EXPECT_TRUE(testing::SameBlock(image, s + 1, s + 1, strip, 3 * s + 1, 1, s - 2)) << "rook";
        for (int cell = 1; cell < 4; ++cell)
            EXPECT_GT(PixelsOtherThan(image, cell % 2 * s, cell / 2 * s, s - 1, s - 1, kPaper),
                      s * s / 20)
                << cell;
        samples.push_back(image.pixels());
    }
    for (std::size_t a = 0; a < samples.size(); ++a)
        for (std::size_t b = a + 1; b < samples.size(); ++b)
            EXPECT_NE(samples[a], samples[b]) << a << " and " << b;
}

TEST(SFontSampleBitmap, WithoutTheFontFileOnlyPaperAndFrameAreShown) {
    FontFolder folder({{"alpha.ttf", nullptr}});
    SFontSampleBitmap sample(20);
    EXPECT_FALSE(sample.Paint(folder.path, 0, kPaper, kInk));
    const SMemoryDC& image = sample.image();
    EXPECT_EQ(PixelsOtherThan(image, 0, 0, 39, 39, kPaper), 0);
    EXPECT_EQ(PixelsOtherThan(image, 0, 39, 40, 1, kInk), 0);
}

TEST(SDynamic_Bitmap, SizeMayBeLoweredButNotRaised) {
    PaintedStrip p(68);
    EXPECT_EQ(p.strip->image().width(), 29 * 68);
    EXPECT_TRUE(p.strip->SetSize(24));
    EXPECT_EQ(p.strip->size(), 24);
    EXPECT_FALSE(p.strip->SetSize(70));
    EXPECT_FALSE(p.strip->SetSize(0));
    EXPECT_EQ(p.strip->size(), 24);
}

} // namespace
} // namespace varnoth
