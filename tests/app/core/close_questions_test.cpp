// tests/app/core/close_questions_test.cpp: the questions before the main window closes, and that
// a save which fails or is abandoned keeps the window and the changes.
#include "app/core/close_questions.h"
#include "game/loaded_collection.h"
#include "support/ui_services.h"
#include "support/ui_services_recorder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnoth {
namespace {

// The first flag counts in any format; the second counts only for an ECH file, so with only it set
// an empty or PGN collection closes without a question.
TEST(CloseQuestions, WhatCountsAsUnsaved) {
    EXPECT_FALSE(HasUnsavedChanges(false, false, kFormatPgn));
    EXPECT_TRUE(HasUnsavedChanges(true, false, kFormatPgn));
    // Arrows are kept only in ECH files.
    EXPECT_FALSE(HasUnsavedChanges(false, true, kFormatPgn));
    EXPECT_FALSE(HasUnsavedChanges(false, true, kFormatEmpty));
    EXPECT_TRUE(HasUnsavedChanges(false, true, kFormatEch));
}

// Each test gets its own temporary .pgn named from the process id and the test name, holding just
// "*".
class CloseTest : public testing::Test {
  protected:
    void SetUp() override {
        file_ = std::filesystem::temp_directory_path() /
                ("close_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name() + ".pgn");
        std::ofstream(file_) << "*\n";
    }
    void TearDown() override {
        // Owner write is given back first, as the read-only test takes it away.
        std::filesystem::permissions(file_, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove(file_);
    }

    /// A collection whose save clears the changes when saveWorks.
    ClosingCollection Collection(std::filesystem::path path, bool saveWorks) {
        // The first callback reports unsaved_; the second stands for the save, counting each call
        // and clearing unsaved_ only when saveWorks, so a failing save leaves the changes
        // standing.
        return {std::move(path), [this] { return unsaved_; },
                [this, saveWorks] {
                    ++saves_;
                    if (saveWorks) {
                        unsaved_ = false;
                    }
                }};
    }

    std::filesystem::path file_;
    bool unsaved_ = true;
    int saves_ = 0;
    UiServicesRecorder ui_;
};

TEST_F(CloseTest, NothingUnsavedClosesWithoutAQuestion) {
    unsaved_ = false;
    EXPECT_TRUE(MayClose(ui_, Collection(file_, true)));
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(CloseTest, SaveQuestionAnswers) {
    struct Case {
        int answer;
        bool saveWorks;
        bool closes;
        int saves;
        bool unsavedAfter;
    };
    // Yes saves once and closes only if the save cleared the changes; No closes without saving and
    // keeps them; Cancel neither saves nor closes.
    const Case cases[] = {
        {IDYES, true, true, 1, false},
        {IDYES, false, false, 1, true}, // failed or abandoned save: stays open, changes kept
        {IDNO, true, true, 0, true},
        {IDCANCEL, true, false, 0, true},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case keeps boxes[0] this case's question; unsaved_ and saves_ are
        // reset because the fixture is shared by all cases.
        UiServicesRecorder ui;
        unsaved_ = true;
        saves_ = 0;
        ui.AnswerBoxes({c.answer});
        EXPECT_EQ(MayClose(ui, Collection(file_, c.saveWorks)), c.closes) << c.answer;
        EXPECT_EQ(saves_, c.saves);
        EXPECT_EQ(unsaved_, c.unsavedAfter);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "OnClose()");
        EXPECT_EQ(ui.boxes[0].text, "Save " + file_.string() + "?");
        // The low four bits of the style hold the button set.
        EXPECT_EQ(ui.boxes[0].style & 0xF, MB_YESNOCANCEL);
    }
}

TEST_F(CloseTest, ReadOnlyFileAsksWhetherToExit) {
    // Every write bit is removed so the file counts as read-only.
    std::filesystem::permissions(file_,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    // No keeps the window and Yes exits; with either answer nothing is saved.
    for (const int answer : {IDNO, IDYES}) {
        UiServicesRecorder ui;
        ui.AnswerBoxes({answer});
        EXPECT_EQ(MayClose(ui, Collection(file_, true)), answer == IDYES);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "File '" + file_.string() +
                                        "' is marked as read-only and there are unsaved "
                                        "changes.\n\nDo you wish to exit?");
        EXPECT_EQ(ui.boxes[0].style & 0xF, MB_YESNO);
    }
    EXPECT_EQ(saves_, 0);
}

// A file that could be written in a folder that takes no new file: the question names the
// folder, not the file, as what is read-only.
TEST_F(CloseTest, AReadOnlyFolderIsNamedAsWhatIsReadOnly) {
    const std::filesystem::path folder = file_.string() + ".folder";
    std::filesystem::create_directory(folder);
    const std::filesystem::path file = folder / "games.pgn";
    std::ofstream(file) << "*\n";
    ::chmod(folder.c_str(), 0555);
    UiServicesRecorder ui;
    ui.AnswerBoxes({IDNO});
    // No to this question keeps the window open.
    EXPECT_FALSE(MayClose(ui, Collection(file, true)));
    ::chmod(folder.c_str(), 0755);
    std::filesystem::remove_all(folder);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The folder of file '" + file.string() +
                                    "' is read-only and there are unsaved changes.\n\nDo you "
                                    "wish to exit?");
    EXPECT_EQ(saves_, 0);
}

TEST_F(CloseTest, NoFileAsksOnlyWhetherToLoseTheChanges) {
    for (const int answer : {IDNO, IDYES}) {
        UiServicesRecorder ui;
        ui.AnswerBoxes({answer});
        // An empty path means there is no file, so the only question is whether to lose the
        // changes, and no save is tried.
        EXPECT_EQ(MayClose(ui, Collection({}, true)), answer == IDYES);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].caption, "OnClose()");
        EXPECT_EQ(ui.boxes[0].text, "Unsaved changes will be lost.\r\nDo you wish to exit?");
    }
    EXPECT_EQ(saves_, 0);
}

} // namespace
} // namespace varnoth
