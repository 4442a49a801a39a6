// dialogs/core/tree_fonts_form.h: the "Game Tree Fonts" preferences page without its window: the
// move list's fonts (the base font and its moves, high-move and branch copies with their own bold
// and italic), the comment font, and the move list's colours.
#pragma once

#include "support/log_font.h"
#include "support/memory_dc.h"

#include <string_view>

namespace varnoth {

/// Control ids of the page.
inline constexpr int kMoveListFontButtonId = 926;
inline constexpr int kCommentFontButtonId = 928;
inline constexpr int kTextColourButtonId = 942;
inline constexpr int kMovesColourButtonId = 946;
inline constexpr int kHighMoveColourButtonId = 981;
inline constexpr int kBranchColourButtonId = 991;
inline constexpr int kBoxColourButtonId = 950;
inline constexpr int kMoveListSampleId = 920;
inline constexpr int kCommentSampleId = 922;
inline constexpr int kMovesSampleId = 924;
inline constexpr int kMovesBoldId = 952;
inline constexpr int kMovesItalicId = 956;
inline constexpr int kHighMoveBoldId = 982;
inline constexpr int kHighMoveItalicId = 980;
inline constexpr int kBranchBoldId = 992;
inline constexpr int kBranchItalicId = 990;

/// The three styled copies of the move list's font.
enum class MoveFont { Moves, HighMove, Branch };

/// The page's five colours.
enum class TreeColour { Text, Moves, HighMove, Branch, Box };

/// What the page edits.
struct TreeFontsValues {
    LOGFONT main;              ///< "LogFont": the move list's base font
    LOGFONT moves;             ///< "LogFont ( Moves )"
    LOGFONT highMove;          ///< "LogFont ( High Move )"
    LOGFONT branch;            ///< "LogFont ( Branch )"
    LOGFONT comment;           ///< "LogFont ( Comment )"
    Colour textColour = 0;     ///< "Font Colour"
    Colour movesColour = 0;    ///< "Font Colour ( Moves )"
    Colour highMoveColour = 0; ///< "Font Colour ( High Move )"
    Colour branchColour = 0;   ///< "Font Colour ( Branch )"
    Colour boxColour = 0;      ///< "Box Colour": the move list's background
};

class TreeFontsForm {
  public:
    explicit TreeFontsForm(const TreeFontsValues& start) : values_(start) {}

    const TreeFontsValues& Values() const { return values_; }

    /// Whether a copy's Bold (weight 700 or more) or Italic box is ticked.
    bool Bold(MoveFont which) const;
    bool Italic(MoveFont which) const;
    /// A Bold or Italic box clicked: the copy's weight (700 or 400) or italic set at once.
    void SetBold(MoveFont which, bool on);
    void SetItalic(MoveFont which, bool on);

    /// The move list's font chosen: it becomes the base font, and each copy takes its face and size
    /// with the weight and italic of its own boxes.
    void TakeMoveListFont(const LOGFONT& chosen);
    /// The comment font chosen.
    void TakeCommentFont(const LOGFONT& chosen) { values_.comment = chosen; }

    /// The caption of a colour's chooser.
    static std::string_view ChooserCaption(TreeColour which);
    Colour ColourOf(TreeColour which) const;
    /// A colour chosen; true when it differs from the value before.
    bool SetColour(TreeColour which, Colour colour);

  private:
    LOGFONT& Copy(MoveFont which);
    const LOGFONT& Copy(MoveFont which) const;
    Colour& ColourField(TreeColour which);

    TreeFontsValues values_;
};

} // namespace varnoth
