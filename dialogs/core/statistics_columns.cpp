// dialogs/core/statistics_columns.cpp: the collection window's columns and layout.
#include "dialogs/core/statistics_columns.h"

#include "dialogs/core/statistics_view.h"

#include <algorithm>

namespace varnoth {

// Each entry is heading, right-aligned, and default width in 32nds; the games view's row-number
// column is the only one left-aligned.
std::vector<StatisticsColumn> StatisticsColumns(int mode, bool savedLayout) {
    switch (mode) {
    case kViewOpenings:
        return {{"", true, 2},
                {"ECO", false, 3},
                {"Opening", false, 8},
                {"Number", true, 3},
                {savedLayout ? "White Score" : "Score", true, 3},
                {"Unfinished", true, 3}};
    case kViewEvents:
        return {{"", true, 2},
                {"Event", false, 8},
                {"Place", false, 8},
                {"Date", false, 8},
                {"Number", true, 4}};
    case kViewPlayers:
        return {{"", true, 2},          {"Player", false, 8},     {"White", true, 3},
                {"Black", true, 3},     {"White Score", true, 3}, {"Black Score", true, 3},
                {"Unfinished", true, 3}};
    // Any mode other than the three record views gets the thirteen games columns.
    default:
        return {{"", false, 2},        {"White", false, 3},  {"Black", false, 3},
                {"WR", false, 2},      {"BR", false, 2},     {"ECO", false, 2},
                {"Opening", false, 3}, {"Result", false, 3}, {"Event", false, 3},
                {"Number", false, 2},  {"Place", false, 3},  {"Date", false, 3},
                {"Comment", false, 3}};
    }
}

const char* StatisticsLayoutKey(int mode) {
    switch (mode) {
    case kViewOpenings:
        return "Results Dimensions";
    case kViewEvents:
        return "Events Dimensions";
    case kViewPlayers:
        return "Players List Dimensions";
    default:
        // Unknown modes share the games view's key, as they share its columns in
        // StatisticsColumns.
        return "Folders Dimensions";
    }
}

int SavedWidthCount(int mode) {
    switch (mode) {
    case kViewOpenings:
        return 6;
    case kViewEvents:
        return 5;
    case kViewPlayers:
        return 7;
    default:
        // This count also bounds how far StatisticsColumnWidths reads into the twelve-slot saved
        // array.
        return 12;
    }
}

std::vector<int> StatisticsColumnWidths(int mode, int listWidth,
                                        const std::array<std::int32_t, 12>* saved) {
    // Whether saved widths exist picks both the widths and the openings score heading.
    const std::vector<StatisticsColumn> columns = StatisticsColumns(mode, saved != nullptr);
    std::vector<int> widths;
    // The games view has one column more than it saves: the last takes its default width.
    for (std::size_t i = 0; i < columns.size(); ++i)
        widths.push_back(saved != nullptr && static_cast<int>(i) < SavedWidthCount(mode)
                             ? (*saved)[i]
                             : columns[i].width32 * listWidth / 32);
    // Example: openings view, list 640 wide, nothing saved: ECO gets 3*640/32 = 60 and Opening
    // 8*640/32 = 160; at 100 wide, 3*100/32 truncates to 9.
    return widths;
}

bool UsableWindowSize(int width, int height, int screenWidth, int screenHeight) {
    // Strictly more than a quarter of each, with the screen sizes divided as integers: on a
    // 1920x1080 screen a window 480 wide is refused and 481 passes.
    return width > screenWidth / 4 && height > screenHeight / 4;
}

std::array<int, 4> StatisticsListRect(int clientWidth, int clientHeight, int margin) {
    const int half = margin / 2;
    // Margin 10 gives 5 on each side: in a 400x300 client the list is (5,5) to (395,295); an odd
    // margin loses its last pixel to the division.
    return {half, half, clientWidth - half, clientHeight - half};
}

std::array<int, 2> LeastStatisticsClientSize(const std::vector<std::array<int, 2>>& buttons,
                                             int margin, int listWidth, int listHeight) {
    const int half = margin / 2;
    int row = half;
    int top = 0;
    for (const auto& [width, height] : buttons) {
        row += width + half;
        top = std::max(top, half + height);
    }
    // The row starts at the left half margin and each button adds its width plus the half margin
    // after it, and top is the tallest button plus the half margin above it. Example: margin 10,
    // buttons 80x25 and 60x25 give row 155 and top 30; a 200x100 list then needs max(155, 210) =
    // 210 by 30 + 100 + 10 = 140.
    return {std::max(row, listWidth + 2 * half), top + listHeight + 2 * half};
}

int StatisticsClosingKey(int mode) {
    switch (mode) {
    case kViewGames:
        return 6;
    case kViewOpenings:
        return 7;
    case kViewPlayers:
        return 8;
    default:
        // The events view and any unknown mode have no closing key.
        return 0;
    }
}

} // namespace varnoth
