// analysis/engine_options.h: the logic of the engine options dialog without a window: the
// settings it edits, the engine list's rows sorted by file name, the row chosen again by the
// engine's path, adding and removing engines, and the checks of "Accept".
#pragma once

#include "analysis/engine_record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace varnoth {

/// The most best lines an analysis shows, and the fewest.
inline constexpr int kMaxEngineLines = 32;
/// The largest number the dialog takes for the lines or the hash size (in megabytes).
inline constexpr int kMaxEngineOptionValue = 1 << 30;

/// Caption of the dialog's add messages, and of its "Accept" messages.
inline constexpr const char* kAddEngineCaption = "SDlgUCIOptions::CmAddEngine()";
inline constexpr const char* kEngineAcceptCaption = "SDlgUCIOptions::OnOK()";

/// What the dialog edits. The caller fills it before the dialog runs and reads it back after
/// "Accept".
struct EngineChoice {
    int positionChoice = 1; ///< 0 analyse the FEN, 1 follow the main window
    int multiLine = 1;      ///< several best lines
    int oneCpu = 0;         ///< limit the engine to its fewest threads
    int lines = 8;          ///< number of best lines, 1..kMaxEngineLines after "Accept"
    int hash = 32;          ///< hash size in megabytes, at least 1 after "Accept"
    int row = 0;            ///< the chosen row of the sorted list
    std::string fen;        ///< the position to analyse with choice 0
    /// The chosen engine's full path: set by "Accept"; on opening, the row that lists this path
    /// is chosen in place of row, so that an engine added since cannot shift the choice.
    std::string enginePath;
};

/// The engines' indexes in the order the list shows them: by file name, ignoring case, engines
/// of equal names in the order of the list.
std::vector<std::size_t> EngineRowOrder(const std::vector<SEngine>& engines);

/// The row to select on opening: the row whose engine's full path is path when there is one,
/// else row when the list has it, else 0; -1 for an empty list.
int EngineRowToSelect(const std::vector<SEngine>& engines, const std::string& programFolder,
                      const std::string& path, int row);

/// The rows that show the engines of storedPaths (as SEngine::StoredPath gives them), ascending;
/// paths not listed give no row. After an engine was added the rows are sorted anew, and the
/// selection and the focus are put back on the rows of the engines that had them.
std::vector<long> EngineRowsOf(const std::vector<SEngine>& engines,
                               const std::vector<std::string>& storedPaths);

/// The outcome of adding an engine: the message to show and whether the list grew.
struct AddEngineResult {
    bool added = false;
    std::string message;
};

/// Adds the engine at fullPath to engines (appended, as the settings keep it): "No EXE
/// filename" for an empty path; "'%s'\r\n\r\nis already in the list" when an engine with that
/// stored path is listed; a message naming the reason when the file cannot be run as an engine
/// (a folder, missing, not executable, or holding the list's separator ';'); else "'%s'\r\n\r\n
/// Program added to the list".
AddEngineResult AddEngine(std::vector<SEngine>& engines, const std::string& fullPath,
                          const std::string& programFolder);

/// Removes the engines shown in rows (rows of EngineRowOrder's order; repeats and rows outside
/// the list are ignored) from engines.
void RemoveEngineRows(std::vector<SEngine>& engines, const std::vector<long>& rows);

/// The message that keeps the dialog open on "Accept", or nothing: with no row selected "A UCI
/// chess engine needs to be selected from the list"; with more "Multiple UCI chess engines
/// cannot be selected"; with choice 0 (checkFen) a FEN that CheckFEN refuses
/// "'%s'\r\n\r\nInvalid FEN string.\r\n%s".
std::optional<std::string> EngineAcceptError(std::size_t selectedRows, bool checkFen,
                                             const std::string& fen);

/// The number of lines and the hash size held to what an analysis can use: lines 1..32, hash at
/// least 1.
void ClampEngineChoice(EngineChoice& choice);

} // namespace varnoth
