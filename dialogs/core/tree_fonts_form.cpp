// dialogs/core/tree_fonts_form.cpp: the move list's font copies and colours as the page edits them.
#include "dialogs/core/tree_fonts_form.h"

namespace varnoth {

LOGFONT& TreeFontsForm::Copy(MoveFont which) {
    // The non-const overload reuses the const switch, so which field each copy maps to is decided
    // in one place.
    return const_cast<LOGFONT&>(static_cast<const TreeFontsForm&>(*this).Copy(which));
}

const LOGFONT& TreeFontsForm::Copy(MoveFont which) const {
    switch (which) {
    case MoveFont::Moves:
        return values_.moves;
    case MoveFont::HighMove:
        return values_.highMove;
    // Branch breaks out to the return below, which also serves any value outside the enum.
    case MoveFont::Branch:
        break;
    }
    return values_.branch;
}

bool TreeFontsForm::Bold(MoveFont which) const {
    // Any weight from 700 up counts as bold, so a weight of 800 shows the box ticked; SetBold
    // would then store 700.
    return Copy(which).lfWeight >= FW_BOLD;
}

bool TreeFontsForm::Italic(MoveFont which) const {
    return Copy(which).lfItalic != 0;
}

void TreeFontsForm::SetBold(MoveFont which, bool on) {
    Copy(which).lfWeight = on ? FW_BOLD : FW_NORMAL;
}

void TreeFontsForm::SetItalic(MoveFont which, bool on) {
    Copy(which).lfItalic = on ? 1 : 0;
}

void TreeFontsForm::TakeMoveListFont(const LOGFONT& chosen) {
    values_.main = chosen;
    for (const MoveFont which : {MoveFont::Moves, MoveFont::HighMove, MoveFont::Branch}) {
        // Bold and italic are read before the copy is overwritten, because assigning chosen
        // replaces its weight and italic. A bold moves copy given a 400-weight font gets the new
        // face back at 700.
        const bool bold = Bold(which);
        const bool italic = Italic(which);
        Copy(which) = chosen;
        SetBold(which, bold);
        SetItalic(which, italic);
    }
}

std::string_view TreeFontsForm::ChooserCaption(TreeColour which) {
    switch (which) {
    case TreeColour::Text:
        return "Font Colour";
    case TreeColour::Moves:
        return "Font Colour Moves";
    case TreeColour::HighMove:
        return "Font Colour High Move";
    case TreeColour::Branch:
        return "Font Colour Branch Move";
    case TreeColour::Box:
        // Box and any unlisted value get the side box caption.
        break;
    }
    return "Side Box Colour";
}

Colour& TreeFontsForm::ColourField(TreeColour which) {
    switch (which) {
    case TreeColour::Text:
        return values_.textColour;
    case TreeColour::Moves:
        return values_.movesColour;
    case TreeColour::HighMove:
        return values_.highMoveColour;
    case TreeColour::Branch:
        return values_.branchColour;
    case TreeColour::Box:
        break;
    }
    return values_.boxColour;
}

Colour TreeFontsForm::ColourOf(TreeColour which) const {
    // Reads through the non-const field lookup so the colour switch exists once, and returns the
    // value as a copy.
    return const_cast<TreeFontsForm&>(*this).ColourField(which);
}

bool TreeFontsForm::SetColour(TreeColour which, Colour colour) {
    Colour& field = ColourField(which);
    // An unchanged colour returns false, so the caller can skip a redraw.
    if (field == colour)
        return false;
    field = colour;
    return true;
}

} // namespace varnoth
