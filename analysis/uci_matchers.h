// analysis/uci_matchers.h: the token matchers that read engine replies (MatchToken, FindToken)
// and the word pattern that recognises an engine's thread-count option (MatchWordPattern).
//
// Each returns the rest of the text behind the match (a view into text), or nothing.
#pragma once

#include <optional>
#include <string_view>

namespace varnoth {

/// Matches pattern at the start of text: equal characters match, ASCII letters also in the other
/// case, a tab in the text matches a blank of the pattern, and after a matched blank or tab any
/// further blanks of the text are passed over. Fails at the first mismatch or when the text ends
/// first. Without restAllowed the text must end with the pattern. On success returns the text
/// behind the match, with its leading blanks passed over when restAllowed.
std::optional<std::string_view> MatchToken(std::string_view text, std::string_view pattern,
                                           bool restAllowed);

/// MatchToken at the first position of text where pattern occurs under the same character rules
/// (without passing over extra blanks); nothing when it occurs nowhere.
std::optional<std::string_view> FindToken(std::string_view text, std::string_view pattern,
                                          bool restAllowed);

/// Matches the words at the start of text against pattern: groups separated by '*' (any words
/// may come between this group and the next) or '-' (the next word must match the next group),
/// each group alternatives separated by '|', compared ignoring ASCII case. Words are cut as a
/// mixed-case name reads ("MaxCPUs" is "Max", "CPUs"): characters other than letters and digits
/// before a word are passed over; a word ends before a blank, a tab or the end, after a
/// lower-case letter not followed by one, and after a capital not followed by a letter; a word
/// has at most 126 characters. Returns the text behind the last matched word once every group
/// has matched. Example: "nbr|number|max|maximum*processors|cpus|cores" matches "Max CPUs",
/// "Number of Processors" and "MaxCores", not "Threads".
std::optional<std::string_view> MatchWordPattern(std::string_view text, std::string_view pattern);

} // namespace varnoth
