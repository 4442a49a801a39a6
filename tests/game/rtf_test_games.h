// Helpers of the RTF document tests: a collection that shows one game, the annotated sample game,
// print options with every choice off, and a check that the groups of a document balance.
#pragma once

#include "game/preview_lines.h"
#include "game_builder.h"
#include "support/byte_sink.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace varnoth::testing {

/// A collection of count games whose current game stands at number.
struct ShownCollection final : GameList {
    int GetGameNumber(const SGridFrame&) const override { return number; }
    int GetGameCount() const override { return count; }
    SGridFrame* GetCurrentGame() const override { return game; }
    SGridFrame* game = nullptr;
    int number = 1;
    int count = 1;
};

/// The document of game as the export command makes it: lines built with the negation of "Print
/// all lines of play", then written with filePath.
inline std::string RtfDocument(SGridFrame& game, std::string_view filePath = "", int number = 1,
                               int count = 1) {
    ShownCollection shown;
    shown.game = &game;
    shown.number = number;
    shown.count = count;
    SPreview preview(game.app, shown, 1);
    preview.Fill(game.app.settings.printOptions.allLines != 0 ? 0 : 1);
    MemorySink sink;
    preview.WriteRTF(sink, filePath);
    return sink.bytes;
}

/// Print options with every choice off (sizes and colour as they come).
inline PrintOptions NothingChosen() {
    PrintOptions o;
    o.pageNumbers = o.twoColumns = o.fullJustification = o.endDiagramAllLines = 0;
    o.indentMainLine = o.boldMainLine = o.shortMainLine = o.allLines = o.gameInformation = 0;
    o.date = o.event = o.players = o.opening = o.footer = o.header = o.endDiagramMainLine = 0;
    o.diagramForComments = o.diagramForBookmarks = o.temporaryFile = o.shortVariations = 0;
    o.fileName = o.gameDescription = o.indentComments = 0;
    return o;
}

/// 1.e4 e5 (1...c5 2.Nf3 (2.c3) 2...d6) 2.Nf3 {Good move} 2...Nc6 3.Bb5 1-0, White "Morphy",
/// Black unknown, event "Paris", date "1858.??.??".
struct AnnotatedGame {
    TestModel model;
    SGridFrame game{model.app};
    NodeRef e4, e5, nf3, bb5, c5;

    AnnotatedGame() {
        e4 = Play(game, "e2", "e4");
        e5 = Play(game, "e7", "e5");
        nf3 = Play(game, "g1", "f3");
        Play(game, "b8", "c6");
        bb5 = Play(game, "f1", "b5");
        model.app.pools.Node(bb5).setResult(1);
        AttachText(model.app.comments, model.app, nf3, "Good move");
        c5 = StartBranch(game, e4, "c7", "c5");
        Play(game, "g1", "f3");
        Play(game, "d7", "d6");
        StartBranch(game, c5, "c2", "c3");
        game.header.Set(SSGFDetails::White, "Morphy");
        game.header.Set(SSGFDetails::Event, "Paris");
        game.header.Set(SSGFDetails::Date, "1858.??.??");
    }
};

/// Whether rtf is one group: it opens with "{", no "}" closes more than was opened, and the
/// group that the first "{" opened closes with the last byte. Escaped characters ("\{", "\}",
/// "\\") do not count.
inline ::testing::AssertionResult IsOneBalancedGroup(const std::string& rtf) {
    if (rtf.empty() || rtf.front() != '{')
        return ::testing::AssertionFailure() << "does not open with {";
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // the escaped character, or the first letter of a control word
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            if (--depth < 0)
                return ::testing::AssertionFailure() << "unbalanced } at " << i;
            if (depth == 0 && i + 1 != rtf.size())
                return ::testing::AssertionFailure() << "the document closes early, at " << i;
        }
    }
    if (depth != 0)
        return ::testing::AssertionFailure() << depth << " groups left open";
    return ::testing::AssertionSuccess();
}

} // namespace varnoth::testing
