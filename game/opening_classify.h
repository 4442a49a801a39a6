// game/opening_classify.h: a game classified by its opening: the ECO code and opening name of
// the deepest beginning of its main line that the opening table knows, and the words that tell
// the user what was found.
#pragma once

#include <optional>
#include <string>

namespace varnoth {

class SGridFrame;

/// What classifying one game came to.
struct OpeningFetch {
    enum Outcome {
        kComposedStart, ///< the game starts from a composed position: not classified
        kNoMoves,       ///< the game has no moves: nothing to classify
        kNotFound,      ///< no line of the table (with a code and a name) begins the game
        kFound,         ///< code, name and moves hold the line found
    };
    Outcome outcome = kNoMoves;
    std::string code;     ///< the line's ECO code
    std::string name;     ///< the line's opening name
    std::string moves;    ///< the line's moves as the table holds them (four characters a ply)
    bool changed = false; ///< the game's ECO or Opening string changed
};

/// Classifies game by its main line (at most 36 plies): the deepest beginning that the opening
/// table (game.app.openings, when built) knows, by exact move order or, with the
/// "ECOByTransposition" setting, by the position reached. Sets the ECO and Opening strings (and
/// the header change flag) to that line's code and name when they differ. A composed start, a
/// game without moves or no line found leave the header untouched.
OpeningFetch FetchECO(SGridFrame& game);

/// FetchECO in two steps, for a game whose moves are read apart from it: the classification of
/// the moves of read (changed stays false; read's header is not looked at)...
OpeningFetch ClassifyMainLine(SGridFrame& read);
/// ...and the line found (fetched.outcome kFound) set as game's ECO and Opening strings when
/// they differ, as FetchECO sets them; fetched.changed then says whether they did.
void TakeOpening(OpeningFetch& fetched, SGridFrame& game);

/// Builds the opening table when it is not built yet (through game.app.openings), then
/// FetchECO. Nothing when the table cannot be had.
std::optional<OpeningFetch> LoadECOAndFetch(SGridFrame& game);

/// The caption of the message that tells a classification.
inline constexpr const char* kOpeningFetchCaption = "SGridFrame::FetchECO()";

/// The message that tells the user what classifying game came to: the line found (and "No
/// change" when the game had it already), that no line was found (with the game's number and
/// players when number, its place in its collection, is not 0), or that a composed start cannot
/// be classified. Empty for a game without moves, which is passed over silently. Screen text:
/// each player's name is made UTF-8 by itself (TextAsUtf8).
std::string OpeningFetchMessage(const OpeningFetch& fetched, const SGridFrame& game, int number);

} // namespace varnoth
