// game/pgn_writer_result.cpp: the result a game written as PGN states, so that its Result tag
// and the termination of its movetext always agree.
#include "game/pgn_safe_sink.h"
#include "game/pgn_writer.h"

namespace varnoth {

namespace {

// Index 0, "*", is the open result; indices 1 to 3 are the results ResultOfTag matches.
constexpr std::string_view kResultTags[] = {"*", "1-0", "0-1", "1/2-1/2"};

// Matches only exact texts: "*", or any other text, gives 0 because the loop starts at 1.
int ResultOfTag(std::string_view tag) {
    for (int result = 1; result <= 3; ++result)
        if (tag == kResultTags[result])
            return result;
    return 0;
}

} // namespace

bool ResultTagIsOpen(std::string_view tag) {
    return tag.empty() || tag == "*" || tag == "?" || (tag.size() == 1 && IsTextEndByte(tag[0]));
}

// Follows next links from the root; gives kNoNode only when the root is kNoNode.
NodeRef MainLineEnd(const SGridFrame& game) {
    NodeRef end = game.root();
    while (end != kNoNode && game.Node(end).next() != kNoNode)
        end = game.Node(end).next();
    return end;
}

// A result tag wins. Any other tag that is not open gives 0, an unfinished game. An open tag takes
// the result of the main line's last move, when that is 1 to 3.
int PGNResultOf(const SGridFrame& game) {
    const std::string_view tag = game.header[SSGFDetails::Result];
    if (const int result = ResultOfTag(tag); result != 0)
        return result;
    if (!ResultTagIsOpen(tag))
        return 0;
    const NodeRef end = MainLineEnd(game);
    if (end == kNoNode)
        return 0;
    const int result = game.Node(end).result();
    return result >= 1 && result <= 3 ? result : 0;
}

// Without a result, the tag is kept as it stands (for example "abc"), and an empty tag becomes
// "*".
std::string PGNResultTag(const SGridFrame& game) {
    if (const int result = PGNResultOf(game); result != 0)
        return std::string(kResultTags[result]);
    const std::string_view tag = game.header[SSGFDetails::Result];
    return tag.empty() ? std::string("*") : std::string(tag);
}

} // namespace varnoth
