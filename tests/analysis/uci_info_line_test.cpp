// Reading engine "info" lines: keywords with their values, scores from White's side, 64-bit
// counts, the free text after "string", a pv cut at its first word that is not a move, and the
// time and hash texts.
#include "analysis/uci_info_line.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

// The line is read with White to move, so the cp value keeps its sign. depthText keeps the depth
// word as the engine wrote it, while depth holds its number. Words such as seldepth, nps, tbhits
// and currmovenumber are passed over without disturbing the keywords after them.
TEST(UciInfoLine, ReadsEveryValueOfAStockfishLine) {
    const SUciInfo info = ParseUciInfo(
        "info depth 17 seldepth 24 multipv 2 score cp -37 nodes 659207 nps 638000 hashfull 124 "
        "tbhits 0 time 1033 currmove g8f6 currmovenumber 1 pv g8f6 e1g1 f6e4",
        false);
    EXPECT_EQ(info.multipv, 2);
    EXPECT_EQ(info.depthText, "17");
    EXPECT_EQ(info.depth, 17);
    EXPECT_EQ(info.timeMs, 1033);
    EXPECT_EQ(info.nodes, 659207);
    EXPECT_EQ(info.hashfull, 124);
    EXPECT_EQ(info.currmove, "g8f6");
    EXPECT_EQ(info.score, "-37");
    EXPECT_EQ(info.pv, (std::vector<std::string>{"g8f6", "e1g1", "f6e4"}));
}

// Each case reads a line for a given side to move. The expected score is negated when Black is to
// move, with "Mate " before mate scores. It is empty when no number directly follows "score cp" or
// "score mate".
TEST(UciInfoLine, ScoresAreShownFromWhitesSide) {
    struct Case {
        const char* line;
        bool blackToMove;
        const char* score;
    };
    const Case cases[] = {
        {"info depth 5 score cp 35 pv e2e4", false, "35"},
        {"info depth 5 score cp 35 pv e7e5", true, "-35"},
        {"info depth 9 score mate 3 pv d1d8", false, "Mate 3"},
        {"info depth 9 score mate 1 pv d8d1", true, "Mate -1"},
        {"info depth 9 score mate -2 pv a2a3", false, "Mate -2"},
        {"info depth 0 score mate 0", true, "Mate 0"},
        {"info depth 18 score cp -57 upperbound nodes 5 pv f8e7", false, "-57"},
        {"info depth 18 score lowerbound cp 12 pv f8e7", false, ""}, // no cp/mate after score
        {"info score cp", false, ""},
        {"info score cp x12 pv e2e4", false, ""},
        {"info score cp 2147483648 pv e2e4", true, ""}, // does not fit
        {"info score cp -2147483648 pv e2e4", true, "2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseUciInfo(c.line, c.blackToMove).score, c.score) << c.line;
}

// 4294968296 is 2^32 + 1000, so time and nodes must be held in 64 bits. The time text works as
// 4294968296 ms → 4294968 s → 71582 m with 48 s left over. hashfull is in thousandths: 1000 →
// 100.00% and 124 → 12.40%.
TEST(UciInfoLine, CountsBeyondThirtyTwoBitsAreKept) {
    const SUciInfo info =
        ParseUciInfo("info depth 40 nodes 9876543210123 time 4294968296 hashfull 1000", false);
    EXPECT_EQ(info.nodes, 9876543210123LL);
    EXPECT_EQ(info.timeMs, 4294968296LL);
    EXPECT_EQ(UciTimeText(*info.timeMs), "71582m 48s");
    EXPECT_EQ(UciHashText(*info.hashfull), "Hash   100.00%");
    EXPECT_EQ(UciHashText(124), "Hash   12.40%");
    // 59999 ms shows as 59 s, so the seconds are cut down rather than rounded.
    EXPECT_EQ(UciTimeText(59999), "0m 59s");
    EXPECT_EQ(UciTimeText(61000), "1m 1s");
}

// The depth before "string" is kept, but every keyword after it is free text. That includes the
// later multipv, which stays unset.
TEST(UciInfoLine, FreeTextAfterStringIsNeverReadAsValues) {
    const SUciInfo info =
        ParseUciInfo("info depth 3 string depth 99 score mate 1 pv e2e4 multipv 7", false);
    EXPECT_EQ(info.depth, 3);
    EXPECT_EQ(info.score, "");
    EXPECT_TRUE(info.pv.empty());
    EXPECT_FALSE(info.multipv);

    const SUciInfo only = ParseUciInfo("info string NNUE evaluation using nn.nnue enabled", false);
    EXPECT_FALSE(only.depth);
    EXPECT_TRUE(only.pv.empty());
}

// A move word is two squares, files a-h and ranks 1-8, with an optional fifth letter q, r, b or n.
// Reading stops at the first word that fails this and does not pick up later moves, as the "depth
// 9 g1f3" case shows.
TEST(UciInfoLine, PvStopsAtItsFirstWordThatIsNotAMove) {
    struct Case {
        const char* line;
        std::vector<std::string> pv;
    };
    const Case cases[] = {
        {"info pv e7e8q a7a8n b2b1r c2c1b", {"e7e8q", "a7a8n", "b2b1r", "c2c1b"}},
        {"info pv e2e4 e7e5 depth 9 g1f3", {"e2e4", "e7e5"}},
        {"info pv e2e4 e7e5k g1f3", {"e2e4"}},     // "k" is no promotion piece
        {"info pv e2e4 i7i5 g1f3", {"e2e4"}},      // no file i
        {"info pv e2e4 e7e9 g1f3", {"e2e4"}},      // no rank 9
        {"info pv e2e4 0000", {"e2e4"}},           // the null move
        {"info pv e2e4 e7e5qq", {"e2e4"}},         // six characters
        {"info pv\te2e4\te7e5", {"e2e4", "e7e5"}}, // tabs are blanks
        {"info depth 1 pv", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseUciInfo(c.line, false).pv, c.pv) << c.line;
}

// The seldepth case shows that "depth" is not found inside "seldepth". A negative multipv is taken
// as it stands.
TEST(UciInfoLine, AKeywordNeedsABlankAndAValueAfterIt) {
    // "depth" as the last word, and words that merely begin with a keyword, give nothing.
    EXPECT_FALSE(ParseUciInfo("info nodes 5 depth", false).depth);
    EXPECT_FALSE(ParseUciInfo("info depthx 5", false).depth);
    EXPECT_EQ(ParseUciInfo("info seldepth 9 depth 4", false).depth, 4);
    EXPECT_EQ(ParseUciInfo("info multipv 3", false).multipv, 3);
    EXPECT_EQ(ParseUciInfo("info multipv -1", false).multipv, -1);
    // A value that is not a number leaves only that keyword unset; reading goes on and still finds
    // the time after it.
    EXPECT_EQ(ParseUciInfo("info nodes abc time 5", false).nodes, std::nullopt);
    EXPECT_EQ(ParseUciInfo("info nodes abc time 5", false).timeMs, 5);
}

} // namespace
} // namespace varnoth
