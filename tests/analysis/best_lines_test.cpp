// The analysis window's rows and texts without a window: several lines updated in place by their
// index, one line kept as the search's history, the best move of the completed depth, maxima of
// the counts, a position the engine cannot analyse, an engine that ended, and the line picked
// from a row.
#include "analysis/best_lines.h"
#include "analysis/engine_messages.h"
#include "game/fen.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

constexpr const char* kRuyLopez =
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3";
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

SAnalysedPosition Analysed(const std::string& fen, std::uint32_t node = 11) {
    SAnalysedPosition position;
    position.identity = {3, node, 0xABCD};
    position.fen = fen;
    FENToBoard(fen.substr(0, fen.find(' ')), position.board);
    position.side = fen.find(" b ") != std::string::npos ? kBlack : kWhite;
    position.moveLabel = "3.Bb5";
    return position;
}

std::vector<std::string> Cells(const SBestLines& lines) {
    std::vector<std::string> cells;
    for (const SUCISequence& row : lines.Rows())
        cells.push_back(row.depth + "|" + row.score + "|" + row.san);
    return cells;
}

TEST(BestLines, SeveralLinesFillTheirRowsAndUpdateInPlace) {
    SBestLines lines(3, "KQRBN");
    lines.NewState(Analysed(kRuyLopez));
    lines.InfoLine("info depth 1 seldepth 1 multipv 1 score cp -31 nodes 98 pv a7a6");
    EXPECT_EQ(Cells(lines), (std::vector<std::string>{"1|31|a6 ", "||", "||"}));
    lines.InfoLine("info depth 1 multipv 2 score cp -20 pv g8f6");
    lines.InfoLine("info depth 1 multipv 3 score cp 5 pv f8c5");
    lines.InfoLine("info depth 2 multipv 1 score cp -25 pv a7a6 b5a4");
    // Indexes outside 1..3 have no row, whatever they say.
    lines.InfoLine("info depth 2 multipv 4 score cp 99 pv d7d6");
    lines.InfoLine("info depth 2 multipv 0 score cp 99 pv d7d6");
    lines.InfoLine("info depth 2 multipv -1 score cp 99 pv d7d6");
    lines.InfoLine("info depth 2 score cp 99 pv d7d6"); // no index once indexes were seen
    EXPECT_EQ(Cells(lines), (std::vector<std::string>{"2|25|a6 Ba4 ", "1|20|Nf6 ", "1|-5|Bc5 "}));
}

TEST(BestLines, OneLineKeepsTheHistoryOfTheSearch) {
    SBestLines lines(1, "KQRBN");
    lines.NewState(Analysed(kStart));
    lines.InfoLine("info depth 1 multipv 1 score cp 20 pv e2e4");
    lines.InfoLine("info depth 1 multipv 1 score cp 20 pv e2e4"); // the same line: no new row
    lines.InfoLine("info depth 2 multipv 1 score cp 15 pv d2d4 d7d5");
    lines.InfoLine("info depth 2 currmove g1f3 currmovenumber 3");
    lines.InfoLine("info depth 3 score mate 4 pv g1f3");
    EXPECT_EQ(Cells(lines), (std::vector<std::string>{"3|Mate 4|Nf3 ", "2|15|d4 d5 ", "1|20|e4 "}));
}

TEST(BestLines, ADeeperLineWithoutMovesShowsTheBestMoveOfTheDepthBefore) {
    SBestLines lines(3, "KQRBN");
    lines.NewState(Analysed(kRuyLopez));
    lines.InfoLine("info depth 11 multipv 1 score cp -35 pv g8f6 e1g1");
    lines.InfoLine("info depth 11 multipv 2 score cp -40 pv a7a6");
    EXPECT_EQ(lines.Texts().bestLabel, "Best Move");
    lines.InfoLine("info depth 12 seldepth 20");
    EXPECT_EQ(lines.Texts().bestLabel, "Best Move  ( depth  11   score  35 )");
    EXPECT_EQ(lines.Texts().bestLine, "Nf6 O-O ");
    // The stored line was shown once: the next depth has none to show until a line arrives.
    lines.InfoLine("info depth 13 seldepth 22");
    EXPECT_EQ(lines.Texts().bestLabel, "Best Move  ( depth  11   score  35 )");

    // A new position forgets the old position's best line.
    lines.InfoLine("info depth 13 multipv 1 score cp -30 pv g8f6");
    lines.NewState(Analysed(kStart, 12));
    lines.InfoLine("info depth 1 seldepth 1");
    EXPECT_EQ(lines.Texts().bestLabel, "Best Move");
    EXPECT_EQ(lines.Texts().bestLine, "");
    EXPECT_TRUE(lines.Rows().empty());
}

TEST(BestLines, CountsShowTheirLargestValuesSinceThePositionChanged) {
    SBestLines lines(1, "KQRBN");
    lines.NewState(Analysed(kStart));
    lines.InfoLine("info depth 20 nodes 5000000000 time 125400 hashfull 124 currmove e2e4");
    EXPECT_EQ(lines.Texts().nodes, "5000000000");
    EXPECT_EQ(lines.Texts().time, "2m 5s");
    EXPECT_EQ(lines.Texts().hash, "Hash   12.40%");
    EXPECT_EQ(lines.Texts().current, "Current Analysis  ( e4 )");
    lines.InfoLine("info depth 20 nodes 10 time 1000 hashfull 1 currmove e7e5");
    EXPECT_EQ(lines.Texts().nodes, "5000000000");
    EXPECT_EQ(lines.Texts().time, "2m 5s");
    EXPECT_EQ(lines.Texts().hash, "Hash   12.40%");
    // A current move that does not fit the position is not shown.
    EXPECT_EQ(lines.Texts().current, "Current Analysis");
    EXPECT_EQ(lines.Texts().moveLabel, "3.Bb5");
}

TEST(BestLines, APositionTheEngineCannotAnalyseShowsItsFen) {
    const std::pair<int, const char*> kinds[] = {{kCopyBadFen, "Invalid Position"},
                                                 {kCopyCheckmate, "Position is Checkmate"},
                                                 {kCopyStalemate, "Position is Stalemate"}};
    for (const auto& [kind, text] : kinds) {
        SBestLines lines(3, "KQRBN");
        lines.NewState(Analysed(kStart));
        lines.InfoLine("info depth 5 multipv 1 nodes 900 score cp 5 pv e2e4");
        lines.BadPosition(kind, "some fen");
        EXPECT_EQ(lines.Texts().bestLine, text);
        EXPECT_EQ(lines.Texts().nodes, "");
        EXPECT_EQ(lines.Texts().moveLabel, "");
        EXPECT_EQ(Cells(lines), (std::vector<std::string>{"||some fen"}));
        EXPECT_FALSE(lines.Pick(0)) << "a row without moves gives no line";
    }
}

TEST(BestLines, AnEngineThatEndedIsShownInTheRowsNoneOfWhichCanBePicked) {
    struct Case {
        int waitStatus;
        std::vector<std::string> rows;
    };
    const std::string quoted = "||'/opt/engines/crashy'";
    const Case cases[] = {
        {11, {quoted, "||The engine ended (signal 11: Segmentation fault)."}},
        {3 << 8, {quoted, "||The engine ended (exit status 3)."}},
        {-1, {quoted, "||The engine ended."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitStatus);
        SBestLines lines(3, "KQRBN");
        lines.NewState(Analysed(kStart));
        lines.InfoLine("info depth 5 multipv 1 nodes 900 score cp 5 pv e2e4");
        lines.EngineMessage(EngineEndedMessage("/opt/engines/crashy", c.waitStatus));
        EXPECT_EQ(Cells(lines), c.rows);
        EXPECT_EQ(lines.Texts().nodes, "");
        EXPECT_EQ(lines.Texts().bestLine, "");
        for (std::size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_FALSE(lines.Pick(row));
    }
}

TEST(BestLines, AMessageIsBrokenIntoRowsThatFit) {
    SBestLines lines(3, "KQRBN");
    // At most 12 bytes a row: after a blank where one fits, else between characters, never
    // inside one (the two bytes of the e acute stay together).
    lines.EngineMessage(
        "'/opt/engines/x'\r\n\r\nThe engine ended (exit status 3).\r\nabcdefghijk\xc3\xa9"
        "z",
        [](std::string_view text) { return text.size() <= 12; });
    EXPECT_EQ(Cells(lines),
              (std::vector<std::string>{"||'/opt/engine", "||s/x'", "||The engine", "||ended (exit",
                                        "||status 3).", "||abcdefghijk", "||\xc3\xa9z"}));
}

TEST(BestLines, APickedRowGivesItsLineWithTheAnalysedPosition) {
    SBestLines lines(3, "KQRBN");
    lines.NewState(Analysed(kRuyLopez, 42));
    lines.InfoLine("info depth 9 multipv 2 score cp -20 pv g8f6 e1g1 f6e4");
    // A pv whose second move does not fit keeps the first.
    lines.InfoLine("info depth 9 multipv 3 score cp -22 pv a7a6 a7a5");
    const auto picked = lines.Pick(1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->uci, "g8f6 e1g1 f6e4 ");
    EXPECT_EQ(picked->san, "Nf6 O-O Nxe4 ");
    EXPECT_EQ(picked->analysed, (SPositionIdentity{3, 42, 0xABCD}));
    EXPECT_EQ(picked->fen, kRuyLopez);
    EXPECT_EQ(lines.Pick(2)->uci, "a7a6 ");
    EXPECT_FALSE(lines.Pick(0)) << "an empty row";
    EXPECT_FALSE(lines.Pick(3));
    // A pv none of whose moves fits is no line.
    lines.InfoLine("info depth 10 multipv 1 score cp -20 pv e2e4");
    EXPECT_FALSE(lines.Pick(0));
}

} // namespace
} // namespace varnoth
