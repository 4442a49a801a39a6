// Tests of reading an engine's option lines and of the commands sent after "uciok".
#include "analysis/uci_options.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varnoth {
namespace {

// Each text goes to ParseOption in the given order. The texts start at the option's name, without
// the "option name" words before it.
SUciOptions Parsed(const std::vector<std::string>& lines) {
    SUciOptions options;
    for (const std::string& line : lines)
        options.ParseOption(line);
    return options;
}

// The wanted values would ask for several lines and one CPU on eight processors. An engine that
// announced nothing still gets only the closing isready.
TEST(SUciOptions, SendsOnlyIsreadyToAnEngineWithoutOptions) {
    SUciWanted wanted;
    wanted.multiPv = 8;
    wanted.oneCpu = true;
    wanted.processorCount = 8;
    EXPECT_EQ(SUciOptions().OptionCommands(wanted), "isready\r\n");
    // Options of other types, or of names it does not know, change nothing.
    const SUciOptions others =
        Parsed({"Ponder type check default false", "MultiPV type check default false",
                "UCI_AnalyseMode type spin default 0 min 0 max 1",
                "Threads type spin default 1 min 1 max 1024"});
    // "Threads" is not a name the thread-option pattern takes. UCI_AnalyseMode offered as a spin,
    // and MultiPV offered as a check, are both ignored.
    EXPECT_EQ(others.OptionCommands(wanted), "isready\r\n");
}

// Each case gives the option lines offered, the wanted MultiPV, hash size, one-CPU flag and
// processor count, and the exact commands expected. Commands come in a fixed order: MultiPV, Hash,
// the thread option, UCI_AnalyseMode, UCI_ShowCurrLine, then isready.
TEST(SUciOptions, LimitsTheWantedValuesAndSendsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int multiPv;
        int hash;
        bool oneCpu;
        int processors;
        const char* commands;
    };
    const Case cases[] = {
        {"MultiPV within range",
         {"MultiPV type spin default 1 min 1 max 500"},
         8,
         32,
         false,
         8,
         "setoption name MultiPV value 8\r\nisready\r\n"},
        {"one line wanted sends no MultiPV",
         {"MultiPV type spin default 1 min 1 max 500"},
         1,
         32,
         false,
         8,
         "isready\r\n"},
        {"MultiPV capped at the maximum",
         {"MultiPV type spin default 1 min 3 max 4"},
         8,
         32,
         false,
         8,
         "setoption name MultiPV value 4\r\nisready\r\n"},
        {"MultiPV maximum below the minimum becomes minimum + 1",
         {"MultiPV type spin default 1 min 5 max 0"},
         8,
         32,
         false,
         8,
         "setoption name MultiPV value 2\r\nisready\r\n"},
        {"Hash maximum not above the minimum becomes minimum + 16",
         {"Hash type spin default 16 min 4 max 2"},
         1,
         32,
         false,
         8,
         "setoption name Hash value 20\r\nisready\r\n"},
        {"Hash maximum below a minimum at the int limit stays at the limit",
         {"Hash type spin default 16 min 2147483647 max 5"},
         1,
         32,
         false,
         8,
         "setoption name Hash value 2147483647\r\nisready\r\n"},
        {"Hash raised to the minimum",
         {"Hash type spin default 16 min 64 max 1024"},
         1,
         32,
         false,
         8,
         "setoption name Hash value 64\r\nisready\r\n"},
        {"negative Hash minimum becomes 0",
         {"Hash type spin default 16 min -5 max 1024"},
         1,
         0,
         false,
         8,
         "setoption name Hash value 0\r\nisready\r\n"},
        {"thread option at its minimum, raised to 1",
         {"Max CPUs type spin default 4 min 0 max 8"},
         1,
         32,
         true,
         8,
         "setoption name Max CPUs value 1\r\nisready\r\n"},
        {"thread option untouched on one processor",
         {"Max CPUs type spin default 4 min 2 max 8"},
         1,
         32,
         true,
         1,
         "isready\r\n"},
        {"thread option untouched without the one-CPU flag",
         {"Max CPUs type spin default 4 min 2 max 8"},
         1,
         32,
         false,
         8,
         "isready\r\n"},
        {"everything, in the fixed order whatever the order offered",
         {"UCI_ShowCurrLine type check default false", "Number of Processors type spin min 2",
          "UCI_AnalyseMode type check default false",
          "Hash type spin default 16 min 1 max 33554432",
          "MultiPV type spin default 1 min 1 max 500"},
         3,
         32,
         true,
         8,
         "setoption name MultiPV value 3\r\nsetoption name Hash value 32\r\n"
         "setoption name Number of Processors value 2\r\n"
         "setoption name UCI_AnalyseMode value true\r\n"
         "setoption name UCI_ShowCurrLine value true\r\nisready\r\n"},
    };
    // SCOPED_TRACE puts the case name on any failure inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SUciWanted wanted;
        wanted.multiPv = c.multiPv;
        wanted.hashMegabytes = c.hash;
        wanted.oneCpu = c.oneCpu;
        wanted.processorCount = c.processors;
        EXPECT_EQ(Parsed(c.lines).OptionCommands(wanted), c.commands);
    }
}

// The 108-character name is cut to kMaxThreadOptionName characters, yet the option still counts as
// announced.
TEST(SUciOptions, KeepsTheThreadOptionNameWithinItsLimit) {
    const std::string longName = "Max " + std::string(100, 'x') + " cores";
    const SUciOptions options = Parsed({longName + " type spin default 1 min 1 max 8"});
    ASSERT_TRUE(options.threadOptionAnnounced);
    EXPECT_EQ(options.threadOptionName, longName.substr(0, kMaxThreadOptionName));
    // Numbers too large for an int stop at its limit instead of wrapping.
    const SUciOptions huge = Parsed({"Hash type spin default 1 min 1 max 99999999999999999999"});
    EXPECT_EQ(huge.hashMaximum, 2147483647);
}

} // namespace
} // namespace varnoth
