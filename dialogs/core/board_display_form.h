// dialogs/core/board_display_form.h: the "Board Display" preferences page without its window: the
// board's colours, fonts, background style, display switches and chess font, with the colours and
// chess font shown on the main board while the page is open and put back when it is cancelled.
#pragma once

#include "support/log_font.h"
#include "support/memory_dc.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// Control ids of the page.
inline constexpr int kBoardColourButtonId = 746;
inline constexpr int kForegroundButtonId = 752;
inline constexpr int kBackgroundButtonId = 738;
inline constexpr int kArrowButtonId = 772;
inline constexpr int kTextFontButtonId = 760;
inline constexpr int kCoordinatesFontButtonId = 762;
inline constexpr int kTextFontSampleId = 764;
inline constexpr int kCoordinatesFontSampleId = 766;
inline constexpr int kGradedOptionFirstId = 730; // then 732, 734, 736
inline constexpr int kShowBoardMoveId = 780;
inline constexpr int kShowPlayersId = 782;
inline constexpr int kShowFileNameId = 784;
inline constexpr int kDoubleArrowsId = 788;
inline constexpr int kChessFontComboId = 796;

/// What the page edits.
struct BoardDisplayValues {
    Colour gridColour = 0xDFDFDF;       ///< "Grid Colour": the board's squares
    Colour borderColour = 0x800000;     ///< "Border Colour": the foreground
    Colour backgroundColour = 0xB3D7DF; ///< "Background Colour"
    Colour arrowColour = 0xFFFFFF;      ///< "Arrow Colour"
    LOGFONT textFont;                   ///< "LogFont ( Border )"
    LOGFONT coordinatesFont;            ///< "LogFont ( AH )"
    int gradedOption = 3;               ///< "Graded Option" 0..3
    bool showText = true;               ///< "ShowText"
    bool showPlayers = true;            ///< "ShowPlayers"
    bool showFile = true;               ///< "ShowFile"
    bool doubleArrow = true;            ///< "DoubleArrow"
    int chessFontType = 3;              ///< "Chess Font Type"
};

/// The four colours of the page.
enum class BoardColour { Grid, Border, Background, Arrow };

/// One entry of the chess-font list.
struct ChessFontEntry {
    std::string name;
    int number = 0;
};

/// Which values the accepted page changed, for what the main window must make again.
struct BoardDisplayChanges {
    bool gridColour = false;
    bool borderColour = false;
    bool backgroundColour = false;
    bool chessFont = false;
    bool arrowColour = false;
};

class BoardDisplayForm {
  public:
    /// Shows the board colours and chess font of the values it is given on the main board.
    using ShowOnBoard = std::function<void(const BoardDisplayValues&)>;

    /// The page over start; installed[n] tells whether chess font number n (0..4) can be used;
    /// show (may be empty) is called whenever the board colour, foreground colour, arrow colour
    /// or chess font changes.
    BoardDisplayForm(const BoardDisplayValues& start, const std::array<bool, 5>& installed,
                     ShowOnBoard show);

    const BoardDisplayValues& Values() const { return values_; }

    /// The caption of a colour's chooser.
    static std::string_view ChooserCaption(BoardColour which);
    /// The colour's value now.
    Colour ColourOf(BoardColour which) const;
    /// A colour chosen: stored; the board, foreground and arrow colours are shown on the board at
    /// once. True when it differs from the value before (the samples are painted again).
    bool SetColour(BoardColour which, Colour colour);

    /// The chess-font list: the installed fonts in the order Alpha, Kelvadour, Maya, Merida, Motif,
    /// each with its number.
    const std::vector<ChessFontEntry>& FontEntries() const { return entries_; }
    /// The entry of the chess font now, or -1 when it is not listed.
    int FontSelection() const;
    /// The entry at index (of the list) chosen: its number becomes the chess font, shown on the
    /// board at once. An index outside the list changes nothing.
    void SelectFont(int index);

    /// The background style's radio button clicked: 0..3.
    void SetGradedOption(int option) { values_.gradedOption = option; }
    /// A display check box clicked (one of the four ids); unknown ids change nothing.
    void SetSwitch(int control, bool on);
    /// A chosen font for the text (kTextFontButtonId) or the coordinates.
    void SetFont(int control, const LOGFONT& font);

    /// The page accepted: which values differ from those it started with.
    BoardDisplayChanges Accept() const;
    /// The page cancelled: the values are those it started with, and the board shows the starting
    /// colours and chess font again when any of them was changed.
    void Cancel();

  private:
    bool LiveChanged() const;

    BoardDisplayValues start_;
    BoardDisplayValues values_;
    std::vector<ChessFontEntry> entries_;
    ShowOnBoard show_;
};

} // namespace varnoth
