// app/core/board_strip.h: the drawing attributes of a kind of board picture (SGridAttr) and the
// glyph strip they paint (SDynamic_Bitmap): one row of square cells holding every piece on a
// light and on a dark square, rendered once per size, colours and chess font, from which
// boards are then copied cell by cell.
#pragma once

#include "app/core/chess_font.h"
#include "support/glyph_font.h"
#include "support/memory_dc.h"

#include <filesystem>
#include <memory>

namespace varnoth {

/// Cells of the strip: 0-25 as GetGlyphIndex numbers squares, 26 and 27 the two indicators, 28
/// the scratch cell of the picked square.
inline constexpr int kStripCells = 29;
inline constexpr int kIndicatorBorderCell = 26;
inline constexpr int kIndicatorBlackCell = 27;
inline constexpr int kScratchCell = 28;

class SDynamic_Bitmap;

/// Where the chess fonts come from: the font chosen and the folder holding the font files.
struct ChessFontSource {
    const SChessFont* font = nullptr;
    std::filesystem::path fontsFolder;
};

/// The drawing attributes of one kind of board picture. Colours are 0x00BBGGRR.
class SGridAttr {
  public:
    /// Attributes that take their chess font from source (which must outlive them); the owner
    /// sets the three colours and calls CreatePens.
    SGridAttr(bool monochrome, ChessFontSource source);

    Colour arrowColour = MakeColour(255, 255, 255);   ///< "Arrow Colour"
    Colour gridColour = MakeColour(0xDF, 0xDF, 0xDF); ///< "Grid Colour": paper when coloured
    Colour borderColour = MakeColour(0, 0, 0x80);     ///< "Border Colour": ink when coloured
    static constexpr Colour kMonochromeInk = MakeColour(0, 0, 0);
    static constexpr Colour kMonochromePaper = MakeColour(255, 255, 255);

    /// Chooses ink and paper: black on white when monochrome, else the border colour on the
    /// grid colour.
    void CreatePens();
    Colour ink() const { return ink_; }
    Colour paper() const { return paper_; }
    bool monochrome() const { return monochrome_; }
    const ChessFontSource& source() const { return source_; }

    /// Opens the chess font at a cell height of height pixels: the chosen font's file, or when
    /// that cannot be read the first of the other chess font files that can (with its own
    /// letter map), or else the chess symbols of a system font. False when none was found;
    /// the strip then shows the squares without pieces.
    bool CreateChessFont(int height);
    /// The number of the chess font that was opened, or -1 for the system font's symbols.
    int loadedFont() const { return loadedFont_; }

    /// Paints the strip at its current square size.
    void DrawPieceStrip(SDynamic_Bitmap& strip);

  private:
    void DrawCell(SDynamic_Bitmap& strip, int cell);

    bool monochrome_;
    ChessFontSource source_;
    Colour ink_ = kMonochromeInk;
    Colour paper_ = kMonochromePaper;
    std::unique_ptr<GlyphFont> font_;
    int loadedFont_ = -1;
};

/// The strip picture: kStripCells cells of the size it was made for, painted at size(), which
/// may later be lowered without making the picture again.
class SDynamic_Bitmap {
  public:
    SDynamic_Bitmap(SGridAttr& attributes, int squareSize, bool monochrome);

    SMemoryDC& image() { return image_; }
    const SMemoryDC& image() const { return image_; }
    int size() const { return size_; }
    /// Lowers the square size the strip is painted at; a size above the one the picture was
    /// made for (or below 1) is refused with false.
    bool SetSize(int squareSize);
    SGridAttr& attributes() { return *attributes_; }
    bool monochrome() const { return monochrome_; }

  private:
    SMemoryDC image_;
    int capacity_;
    int size_;
    SGridAttr* attributes_;
    bool monochrome_;
};

/// A sample of a chess font: a picture of 2 x 2 square cells showing an empty light square, a
/// white knight, a white pawn and a black rook, framed by a line under the bottom row and one
/// right of the right column.
class SFontSampleBitmap {
  public:
    /// A sample of cellSize-pixel cells (twice the dialog base-unit height where it is shown).
    explicit SFontSampleBitmap(int cellSize);

    /// Fills the picture with paper and draws " ", the knight ("H" in font 0, "N" in the
    /// others), "P" and "t" in chess font number of fontsFolder at the cell size, in reading
    /// order, and the two frame lines in ink. False when that font file could not be opened:
    /// the picture then shows the paper and the frame only.
    bool Paint(const std::filesystem::path& fontsFolder, int number, Colour paper, Colour ink);

    const SMemoryDC& image() const { return image_; }
    int cellSize() const { return cell_; }

  private:
    int cell_;
    SMemoryDC image_;
};

} // namespace varnoth
