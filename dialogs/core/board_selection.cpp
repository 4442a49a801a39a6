// dialogs/core/board_selection.cpp: the chooser's four tables of rows and codes.
#include "dialogs/core/board_selection.h"

#include <array>

namespace varnoth {

namespace {

// The promotion rows are listed queen, knight, rook, bishop, but their codes are 1, 3, 2, 4, so a
// code cannot be taken from the row number. Row 1 (KNIGHT) gives 3, and row 2 (ROOK) gives 2.
constexpr std::array<SelectionRow, 4> kPromotion = {
    {{"QUEEN", 1}, {"KNIGHT", 3}, {"ROOK", 2}, {"BISHOP", 4}}};
// In this table and the two below it, each row's code equals its row number, with 0 as the "none"
// row.
constexpr std::array<SelectionRow, 4> kResult = {
    {{"NONE", 0}, {"WHITE WIN", 1}, {"BLACK WIN", 2}, {"DRAWN GAME", 3}}};
constexpr std::array<SelectionRow, 7> kRating = {{{"NONE", 0},
                                                  {"GOOD", 1},
                                                  {"BRILLIANT", 2},
                                                  {"BAD", 3},
                                                  {"BLUNDER", 4},
                                                  {"INTERESTING", 5},
                                                  {"DUBIOUS", 6}}};
constexpr std::array<SelectionRow, 6> kPosition = {{{"None", 0},
                                                    {"Black Advantage, Clear", 1},
                                                    {"Black Advantage, Slight", 2},
                                                    {"Level Position", 3},
                                                    {"White Advantage, Slight", 4},
                                                    {"White Advantage, Clear", 5}}};

} // namespace

// The returned span views a table with static storage, so it stays valid after the call. An
// unknown mode gives an empty span, which SelectionCode then treats as having no row to accept.
std::span<const SelectionRow> SelectionRows(int mode) {
    switch (mode) {
    case kSelectPromotion:
        return kPromotion;
    case kSelectResult:
        return kResult;
    case kSelectMoveRating:
        return kRating;
    case kSelectPosition:
        return kPosition;
    default:
        return {};
    }
}

// Each title keeps its leading blank, as the template caption does. An unknown mode falls back to
// that caption rather than to an empty title.
std::string_view SelectionTitle(int mode) {
    switch (mode) {
    case kSelectPromotion:
        return " Promotion Piece";
    case kSelectResult:
        return " Game Result";
    case kSelectMoveRating:
        return " Rate the Game Move";
    case kSelectPosition:
        return " Positional Advantage";
    default:
        return kBoardSelectionCaption;
    }
}

// The chosen row's code wins whenever the row exists in the mode's table. Promotion, row 1:
// returns 3. Promotion, row -1, previous 0: returns 1. Result, row 9, previous 2: returns 2. An
// unknown mode has no rows, so it always returns previous.
int SelectionCode(int mode, int row, int previous) {
    const std::span<const SelectionRow> rows = SelectionRows(mode);
    // The sign test comes first so that a negative row never reaches the unsigned cast.
    if (row >= 0 && static_cast<std::size_t>(row) < rows.size()) {
        return rows[static_cast<std::size_t>(row)].code;
    }
    if (mode == kSelectPromotion && previous == 0) {
        return 1;
    }
    return previous;
}

} // namespace varnoth
