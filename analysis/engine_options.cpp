// analysis/engine_options.cpp: the engine list's order, adding and removing engines, and the
// checks of the engine options dialog.
#include "analysis/engine_options.h"

#include "game/fen.h"
#include "support/str_format.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace varnoth {

namespace {

// Each byte goes through unsigned char before std::tolower, so bytes above 127 cannot reach
// tolower as negative values; a name that is a prefix of the other sorts first.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

} // namespace

std::vector<std::size_t> EngineRowOrder(const std::vector<SEngine>& engines) {
    std::vector<std::size_t> order(engines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The indexes start as 0..n-1, and the stable sort keeps list order for names equal but for
    // case. For example, file names "b", "A", "a" give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return LessIgnoringCase(engines[a].fileName, engines[b].fileName);
    });
    return order;
}

int EngineRowToSelect(const std::vector<SEngine>& engines, const std::string& programFolder,
                      const std::string& path, int row) {
    if (engines.empty())
        return -1;
    const std::vector<std::size_t> order = EngineRowOrder(engines);
    // A path match wins over row, so a row that has shifted since the dialog last opened does not
    // pick the wrong engine.
    if (!path.empty()) {
        for (std::size_t r = 0; r < order.size(); ++r)
            if (engines[order[r]].FullPath(programFolder) == path)
                return static_cast<int>(r);
    }
    // The row is checked only against the list's size, which is also the number of sorted rows.
    return row >= 0 && static_cast<std::size_t>(row) < engines.size() ? row : 0;
}

std::vector<long> EngineRowsOf(const std::vector<SEngine>& engines,
                               const std::vector<std::string>& storedPaths) {
    const std::vector<std::size_t> order = EngineRowOrder(engines);
    std::vector<long> rows;
    // Rows are visited in sorted order, so the result comes out ascending, and a path repeated in
    // storedPaths still gives its row once.
    for (std::size_t row = 0; row < order.size(); ++row)
        if (std::find(storedPaths.begin(), storedPaths.end(), engines[order[row]].StoredPath()) !=
            storedPaths.end())
            rows.push_back(static_cast<long>(row));
    return rows;
}

AddEngineResult AddEngine(std::vector<SEngine>& engines, const std::string& fullPath,
                          const std::string& programFolder) {
    if (fullPath.empty())
        return {false, "No EXE filename"};
    SEngine engine(fullPath, programFolder);
    // Duplicates are found by stored path, not by the path as typed, so two spellings that store
    // alike count as one engine.
    for (const SEngine& listed : engines)
        if (listed.StoredPath() == engine.StoredPath())
            return {false, strformat("'%s'\r\n\r\nis already in the list", fullPath.c_str())};
    if (const int error = CheckEngineToAdd(fullPath); error != 0) {
        // EINVAL from CheckEngineToAdd is shown as the ';' separator message; any other error is
        // shown as its strerror text.
        const char* reason = error == EINVAL ? "Its path holds a ';', which separates the engines "
                                               "of the list."
                                             : std::strerror(error);
        return {false, strformat("'%s'\r\n\r\ncannot be added as a UCI engine.\r\n%s",
                                 fullPath.c_str(), reason)};
    }
    engines.push_back(std::move(engine));
    return {true, strformat("'%s'\r\n\r\nProgram added to the list", fullPath.c_str())};
}

void RemoveEngineRows(std::vector<SEngine>& engines, const std::vector<long>& rows) {
    // Rows are turned into list indexes before anything is erased, because each erase changes the
    // sorted order.
    const std::vector<std::size_t> order = EngineRowOrder(engines);
    std::vector<std::size_t> doomed;
    for (long row : rows)
        if (row >= 0 && static_cast<std::size_t>(row) < order.size())
            doomed.push_back(order[row]);
    // With 3 engines, rows {0, 0, 5} become one index: row 5 is dropped and the repeated 0 is kept
    // once.
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // Indexes are erased from the highest down, so each erase leaves the smaller indexes still to
    // be erased in place.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        engines.erase(engines.begin() + static_cast<std::ptrdiff_t>(*it));
}

std::optional<std::string> EngineAcceptError(std::size_t selectedRows, bool checkFen,
                                             const std::string& fen) {
    if (selectedRows == 0)
        return "A UCI chess engine needs to be selected from the list";
    if (selectedRows > 1)
        return "Multiple UCI chess engines cannot be selected";
    if (checkFen) {
        std::string reason;
        FENExtras extras;
        int fatal = 0;
        if (!CheckFEN(fen, &reason, &extras, &fatal))
            return strformat("'%s'\r\n\r\nInvalid FEN string.\r\n%s", fen.c_str(), reason.c_str());
    }
    return std::nullopt;
}

void ClampEngineChoice(EngineChoice& choice) {
    choice.lines = std::clamp(choice.lines, 1, kMaxEngineLines);
    choice.hash = std::max(choice.hash, 1);
}

} // namespace varnoth
