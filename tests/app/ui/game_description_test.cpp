// tests/app/ui/game_description_test.cpp: a description typed in the game information dialog of a
// game of a PGN file is saved with the game, and the dialog shows it when the file is opened
// again.
#include "app/core/classify_commands.h"
#include "app/ui/frame_win.h"
#include "dialogs/ui/game_details_dialog.h"
#include "game/game_record.h"
#include "tests/app/ui/frame_file_fixture.h"
#include "tests/dialogs/ui/dialog_test_support.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

using testing::Pump;
using testing::PumpUntil;

constexpr int kDescriptionEdit = 1267;

class GameDescription : public testing::FrameOnFile {
  protected:
    GameDescription() : FrameOnFile(100, testing::kLongRound) {}
    void SetUp() override { StartSession(Folders()); }

    /// Opens the window on file and waits for its game.
    void OpenOn(const std::filesystem::path& file) {
        Open(Services(), file, {900, 650});
        ASSERT_TRUE(PumpUntil([&] { return frame_->Collection().size() == 1; }, 400));
        Pump();
        ui_.boxes.clear();
    }
    /// F9; act runs in the dialog with its description edit, and ends it.
    void GameInformation(std::function<void(SDlgGameDetails&, wxTextCtrl&)> act) {
        wxTheApp->CallAfter([act] {
            auto* dialog = testing::OpenDialog<SDlgGameDetails>();
            ASSERT_NE(dialog, nullptr);
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog->Control(kDescriptionEdit));
            if (edit != nullptr)
                act(*dialog, *edit);
            else
                ADD_FAILURE() << "no description edit";
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        EXPECT_TRUE(frame_->Dispatch(kCmdGameDetails));
    }
    /// Closes the window as the user does, answering its question to save with Yes.
    void CloseWindow() {
        frame_->Close(false);
        Pump(100, testing::kLongRound);
        frame_ = nullptr;
    }
};

TEST_F(GameDescription, TypedInTheDialogIsSavedAndShownWhenTheFileIsOpenedAgain) {
    const std::string games = "[Event \"E\"]\n[White \"W\"]\n[Black \"B\"]\n[Result \"*\"]\n\n"
                              "1.e4 e5 *\n";
    const std::filesystem::path file = WriteGames(games);
    ASSERT_NO_FATAL_FAILURE(OpenOn(file));
    GameInformation([](SDlgGameDetails& dialog, wxTextCtrl& description) {
        EXPECT_EQ(description.GetValue(), "");
        description.SetValue("hello [world]");
        testing::Click(dialog.Control(IDOK));
    });
    EXPECT_TRUE(frame_->IsModified());
    CloseWindow();
    const std::string saved = testing::FileText(file);
    EXPECT_NE(saved.find("[Description \"hello [world]\"]"), std::string::npos) << saved;
    EXPECT_NE(saved.find("1.e4 e5 *"), std::string::npos) << saved;

    ASSERT_NO_FATAL_FAILURE(OpenOn(file));
    EXPECT_EQ(frame_->GetCurrentGame()->header[SSGFDetails::GameComment], "hello [world]");
    EXPECT_TRUE(model_.readErrors.IsEmpty());
    GameInformation([](SDlgGameDetails&, wxTextCtrl& description) {
        EXPECT_EQ(description.GetValue(), "hello [world]");
    });
}

} // namespace
} // namespace varnoth
