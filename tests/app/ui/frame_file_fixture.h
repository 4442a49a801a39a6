// tests/app/ui/frame_file_fixture.h: a main window on the display opened, as the program opens
// it, on a games file, with its session started in a scratch folder; closed after each test.
#pragma once

#include "app/core/app_session.h"
#include "app/ui/frame_win.h"
#include "game/model_context.h"
#include "support/ui_services_recorder.h"
#include "tests/app/core/scratch_session.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/event_pump.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

namespace varnoth::testing {

/// The bytes of file, as a test reads back what the window wrote; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A test's SetUp starts the session (Folders, StartSession), writes its games (WriteGames) and
/// opens the window on them (Open); TearDown closes the window with its changes dropped.
class FrameOnFile : public ::testing::Test {
  protected:
    /// After closing the window TearDown runs closingRounds rounds of events, each closingRound.
    explicit FrameOnFile(int closingRounds = 20, PumpRound closingRound = kShortRound)
        : closingRounds_(closingRounds), closingRound_(closingRound) {}

    void TearDown() override {
        if (frame_ != nullptr) {
            frame_->SetModified(false);
            frame_->Close(true);
            Pump(closingRounds_, closingRound_);
        }
    }

    /// The folders of a portable installation in the scratch folder.
    ProgramFolders Folders() const { return ScratchProgramFolders(scratch_.path()); }
    /// Starts the session on folders and gives the window's model the session's settings, as
    /// the program does: its temporary folder (error lists, RTF documents) is folders' Temp.
    void StartSession(const ProgramFolders& folders) {
        varnoth::testing::StartSession(session_, folders);
        model_.settings = session_.Settings().model;
    }

    /// Writes text as the file name in the scratch folder; its path.
    std::filesystem::path WriteGames(const std::string& text, const char* name = "games.pgn") {
        const std::filesystem::path file = scratch_.path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    /// The window's services on the fixture's session, with no About box.
    FrameServices Services() {
        return FrameServices{session_, ui_, model_, [] {}};
    }

    /// Opens the main window on file as the program does at start-up, and shows it at size.
    void Open(FrameServices services, const std::filesystem::path& file, wxSize size) {
        frame_ = new FrameWin(std::move(services), {file.string()});
        frame_->Show();
        frame_->SetClientSize(size);
    }

    ScratchFolder scratch_;
    UiServicesRecorder ui_;
    AppSession session_{ui_};
    ModelContext model_{ui_};
    FrameWin* frame_ = nullptr;

  private:
    int closingRounds_;
    PumpRound closingRound_;
};

} // namespace varnoth::testing
