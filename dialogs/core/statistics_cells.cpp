// dialogs/core/statistics_cells.cpp: cell texts of the collection window. Scores are written by
// std::to_chars, which ignores the locale, so that they never show a decimal comma.
#include "dialogs/core/statistics_cells.h"

#include <charconv>
#include <string_view>

namespace varnoth {

namespace {

// Copies the string stored for field in the game's header array, indexed by an SSGFDetails field.
std::string Header(const SGridFrame& game, SSGFDetails::Field field) {
    return std::string(game.header[field]);
}

} // namespace

// Returning early for decided <= 0 avoids dividing by zero or by a negative count.
std::string ScoreText(std::int32_t halfPoints, std::int32_t decided) {
    if (decided <= 0)
        return {};
    // Example: halfPoints 5 and decided 3 give 5 / 2 / 3 = 0.8333…, which is written as "0.83".
    const double score = static_cast<double>(halfPoints) / 2.0 / static_cast<double>(decided);
    char text[64];
    // Writes in fixed notation with precision 2 into the 64-char buffer. If to_chars reports an
    // error, the cell is left empty instead of showing a partial text.
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, score, std::chars_format::fixed, 2);
    return error == std::errc() ? std::string(text, end) : std::string();
}

std::string GameCellText(const SGridFrame& game, int column) {
    using F = SSGFDetails;
    switch (column) {
    case 1:
        return Header(game, F::White);
    case 2:
        return Header(game, F::Black);
    case 3:
        return Header(game, F::WhiteELO);
    case 4:
        return Header(game, F::BlackELO);
    case 5:
        return Header(game, F::ECO);
    case 6:
        return Header(game, F::Opening);
    case 7:
        return Header(game, F::Result);
    case 8:
        return Header(game, F::Event);
    case 9:
        return Header(game, F::Board);
    case 10:
        return Header(game, F::Site);
    case 11:
        // Games without a Date header show the EventDate instead.
        return game.header[F::Date].empty() ? Header(game, F::EventDate) : Header(game, F::Date);
    case 12:
        return Header(game, F::GameComment);
    default:
        return {};
    }
}

std::string OpeningCellText(const SOpening& r, int column) {
    switch (column) {
    case 1:
        return r.eco;
    case 2:
        return r.opening;
    case 3:
        return std::to_string(r.games);
    case 4:
        // Only decided games divide the points. Example: 10 games with 2 other results and 11 half
        // points give 11 / 2 / 8 = 0.6875, shown as "0.69".
        return ScoreText(r.points, r.games - r.otherResults);
    case 5:
        return std::to_string(r.otherResults);
    default:
        return {};
    }
}

std::string EventCellText(const SEvent& r, int column) {
    switch (column) {
    case 1:
        return r.event;
    case 2:
        return r.site;
    case 3:
        return r.eventDate;
    case 4:
        return std::to_string(r.games);
    default:
        return {};
    }
}

std::string PlayerCellText(const SPlayer& r, int column) {
    switch (column) {
    case 1:
        return r.name;
    case 2:
        return std::to_string(r.gamesAsWhite);
    case 3:
        return std::to_string(r.gamesAsBlack);
    case 4:
        // The score as White counts only White's decided games. Column 5 does the same for Black.
        return ScoreText(r.pointsAsWhite, r.gamesAsWhite - r.otherResultsAsWhite);
    case 5:
        return ScoreText(r.pointsAsBlack, r.gamesAsBlack - r.otherResultsAsBlack);
    case 6:
        // Unfinished games as White and as Black are added into one count.
        return std::to_string(r.otherResultsAsWhite + r.otherResultsAsBlack);
    default:
        return {};
    }
}

} // namespace varnoth
