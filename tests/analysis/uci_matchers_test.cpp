// Tests of the token matchers and the word pattern that read engine replies and option names.
#include "analysis/uci_matchers.h"
#include "analysis/uci_options.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>

namespace varnoth {
namespace {

// nullptr stands for "no match"; otherwise the rest of the text behind the match.
struct TokenCase {
    const char* text;
    const char* pattern;
    bool restAllowed;
    const char* rest;
};

std::optional<std::string_view> Expected(const char* rest) {
    return rest ? std::optional<std::string_view>(rest) : std::nullopt;
}

TEST(MatchToken, MatchesIgnoringCaseWithBlanksAndTabs) {
    const TokenCase cases[] = {
        {"id name Foo", "id", true, "name Foo"},
        {"ID  NAME  Foo", "id", true, "NAME  Foo"},
        {"NAME  Foo", "name", true, "Foo"},
        {"option\tname MultiPV", "option name", true, "MultiPV"},
        {"option    name   Hash", "option name", true, "Hash"},
        {"uciok", "uciok", false, ""},
        {"uciok  ", "uciok", false, nullptr}, // without the rest, nothing may follow
        {"uciok  ", "uciok", true, ""},
        {"ucio", "uciok", true, nullptr}, // the text ends before the pattern
        {"bestmove e2e4", "bestmove", true, "e2e4"},
        {"information", "info", true, "rmation"}, // the start of a longer word matches
        {"xinfo", "info", true, nullptr},
        {"\xe9tat", "\xc9TAT", true, nullptr}, // bytes above 127 never fold case
        {"id name", "id name ", true, nullptr},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(MatchToken(c.text, c.pattern, c.restAllowed), Expected(c.rest));
    }
}

TEST(FindToken, MatchesAtTheFirstOccurrence) {
    const TokenCase cases[] = {
        {"MultiPV type spin default 1 min 1 max 500", "type spin", true, "default 1 min 1 max 500"},
        {"Hash TYPE\tSPIN min 4", "type spin", true, "min 4"},
        {"default 1 min 1 max 500", "max", true, "500"},
        {"Ponder type check default false", "type spin", true, nullptr},
        {"a b", "b", false, ""},
        {"b a", "b", false, nullptr}, // the first occurrence decides, and the rest follows it
        {"", "x", true, nullptr},
    };
    for (const TokenCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(FindToken(c.text, c.pattern, c.restAllowed), Expected(c.rest));
    }
}

TEST(MatchWordPattern, RecognisesThreadOptionNames) {
    struct Case {
        const char* text;
        const char* rest; // nullptr: no match
    };
    const Case cases[] = {
        {"Max CPUs type spin", " type spin"},
        {"Number of Processors type spin", " type spin"},
        {"MaxCores type spin", " type spin"},
        {"maximum_cpus type spin", " type spin"},
        {"NBR-CORES", ""},
        {"Threads type spin", nullptr},
        {"Max Depth type spin default 1", nullptr},
        {"of Max CPUs", nullptr}, // the first word must match the first group
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MatchWordPattern(c.text, kThreadOptionPattern), Expected(c.rest));
    }
}

TEST(MatchWordPattern, DashNeedsTheNextWordAtOnceAndWordsAreCutByCase) {
    EXPECT_EQ(MatchWordPattern("Max CPUs", "max-cpus"), Expected(""));
    EXPECT_EQ(MatchWordPattern("Max of CPUs", "max-cpus"), std::nullopt);
    EXPECT_EQ(MatchWordPattern("Max of CPUs", "max*cpus"), Expected(""));
    // "MaxCPUs" reads as "Max" "CPUs"; "CPUCount" is one word (a capital ends a word only
    // before a non-letter), so it does not give "CPU".
    EXPECT_EQ(MatchWordPattern("MaxCPUs x", "max-cpus"), Expected(" x"));
    EXPECT_EQ(MatchWordPattern("CPUCount", "cpu"), std::nullopt);
    // A word longer than 126 characters is cut there.
    const std::string longWord = std::string(126, 'a') + "bc";
    EXPECT_EQ(MatchWordPattern(longWord, std::string(126, 'a') + "-bc"), Expected(""));
}

} // namespace
} // namespace varnoth
