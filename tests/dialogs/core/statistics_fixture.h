// The statistics tests' collection of eight games, whose counts are worked out by hand in the
// tests, and StatisticsHostRecorder, a main window that keeps every message and request and
// changes the collection as the real one does.
#pragma once

#include "dialogs/core/statistics_host.h"
#include "dialogs/core/statistics_view.h"
#include "tests/game/game_builder.h"
#include "tests/game/pgn_test_support.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnoth::testing {

/// One game of the fixture: its tags (empty ones left out, Round its number) and its result.
inline std::string FixtureGame(const char* round, const char* white, const char* black,
                               const char* result, const char* eco, const char* opening,
                               const char* event, const char* site, const char* eventDate) {
    std::string text;
    const auto tag = [&text](const char* name, const char* value) {
        if (*value != '\0')
            text += std::string("[") + name + " \"" + value + "\"]\r\n";
    };
    tag("Event", event);
    tag("Site", site);
    tag("EventDate", eventDate);
    tag("Round", round);
    tag("White", white);
    tag("Black", black);
    tag("Result", result);
    tag("ECO", eco);
    tag("Opening", opening);
    return text + "\r\n1. e4 e5 " + result + "\r\n\r\n";
}

/// The eight games. Game 3 has an event without site and date, game 5 one player on both sides,
/// game 6 no Black, no opening and no event, game 7 no players; "English opening" stands under
/// A10 (games 4, 8) and A20 (games 1 to 3).
inline std::string FixtureText() {
    return FixtureGame("1", "Anand", "Carlsen", "1-0", "A20", "English opening", "Open", "Oslo",
                       "2020.01.01") +
           FixtureGame("2", "Carlsen", "Anand", "1/2-1/2", "A20", "English opening", "Open", "Oslo",
                       "2020.01.01") +
           FixtureGame("3", "Anand", "Kramnik", "*", "A20", "English opening", "Open", "", "") +
           FixtureGame("4", "Kramnik", "Anand", "0-1", "A10", "English opening", "Match", "Bonn",
                       "2008.10.14") +
           FixtureGame("5", "Anand", "Anand", "1-0", "B20", "Sicilian defence", "Match", "Bonn",
                       "2008.10.14") +
           FixtureGame("6", "Topalov", "", "1-0", "", "", "", "", "") +
           FixtureGame("7", "", "", "0-1", "B20", "Sicilian defence", "Open", "Oslo",
                       "2020.01.01") +
           FixtureGame("8", "Carlsen", "Kramnik", "1/2-1/2", "A10", "English opening", "Match",
                       "Bonn", "2008.10.14");
}

/// A main window for the statistics windows: records what they ask and does it to its
/// collection. Dialogs answer from the fields below.
class StatisticsHostRecorder : public StatisticsHost {
  public:
    struct Message {
        StatisticsMessage message;
        std::intptr_t wParam;
        std::intptr_t lParam;
    };

    explicit StatisticsHostRecorder(ModelContext& app) : games(app) {}

    LoadedCollection& Collection() override { return games; }

    void SendMessage(StatisticsMessage message, std::intptr_t wParam,
                     std::intptr_t lParam) override {
        messages.push_back({message, wParam, lParam});
        if (message == StatisticsMessage::RemoveMarked)
            games.RemoveSelected();
        if (message == StatisticsMessage::CollImport) {
            for (std::size_t i = 0; i < games.size(); ++i)
                games[i].SetSelected(1);
            for (std::size_t k = 0; k < imports.size(); ++k) {
                auto game = std::make_unique<SGridFrame>(games.app);
                game->header.Set(SSGFDetails::White, imports[k]);
                games.Insert(static_cast<std::size_t>(lParam) + k, std::move(game));
            }
        }
    }
    void MoveGame(std::size_t index, int places) override {
        games.Move(index, static_cast<std::size_t>(static_cast<int>(index) + places));
    }
    void SwapGames(std::size_t a, std::size_t b) override { games.Swap(a, b); }
    void ReorderGames(int key, bool descending) override {
        reorders.push_back({key, descending});
        for (std::size_t j = 0; j < games.size() / 2; ++j) // the test's order: reversed
            games.Swap(j, games.size() - 1 - j);
    }
    void SetModified() override { ++modified; }
    bool ChooseReorder(int& key, bool& descending) override {
        key = 3;
        descending = true;
        return reorderAccepted;
    }
    bool EditGameDetails(SGridFrame&) override { return false; }
    bool EditEventDetails(std::string& event, std::string& site, std::string& date) override {
        if (!newEvent)
            return false;
        event = newEvent->at(0);
        site = newEvent->at(1);
        date = newEvent->at(2);
        return true;
    }
    bool EditPlayerName(std::string& name) override {
        if (!newName)
            return false;
        name = *newName;
        return true;
    }
    void ShowErrorList() override { ++errorListsShown; }
    void ShowHelp() override {}
    void RunNested(StatisticsView& window) override {
        if (onNested)
            onNested(window);
    }
    void RequestClose(StatisticsView& window) override { closed.push_back(window.Caption()); }
    void Repaint(StatisticsView& window) override { repainted.push_back(window.Caption()); }

    /// The messages sent, by value.
    std::vector<StatisticsMessage> Sent() const {
        std::vector<StatisticsMessage> sent;
        for (const Message& m : messages)
            sent.push_back(m.message);
        return sent;
    }

    LoadedCollection games;
    std::vector<Message> messages;
    std::vector<std::pair<int, bool>> reorders;
    std::vector<std::string> closed;    // captions of the windows asked to close
    std::vector<std::string> repainted; // captions of the windows repainted
    std::vector<std::string> imports;   // White names of the games an import adds
    std::optional<std::array<std::string, 3>> newEvent;
    std::optional<std::string> newName;
    std::function<void(StatisticsView&)> onNested;
    bool reorderAccepted = true;
    int modified = 0;
    int errorListsShown = 0;
};

/// The fixture loaded as opening a file does (game 1 read, the others only scanned).
struct StatisticsFixture {
    StatisticsFixture() { LoadPgnText(host.games, FixtureText()); }

    TestModel model;
    StatisticsHostRecorder host{model.app};
};

/// The cells of row from column 1 to last joined by '|'.
inline std::string RowText(const StatisticsList& list, std::size_t row, int last) {
    std::string text;
    for (int column = 1; column <= last; ++column)
        text += (column > 1 ? "|" : "") + list.CellText(row, column);
    return text;
}

/// Every row of list (RowText), joined by " / ".
inline std::string RowsText(const StatisticsList& list, int last) {
    std::string text;
    for (std::size_t row = 0; row < list.RowCount(); ++row)
        text += (row > 0 ? " / " : "") + RowText(list, row, last);
    return text;
}

/// The games of the collection in order by their Round (the fixture's game numbers), or their
/// White name for games without one, joined by ','.
inline std::string GameOrder(const LoadedCollection& games) {
    std::string text;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const SSGFDetails& h = games[i].header;
        text +=
            (i > 0 ? "," : "") + std::string(h[SSGFDetails::Round].empty() ? h[SSGFDetails::White]
                                                                           : h[SSGFDetails::Round]);
    }
    return text;
}

} // namespace varnoth::testing
