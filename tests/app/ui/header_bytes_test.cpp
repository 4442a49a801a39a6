// tests/app/ui/header_bytes_test.cpp: tags holding bytes an edit cannot show as they stand
// (Latin-1, Latin-1 beside UTF-8, NUL, 0xFF, invalid UTF-8) in the game information dialog of the
// main window: accepted unchanged it changes nothing and nobody is asked to save; with White
// changed in it, the file saved is the one saved after the same change made without the dialog,
// every other tag byte for byte.
#include "app/core/classify_commands.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/game_details_dialog.h"
#include "game/game_record.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/case_names.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

using namespace std::string_literals;
using testing::Pump;
using testing::PumpUntil;

struct FileCase {
    const char* name;
    std::string games;       // two games; the first is edited, the second never
    bool readErrors = false; // the first game's tags are told as reading errors when saved
};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kSecondGame = "[Event \"Zweite\"]\n[White \"J\xF6rg\"]\n[Black \"B\xC3\xA4r\"]\n"
                                "[Result \"*\"]\n\n1.d4 d5 *\n";

const FileCase kFiles[] = {
    {"Latin-1 and UTF-8", "[Event \"E\"]\n[White \"W\"]\n[Black \"M\xFCller\"]\n"
                          "[Site \"Z\xC3\xBCrich\"]\n[Annotator \"Bl\xE9"
                          "ck caf\xC3\xA9\"]\n[Result \"*\"]\n\n1.e4 *\n\n" +
                              kSecondGame},
    {"NUL",
     "[Event \"Ev\0ent\"]\n[Site \"Si\0te\"]\n"s +
         "[White \"W\"]\n[Black \"B\"]\n[Result \"*\"]\n\n1.e4 *\n\n" + kSecondGame,
     true},
    {"0xFF and invalid UTF-8", "[Event \"\xFF\"]\n[White \"W\"]\n[Black \"\xC3\x28\x81\"]\n"
                               "[Result \"*\"]\n\n1.e4 *\n\n" +
                                   kSecondGame},
};

class HeaderBytes : public testing::FrameOnFile, public ::testing::WithParamInterface<FileCase> {
  protected:
    HeaderBytes() : FrameOnFile(100, testing::kLongRound) {}
    void SetUp() override { StartSession(Folders()); }

    /// Opens the window on the case's games, written as name, and waits for both.
    void OpenOn(const char* name) {
        file_ = WriteGames(GetParam().games, name);
        Open(Services(), file_, {900, 650});
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 2; }, 400));
        Pump();
        ui_.boxes.clear();
    }
    /// F9 on the first game; act runs in the dialog, which it ends.
    void GameInformation(std::function<void(SDlgGameDetails&)> act) {
        wxTheApp->CallAfter([act] {
            auto* dialog = testing::OpenDialog<SDlgGameDetails>();
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(frame_->Dispatch(kCmdGameDetails));
    }
    /// Closes the window as the user does, answering any question with Yes.
    void CloseWindow() {
        frame_->Close(false);
        Pump(100, testing::kLongRound);
        frame_ = nullptr;
    }
    bool AskedToSave() const {
        for (const auto& box : ui_.boxes)
            if (box.text.rfind("Save ", 0) == 0)
                return true;
        return false;
    }

    std::filesystem::path file_;
};

TEST_P(HeaderBytes, AcceptedUnchangedChangesNothingAndAsksNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenOn("games.pgn"));
    SGridFrame& game = *frame_->GetCurrentGame();
    const SSGFDetails before = game.header;
    GameInformation([](SDlgGameDetails& dialog) { testing::Click(dialog.Control(IDOK)); });
    EXPECT_FALSE(frame_->IsModified());
    EXPECT_EQ(game.changeFlags() & kHeaderChanged, 0);
    for (int f = 0; f < SSGFDetails::kCount; ++f) {
        const auto field = static_cast<SSGFDetails::Field>(f);
        EXPECT_EQ(game.header[field], before[field]) << "string " << f;
    }
    CloseWindow();
    EXPECT_FALSE(AskedToSave());
    EXPECT_EQ(testing::FileText(file_), GetParam().games);
}

TEST_P(HeaderBytes, WhiteChangedInTheDialogSavesAsTheSameChangeMadeWithout) {
    std::string saved[2];
    for (const bool throughDialog : {true, false}) {
        SCOPED_TRACE(throughDialog ? "through the dialog" : "without it");
        ASSERT_NO_FATAL_FAILURE(OpenOn(throughDialog ? "dialog.pgn" : "direct.pgn"));
        SGridFrame& game = *frame_->GetCurrentGame();
        if (throughDialog) {
            GameInformation([](SDlgGameDetails& dialog) {
                auto* white = dynamic_cast<wxTextCtrl*>(dialog.Control(1261));
                ASSERT_NE(white, nullptr);
                white->SetValue("Typed, White");
                testing::Click(dialog.Control(IDOK));
            });
        } else {
            game.header.Set(SSGFDetails::White, "Typed, White");
            game.MarkChanged(kHeaderChanged);
            frame_->SetModified(true);
        }
        EXPECT_TRUE(frame_->IsModified());
        // Asked to save: yes; asked whether to see the reading errors: no.
        if (GetParam().readErrors)
            ui_.AnswerBoxes({IDYES, IDNO});
        CloseWindow();
        EXPECT_TRUE(AskedToSave());
        saved[throughDialog ? 0 : 1] = testing::FileText(file_);
    }
    EXPECT_EQ(saved[0], saved[1]);
    // Every tag line but White's stands in the file as it stood (a tag written anew gives a NUL
    // as '?', keeping what follows it), and the second game whole.
    std::istringstream lines(GetParam().games);
    for (std::string line; std::getline(lines, line);) {
        std::replace(line.begin(), line.end(), '\0', '?');
        if (line.rfind("[", 0) == 0 && line.rfind("[White \"W\"]", 0) != 0) {
            EXPECT_NE(saved[0].find(line + "\n"), std::string::npos) << line;
        }
    }
    EXPECT_NE(saved[0].find("[White \"Typed, White\"]\n"), std::string::npos) << saved[0];
    EXPECT_NE(saved[0].find(kSecondGame), std::string::npos) << saved[0];
}

INSTANTIATE_TEST_SUITE_P(Table, HeaderBytes, ::testing::ValuesIn(kFiles), testing::CaseName());

} // namespace
} // namespace varnoth
