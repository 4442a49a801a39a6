// analysis/uci_options.cpp: SUciOptions::ParseOption and SUciOptions::OptionCommands.
#include "analysis/uci_options.h"

#include "analysis/uci_matchers.h"
#include "support/str_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace varnoth {

namespace {

// The decimal integer at the start of text (blanks, then an optional sign, then digits), as the
// C library's atoi reads it: 0 when there is none; far too large values stop at the int range.
int LeadingInt(std::string_view text) {
    // Blanks and tabs before the number are passed over, as atoi does.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{INT_MAX} + 1);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// The number after the word in text, if the word occurs.
std::optional<int> NumberAfter(std::string_view text, std::string_view word) {
    // FindToken matches the word as a plain substring, at its first occurrence.
    const auto rest = FindToken(text, word, /*restAllowed=*/true);
    if (!rest)
        return std::nullopt;
    // When the word occurs but no digits follow it, the result is 0 rather than nothing.
    return LeadingInt(*rest);
}

// The text behind "type <kind>" when it occurs in text.
std::optional<std::string_view> AfterType(std::string_view text, std::string_view type) {
    return FindToken(text, type, /*restAllowed=*/true);
}

int Limited(int wanted, int minimum, int maximum) {
    // The minimum is applied last, so it wins when it exceeds the maximum. Example: Limited(5, 1,
    // 3) is 3 and Limited(2, 4, 3) is 4.
    return std::max(std::min(wanted, maximum), minimum);
}

} // namespace

void SUciOptions::ParseOption(std::string_view text) {
    // Each branch returns, so the first option name that matches decides. MatchToken checks only a
    // prefix, ignoring ASCII case, so any name beginning with these letters also enters the
    // branch.
    if (const auto rest = MatchToken(text, "UCI_AnalyseMode", true)) {
        if (AfterType(*rest, "type check"))
            analyseModeAnnounced = true;
        return;
    }
    if (const auto rest = MatchToken(text, "UCI_ShowCurrLine", true)) {
        if (AfterType(*rest, "type check"))
            showCurrLineAnnounced = true;
        return;
    }
    if (const auto rest = MatchToken(text, "MultiPV", true)) {
        const auto spin = AfterType(*rest, "type spin");
        if (!spin)
            return;
        multiPvAnnounced = true;
        // Any announced min, whatever its value, sets the minimum to 1.
        if (NumberAfter(*spin, "min"))
            multiPvMinimum = 1;
        if (const auto maximum = NumberAfter(*spin, "max"))
            multiPvMaximum = *maximum < multiPvMinimum ? multiPvMinimum + 1 : *maximum;
        return;
    }
    if (const auto rest = MatchToken(text, "Hash", true)) {
        const auto spin = AfterType(*rest, "type spin");
        if (!spin)
            return;
        hashAnnounced = true;
        // A negative announced minimum is raised to 0.
        if (const auto minimum = NumberAfter(*spin, "min"))
            hashMinimum = std::max(*minimum, 0);
        // minimum + 16 stops at the int range, for a minimum announced near its limit.
        if (const auto maximum = NumberAfter(*spin, "max"))
            hashMaximum = *maximum <= hashMinimum ? static_cast<int>(std::min<std::int64_t>(
                                                        std::int64_t{hashMinimum} + 16, INT_MAX))
                                                  : *maximum;
        return;
    }
    if (const auto rest = MatchWordPattern(text, kThreadOptionPattern)) {
        const auto spin = AfterType(*rest, "type spin");
        if (!spin)
            return;
        // The name runs from the start of text to the end of the last matched word, inner blanks
        // included, for example "Max CPUs". It is cut to kMaxThreadOptionName bytes.
        threadOptionName =
            std::string(text.substr(0, std::min(text.size() - rest->size(), kMaxThreadOptionName)));
        threadOptionAnnounced = true;
        if (const auto minimum = NumberAfter(*spin, "min"))
            threadMinimum = std::max(*minimum, 1);
    }
}

std::string SUciOptions::OptionCommands(const SUciWanted& wanted) const {
    std::string commands;
    // MultiPV is set only when more than one line is wanted.
    if (multiPvAnnounced && wanted.multiPv > 1)
        commands += strformat("setoption name MultiPV value %d\r\n",
                              Limited(wanted.multiPv, multiPvMinimum, multiPvMaximum));
    if (hashAnnounced)
        commands += strformat("setoption name Hash value %d\r\n",
                              Limited(wanted.hashMegabytes, hashMinimum, hashMaximum));
    // The value sent is the announced minimum, not processorCount, and only when oneCpu is asked
    // for on a machine with more than one processor.
    if (threadOptionAnnounced && wanted.processorCount > 1 && wanted.oneCpu)
        commands += strformat("setoption name %s value %d\r\n", threadOptionName.c_str(),
                              std::max(threadMinimum, 1));
    if (analyseModeAnnounced)
        commands += strformat("setoption name UCI_AnalyseMode value %s\r\n", "true");
    if (showCurrLineAnnounced)
        commands += strformat("setoption name UCI_ShowCurrLine value %s\r\n", "true");
    // isready ends every batch, even one with no setoption lines.
    commands += "isready\r\n";
    return commands;
}

} // namespace varnoth
