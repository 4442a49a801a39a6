// tests/dialogs/core/text_import_test.cpp: pasted PGN text read as the import dialog's Accept
// reads it: games in order, nested braces fixed on request, and the error question that sends the
// user back to the text or keeps what was read.
#include "dialogs/core/text_import.h"
#include "support/ui_services_recorder.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace varnoth {
namespace {

std::string Header(const SGridFrame& game, SSGFDetails::Field field) {
    return std::string(game.header[field]);
}

std::string CommentAfterFirstMove(const SGridFrame& game) {
    const NodeRef first = game.Node(game.root()).next();
    const std::string* comment = game.app.comments.FindFirst(first);
    return comment ? *comment : std::string();
}

TEST(TextImport, GamesSeparatedByBlankLinesAreReadInOrder) {
    UiServicesRecorder ui;
    ModelContext app(ui);
    ImportedGames games;
    ASSERT_TRUE(AcceptPgnImport(app,
                                "[White \"First\"]\r\n\r\n1. e4 e5 1-0\r\n\r\n\r\n"
                                "[White \"Second\"]\r\n\r\n1. d4 d5 0-1\r\n",
                                false, games));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(Header(*games[0], SSGFDetails::White), "First");
    EXPECT_EQ(Header(*games[1], SSGFDetails::White), "Second");
    EXPECT_TRUE(ui.boxes.empty());

    // Text without a game is accepted with no games; the caller decides what to say.
    EXPECT_TRUE(AcceptPgnImport(app, "  \r\n\t\r\n", false, games));
    EXPECT_TRUE(games.empty());
}

TEST(TextImport, NestedBracesBecomeBracketsOnlyWhenAsked) {
    const std::string text = "1. e4 {a {nested} comment} e5 *\n";
    UiServicesRecorder ui;
    ModelContext app(ui);
    ImportedGames games;
    ASSERT_TRUE(AcceptPgnImport(app, text, true, games));
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(CommentAfterFirstMove(*games[0]), "a [nested] comment");

    // Without the fix the inner closing brace ends the comment early; the error list the read
    // offers is not wanted (a temporary folder of the test's own would take it).
    UiServicesRecorder ui2;
    ui2.AnswerBoxes({IDNO});
    ModelContext app2(ui2);
    testing::ScratchFolder temp;
    app2.settings.tempDirectory = temp.path();
    ImportedGames plain;
    AcceptPgnImport(app2, text, false, plain);
    ASSERT_FALSE(plain.empty());
    const std::string comment = CommentAfterFirstMove(*plain[0]);
    EXPECT_TRUE(comment.starts_with("a nested")) << comment;
    EXPECT_EQ(comment.find("[nested]"), std::string::npos) << comment;
}

TEST(TextImport, AnErrorOffersTheListThenAsksAndCancelGoesBackWithNoGames) {
    const std::string text =
        "[White \"A\"]\n\n1. e4 e5 2. Qxf7 Nc6 *\n\n[White \"B\"]\n\n1. d4 *\n";
    UiServicesRecorder ui;
    ModelContext app(ui);
    // No to seeing the list, then Cancel at the question.
    ui.AnswerBoxes({IDNO, IDCANCEL});
    ImportedGames games;
    EXPECT_FALSE(AcceptPgnImport(app, text, false, games));
    EXPECT_TRUE(games.empty());
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].caption, "SErrorList::Display()");
    EXPECT_EQ(ui.boxes[1].caption, "OnOK()");
    EXPECT_EQ(ui.boxes[1].text, kImportErrorQuestion);
    EXPECT_EQ(ui.boxes[1].style & 0xF, MB_OKCANCEL);
    const std::size_t errorsFirst = app.readErrors.GetCount();
    EXPECT_GT(errorsFirst, 0u);

    // Accepting again reads the text afresh: the games once each, the errors not doubled.
    ui.AnswerBoxes({IDNO, IDOK});
    EXPECT_TRUE(AcceptPgnImport(app, text, false, games));
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(Header(*games[0], SSGFDetails::White), "A");
    EXPECT_EQ(Header(*games[1], SSGFDetails::White), "B");
    EXPECT_EQ(app.readErrors.GetCount(), errorsFirst);
}

TEST(TextImport, CaptionsOfTheModes) {
    EXPECT_EQ(ImportCaption(kImportFen), " FEN Import");
    EXPECT_EQ(ImportCaption(kImportPgn), " PGN Import");
}

} // namespace
} // namespace varnoth
