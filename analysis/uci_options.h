// analysis/uci_options.h: SUciOptions, what an engine offers in its "option name" lines that the
// driver sets (MultiPV, Hash, a thread-count option, UCI_AnalyseMode, UCI_ShowCurrLine), and the
// commands that set them after "uciok".
#pragma once

#include <string>
#include <string_view>

namespace varnoth {

/// The word pattern that recognises an engine's thread-count option by its name.
inline constexpr std::string_view kThreadOptionPattern =
    "nbr|number|max|maximum*processors|cpus|cores";
/// The longest thread option name kept, in bytes.
inline constexpr std::size_t kMaxThreadOptionName = 79;

/// What the driver wants set, from the analysis window and the application.
struct SUciWanted {
    int multiPv = 1;        ///< number of best lines wanted
    int hashMegabytes = 16; ///< hash size wanted
    bool oneCpu = false;    ///< limit the engine to its fewest threads
    int processorCount = 1; ///< the computer's processors
};

/// The options one engine offered, with their limits (defaults until an option says otherwise).
struct SUciOptions {
    bool multiPvAnnounced = false;
    bool hashAnnounced = false;
    bool analyseModeAnnounced = false;
    bool showCurrLineAnnounced = false;
    bool threadOptionAnnounced = false;
    std::string threadOptionName; ///< at most kMaxThreadOptionName bytes
    int threadMinimum = 1;
    int multiPvMinimum = 1;
    int multiPvMaximum = 32;
    int hashMinimum = 1;
    int hashMaximum = 1024;

    /// Records what one option line offers; text is the line behind "option name". An option is
    /// taken only with the expected type ("type check" for the two UCI_ flags, "type spin" for
    /// the rest); "min" and "max" after the type give the limits, repaired as follows: the
    /// MultiPV minimum is always 1 and a maximum below it becomes minimum + 1; a negative Hash
    /// minimum becomes 0 and a maximum not above it minimum + 16 (at most INT_MAX); a thread
    /// minimum below 1 becomes 1. The thread option is any spin option whose name matches
    /// kThreadOptionPattern; its name is kept up to the end of the matched words.
    void ParseOption(std::string_view text);

    /// The commands sent after "uciok", CR LF after each, "isready" last: MultiPV when offered
    /// and more than one line is wanted, Hash when offered (each wanted value capped at the
    /// engine's maximum, then raised to its minimum), the thread option at its minimum when
    /// offered, one CPU is wanted and the computer has more than one, then UCI_AnalyseMode and
    /// UCI_ShowCurrLine "true" when offered.
    std::string OptionCommands(const SUciWanted& wanted) const;
};

} // namespace varnoth
