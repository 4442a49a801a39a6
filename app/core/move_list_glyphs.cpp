// app/core/move_list_glyphs.cpp: GlyphMoveListText, the move list's fonts opened by face name.
#include "app/core/move_list_glyphs.h"

#include "support/font_files.h"

#include <algorithm>
#include <cstdlib>

namespace varnoth {

namespace {

// The cell height used when a role's stored height is 0.
constexpr int kDefaultCell = 16;
// The letters whose mean width is the average character width.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Maps each move-list role to its slot in the settings. A value outside the four cases falls back
// to the Main slot.
FontRoleIndex IndexOf(MoveListRole role) {
    switch (role) {
    case MoveListRole::Moves:
        return FontRoleIndex::Moves;
    case MoveListRole::Main:
        return FontRoleIndex::Main;
    case MoveListRole::Branch:
        return FontRoleIndex::Branch;
    case MoveListRole::HighMove:
        return FontRoleIndex::HighMove;
    }
    return FontRoleIndex::Main;
}

// A negative height is a character height, and the cell is 115% of it, rounded to nearest and at
// least 1. For example, -12 gives (12*115+50)/100 = 14. The 64-bit widening keeps abs and the
// multiply from overflowing 32 bits.
int CellHeight(std::int32_t height) {
    if (height < 0) {
        return std::max(
            1, static_cast<int>((std::abs(static_cast<std::int64_t>(height)) * 115 + 50) / 100));
    }
    return height > 0 ? static_cast<int>(height) : kDefaultCell;
}

} // namespace

// Each of the four roles gets a font file and the metrics derived from it. Without a font, the
// metrics come from the cell alone, so later measuring still works.
GlyphMoveListText::GlyphMoveListText(const AppSettings& settings) {
    for (const MoveListRole role :
         {MoveListRole::Moves, MoveListRole::Main, MoveListRole::Branch, MoveListRole::HighMove}) {
        const LogFontRecord& record = settings.Role(IndexOf(role)).font;
        // Sizes past any screen's are held, so that a damaged setting cannot ask for huge glyphs.
        const int cell = std::min(CellHeight(record.height), 400);
        Role& r = Of(role);
        std::filesystem::path file =
            FindFontFile(record.Face(), record.weight >= 700, record.italic != 0);
        if (file.empty()) {
            // With no file for the face, the monospace face of the same weight is tried, upright.
            file = FindFontFile("monospace", record.weight >= 700, false);
        }
        r.font = file.empty() ? nullptr : GlyphFont::Open(file, cell);
        // The line height is ascent plus descent, at least 1.
        r.lineHeight = r.font ? std::max(1, r.font->ascent() + r.font->descent()) : cell;
        const int letters = static_cast<int>(kAlphabet.size());
        // The average width is the rounded mean over the 52 letters. A total of 390 px gives
        // (390+26)/52 = 8. Without a font it is half the cell, at least 1.
        r.averageWidth = r.font
                             ? std::max(1, (r.font->TextWidth(kAlphabet) + letters / 2) / letters)
                             : std::max(1, cell / 2);
    }
}

int GlyphMoveListText::AverageWidth(MoveListRole role) const {
    return Of(role).averageWidth;
}

int GlyphMoveListText::LineHeight(MoveListRole role) const {
    return Of(role).lineHeight;
}

// Without a font, each byte counts one average width, so layout matches what DrawText reports.
int GlyphMoveListText::TextWidth(MoveListRole role, std::string_view text) {
    Role& r = Of(role);
    return r.font ? r.font->TextWidth(text) : static_cast<int>(text.size()) * r.averageWidth;
}

// The return value is the advance in pixels. Without a font nothing is drawn, but the same advance
// as TextWidth is returned, so callers keep their x positions.
int GlyphMoveListText::DrawText(SMemoryDC& image, int x, int y, MoveListRole role,
                                std::string_view text, Colour colour) {
    Role& r = Of(role);
    return r.font ? r.font->DrawText(image, x, y, text, colour)
                  : static_cast<int>(text.size()) * r.averageWidth;
}

// Copies the box colour and each role's colour out of the settings.
MoveListColours GlyphMoveListText::ColoursOf(const AppSettings& settings) {
    MoveListColours colours;
    colours.box = settings.boxColour;
    colours.moves = settings.Role(FontRoleIndex::Moves).colour;
    colours.main = settings.Role(FontRoleIndex::Main).colour;
    colours.branch = settings.Role(FontRoleIndex::Branch).colour;
    colours.highMove = settings.Role(FontRoleIndex::HighMove).colour;
    return colours;
}

} // namespace varnoth
