// dialogs/core/board_display_form.cpp: the board display page's values, chess-font list and the
// changes it shows on the board.
#include "dialogs/core/board_display_form.h"

namespace varnoth {

namespace {

// The chess fonts in the order the list shows them, by number.
constexpr std::array<std::string_view, 5> kFontNames = {"Alpha Chess Font", "Kelvadour Chess Font",
                                                        "Maya Chess Font", "Merida Chess Font",
                                                        "Motif Chess Font"};

} // namespace

// values_ starts as a copy of start_. entries_ lists only the installed fonts, keeping each one's
// number, so list index and number can differ: with Kelvadour missing, Maya is entry 1 with number
// 2.
BoardDisplayForm::BoardDisplayForm(const BoardDisplayValues& start,
                                   const std::array<bool, 5>& installed, ShowOnBoard show)
    : start_(start), values_(start), show_(std::move(show)) {
    for (int number = 0; number < static_cast<int>(kFontNames.size()); ++number) {
        if (installed[static_cast<std::size_t>(number)])
            entries_.push_back({std::string(kFontNames[static_cast<std::size_t>(number)]), number});
    }
}

// Arrow, and any value outside the four named ones, falls out of the switch to the arrow caption.
// Border's chooser is captioned "Foreground Colour".
std::string_view BoardDisplayForm::ChooserCaption(BoardColour which) {
    switch (which) {
    case BoardColour::Grid:
        return "Grid Colour";
    case BoardColour::Border:
        return "Foreground Colour";
    case BoardColour::Background:
        return "Background Colour";
    case BoardColour::Arrow:
        break;
    }
    return "Arrow Colour";
}

Colour BoardDisplayForm::ColourOf(BoardColour which) const {
    switch (which) {
    case BoardColour::Grid:
        return values_.gridColour;
    case BoardColour::Border:
        return values_.borderColour;
    case BoardColour::Background:
        return values_.backgroundColour;
    case BoardColour::Arrow:
        break;
    }
    return values_.arrowColour;
}

// field starts at the arrow colour, so Arrow and any unlisted value write arrowColour. An
// unchanged colour returns false and calls nothing.
bool BoardDisplayForm::SetColour(BoardColour which, Colour colour) {
    Colour* field = &values_.arrowColour;
    switch (which) {
    case BoardColour::Grid:
        field = &values_.gridColour;
        break;
    case BoardColour::Border:
        field = &values_.borderColour;
        break;
    case BoardColour::Background:
        field = &values_.backgroundColour;
        break;
    case BoardColour::Arrow:
        break;
    }
    if (*field == colour)
        return false;
    *field = colour;
    // The background belongs to the page's own sample only; the others show on the board.
    if (which != BoardColour::Background && show_)
        show_(values_);
    return true;
}

// Returns -1 when chessFontType names a font that is not installed, for example 3 with Merida
// missing, so the list then shows nothing selected.
int BoardDisplayForm::FontSelection() const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].number == values_.chessFontType)
            return static_cast<int>(i);
    }
    return -1;
}

// An index in range calls show_ even when it picks the font already set.
void BoardDisplayForm::SelectFont(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return;
    values_.chessFontType = entries_[static_cast<std::size_t>(index)].number;
    if (show_)
        show_(values_);
}

void BoardDisplayForm::SetSwitch(int control, bool on) {
    switch (control) {
    case kShowBoardMoveId:
        values_.showText = on;
        break;
    case kShowPlayersId:
        values_.showPlayers = on;
        break;
    case kShowFileNameId:
        values_.showFile = on;
        break;
    case kDoubleArrowsId:
        values_.doubleArrow = on;
        break;
    default:
        break;
    }
}

void BoardDisplayForm::SetFont(int control, const LOGFONT& font) {
    if (control == kTextFontButtonId)
        values_.textFont = font;
    else if (control == kCoordinatesFontButtonId)
        values_.coordinatesFont = font;
}

// Only these five fields are reported; fonts, switches and gradedOption changes are not.
BoardDisplayChanges BoardDisplayForm::Accept() const {
    return {values_.gridColour != start_.gridColour, values_.borderColour != start_.borderColour,
            values_.backgroundColour != start_.backgroundColour,
            values_.chessFontType != start_.chessFontType,
            values_.arrowColour != start_.arrowColour};
}

// These are the fields show_ puts on the board. The background is left out because SetColour never
// shows it.
bool BoardDisplayForm::LiveChanged() const {
    return values_.gridColour != start_.gridColour || values_.borderColour != start_.borderColour ||
           values_.arrowColour != start_.arrowColour ||
           values_.chessFontType != start_.chessFontType;
}

void BoardDisplayForm::Cancel() {
    // Must be read before values_ is reset, since afterwards nothing differs from start_.
    const bool shown = LiveChanged();
    values_ = start_;
    if (shown && show_)
        show_(start_);
}

} // namespace varnoth
