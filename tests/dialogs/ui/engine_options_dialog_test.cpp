// tests/dialogs/ui/engine_options_dialog_test.cpp: the engine options dialog on a real display:
// engines listed by file name with the one chosen last selected by its path, the line count and
// hash size held to their ranges, "Accept" refused without one engine or with a bad FEN, engines
// added once and removed, a click after an add selecting one row, and the composer's form without
// the position choice.
#include "dialogs/ui/engine_options_dialog.h"
#include "support/file_prompt_recorder.h"
#include "support/ui_services_recorder.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace varnoth {
namespace {

using testing::Click;
using testing::RunModal;
using testing::TextOf;
using testing::Type;

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::string Program(const std::filesystem::path& path) {
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

std::vector<std::string> RowNames(SListUCICtrl& list) {
    std::vector<std::string> names;
    for (long row = 0; row < list.GetItemCount(); ++row)
        names.push_back(list.GetCellText(row, 0));
    return names;
}

struct OptionsFixture {
    UiServicesRecorder ui;
    FilePromptRecorder prompt;
    EnginePlacement placement;
    std::vector<SEngine> engines = ReadEngineList("/e/zeta;/e/Alpha;/e/mid", "/prog");

    EngineOptionsServices Services(int processors = 8) {
        EngineOptionsServices services(engines);
        services.programFolder = "/prog";
        services.prompt = &prompt;
        services.processorCount = processors;
        services.placement = &placement;
        return services;
    }
};

TEST(EngineOptionsDialog, ChoosesTheEngineOfLastTimeByPathAndHoldsTheNumbersToTheirRanges) {
    OptionsFixture f;
    EngineChoice choice;
    choice.row = 0;               // the row would name "Alpha"...
    choice.enginePath = "/e/mid"; // ...but the path chosen last wins
    choice.fen = kStart;
    SDlgUCIOptions dialog(nullptr, 8, &f.ui, 0, choice, f.Services());
    const int code = RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
        EXPECT_EQ(open.GetTitle(), " UCI Chess Engine Options");
        EXPECT_EQ(RowNames(*open.List()), (std::vector<std::string>{"Alpha", "mid", "zeta"}));
        EXPECT_EQ(open.List()->SelectedRows(), std::vector<long>{1});
        EXPECT_EQ(open.List()->GetCellText(1, 1), "/e/");
        // Following the main window: the FEN box is disabled, and so is the line count once
        // multi-line analysis is off.
        EXPECT_FALSE(open.Control(2780)->IsEnabled());
        EXPECT_TRUE(open.Control(2754)->IsEnabled());
        testing::Tick(open.Control(2730), false);
        EXPECT_FALSE(open.Control(2754)->IsEnabled());
        testing::Tick(open.Control(2730), true);
        Type(open.Control(2754), "1000");
        Type(open.Control(2712), "0");
        testing::ExpectNothingClipped(open, "engine options");
        testing::Screenshot(open, "engine_options");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(dialog.Choice().lines, 32);
    EXPECT_EQ(dialog.Choice().hash, 1);
    EXPECT_EQ(dialog.Choice().row, 1);
    EXPECT_EQ(dialog.GetEnginePath(), "/e/mid");
    EXPECT_EQ(dialog.Choice().positionChoice, 1);
    EXPECT_TRUE(f.placement.valid);
    EXPECT_TRUE(f.ui.boxes.empty());
}

TEST(EngineOptionsDialog, AcceptNeedsOneEngineAndAValidFen) {
    OptionsFixture f;
    EngineChoice choice;
    choice.fen = kStart;
    SDlgUCIOptions dialog(nullptr, 8, &f.ui, 0, choice, f.Services());
    const int code = RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
        open.List()->SelectOnly(-1);
        Click(open.Control(IDOK));
        ASSERT_TRUE(open.IsModal());
        ASSERT_EQ(f.ui.boxes.size(), 1u);
        EXPECT_EQ(f.ui.boxes[0].text, "A UCI chess engine needs to be selected from the list");
        EXPECT_EQ(f.ui.boxes[0].caption, "SDlgUCIOptions::OnOK()");

        open.List()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        open.List()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        Click(open.Control(IDOK));
        ASSERT_TRUE(open.IsModal());
        EXPECT_EQ(f.ui.boxes.back().text, "Multiple UCI chess engines cannot be selected");

        open.List()->SelectOnly(2);
        testing::Choose(open.Control(2742));
        EXPECT_TRUE(open.Control(2780)->IsEnabled());
        Type(open.Control(2780), "8/8/8/8/8/8/8/8 w - - 0 1");
        Click(open.Control(IDOK));
        ASSERT_TRUE(open.IsModal());
        EXPECT_TRUE(f.ui.boxes.back().text.starts_with(
            "'8/8/8/8/8/8/8/8 w - - 0 1'\r\n\r\nInvalid FEN string.\r\n"))
            << f.ui.boxes.back().text;

        Type(open.Control(2780), "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(f.ui.boxes.size(), 3u);
    EXPECT_EQ(dialog.Choice().positionChoice, 0);
    EXPECT_EQ(dialog.Choice().fen, "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1");
    EXPECT_EQ(dialog.GetEnginePath(), "/e/zeta");
}

TEST(EngineOptionsDialog, AddsAnEngineOnceKeepsTheSelectionAndRemovesByKey) {
    OptionsFixture f;
    testing::ScratchFolder folder;
    const std::string added = Program(folder / "aardvark");
    f.prompt.Answer(added);
    f.prompt.Answer(added);
    EngineChoice choice;
    choice.enginePath = "/e/mid";
    SDlgUCIOptions dialog(nullptr, 8, &f.ui, 0, choice, f.Services());
    const int code = RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
        Click(open.Control(2770));
        EXPECT_EQ(f.ui.boxes.back().text, "'" + added + "'\r\n\r\nProgram added to the list");
        EXPECT_EQ(f.ui.boxes.back().caption, "SDlgUCIOptions::CmAddEngine()");
        EXPECT_EQ(f.prompt.requests.back().title, "Select UCI Chess Engine");
        EXPECT_EQ(RowNames(*open.List()),
                  (std::vector<std::string>{"aardvark", "Alpha", "mid", "zeta"}));
        // "mid" stays selected though a new engine sorts before it.
        EXPECT_EQ(open.List()->SelectedRows(), std::vector<long>{2});

        Click(open.Control(2770));
        EXPECT_EQ(f.ui.boxes.back().text, "'" + added + "'\r\n\r\nis already in the list");
        EXPECT_EQ(open.List()->GetItemCount(), 4);

        Click(open.Control(2770)); // the chooser is cancelled: nothing happens
        EXPECT_EQ(f.ui.boxes.size(), 2u);

        open.List()->SelectOnly(3);
        wxKeyEvent del(wxEVT_KEY_DOWN);
        del.m_keyCode = WXK_DELETE;
        testing::Send(open.List(), del);
        EXPECT_EQ(RowNames(*open.List()), (std::vector<std::string>{"aardvark", "Alpha", "mid"}));
        Click(open.Control(IDCANCEL));
    });
    EXPECT_EQ(code, IDCANCEL);
    EXPECT_EQ(WriteEngineList(f.engines), "/e/Alpha;/e/mid;" + added);
}

/// A click on a row of the engine list, as the list's rows' window receives it.
void ClickRow(SListUCICtrl& list, long row) {
    wxRect bounds;
    ASSERT_TRUE(list.GetItemRect(row, bounds));
    wxYield(); // the toolkit's list takes no click before it has laid out its rows anew
    wxWindow* rows = list.RowsWindow();
    const wxPoint at = rows->ScreenToClient(
        list.ClientToScreen(wxPoint(bounds.x + 5, bounds.y + bounds.height / 2)));
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetEventObject(rows);
        rows->ProcessWindowEvent(event);
    }
    wxYield();
}

TEST(EngineOptionsDialog, AfterAnEngineSortedAboveTheSelectionAClickSelectsOneRow) {
    OptionsFixture f;
    testing::ScratchFolder folder;
    const std::string added = Program(folder / "aardvark");
    f.prompt.Answer(added);
    SDlgUCIOptions dialog(nullptr, 8, &f.ui, 0, EngineChoice{}, f.Services());
    const int code = RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
        SListUCICtrl& list = *open.List();
        wxYield();
        ClickRow(list, 2); // zeta
        ASSERT_EQ(list.SelectedRows(), std::vector<long>{2});
        Click(open.Control(2770));
        ASSERT_EQ(RowNames(list), (std::vector<std::string>{"aardvark", "Alpha", "mid", "zeta"}));
        // zeta keeps the selection and the focus on its new row.
        EXPECT_EQ(list.SelectedRows(), std::vector<long>{3});
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 3);
        testing::Screenshot(open, "engine_options_added");
        ClickRow(list, 0);
        EXPECT_EQ(list.SelectedRows(), std::vector<long>{0});
        testing::Screenshot(open, "engine_options_added_clicked");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(dialog.GetEnginePath(), added);
    ASSERT_EQ(f.ui.boxes.size(), 1u); // only "Program added to the list"
}

TEST(EngineOptionsDialog, RemovingAnEngineListedBeforeTheLastRowReadsNoEngineThatIsGone) {
    // The rows list Alpha, mid, zeta; mid is the last engine of the setting. While its row is
    // taken out, the list asks for the texts of the row chosen: they must come from the engines
    // that are left, never from past their end.
    for (const long row : {1L, 0L, 2L}) {
        OptionsFixture f;
        SDlgUCIOptions dialog(nullptr, 8, &f.ui, 0, EngineChoice{}, f.Services());
        RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
            open.List()->SelectOnly(row);
            wxKeyEvent del(wxEVT_KEY_DOWN);
            del.m_keyCode = WXK_DELETE;
            testing::Send(open.List(), del);
            EXPECT_EQ(open.List()->GetItemCount(), 2);
            EXPECT_EQ(open.List()->GetSelectedItemCount(), 0);
            for (long left = 0; left < 2; ++left)
                EXPECT_NE(open.List()->GetCellText(left, 0), "") << row;
            Click(open.Control(IDCANCEL));
        });
        EXPECT_EQ(f.engines.size(), 2u);
    }
}

TEST(EngineOptionsDialog, ASavedPlaceOfAnotherSizeGivesOnlyThePlace) {
    // The dialog is as large as its controls at the font of the day. A placement saved with
    // another font, larger or smaller, gives its place only: the size and Accept and Cancel at
    // the bottom right stay as without a placement.
    struct Shown {
        wxSize client;
        wxRect accept, cancel;
        wxPoint position;
    };
    const auto open = [](std::optional<Rect32> saved) {
        OptionsFixture f;
        f.placement.valid = saved.has_value();
        f.placement.rect = saved.value_or(Rect32{});
        f.placement.columnWidths = {60, 120, 0};
        EngineChoice choice;
        choice.fen = kStart;
        SDlgUCIOptions dialog(nullptr, 12, &f.ui, 0, choice, f.Services());
        Shown shown;
        RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
            shown = {open.GetClientSize(), open.Control(IDOK)->GetRect(),
                     open.Control(IDCANCEL)->GetRect(), open.GetPosition()};
            EXPECT_GE(shown.accept.y, open.Control(2740)->GetRect().GetBottom());
            testing::ExpectNothingClipped(open, "engine options");
            if (saved) {
                EXPECT_EQ(open.List()->GetColumnWidth(0), 60);
            }
            Click(open.Control(IDCANCEL));
        });
        return shown;
    };
    const Shown natural = open(std::nullopt);
    for (const Rect32 saved : {Rect32{40, 30, 340, 230}, Rect32{40, 30, 1240, 990}}) {
        const Shown shown = open(saved);
        EXPECT_EQ(shown.client, natural.client) << saved.bottom;
        EXPECT_EQ(shown.accept, natural.accept) << saved.bottom;
        EXPECT_EQ(shown.cancel, natural.cancel) << saved.bottom;
        EXPECT_EQ(shown.position, wxPoint(40, 30)) << saved.bottom;
    }
}

TEST(EngineOptionsDialog, TheComposersFormHasNoPositionChoiceAndOneCpuNeedsTwo) {
    OptionsFixture f;
    SDlgUCIOptions dialog(nullptr, 8, &f.ui, 2, EngineChoice{}, f.Services(1));
    const int code = RunModal<SDlgUCIOptions>(dialog, [&](SDlgUCIOptions& open) {
        EXPECT_EQ(open.Control(2742), nullptr);
        EXPECT_EQ(open.Control(2780), nullptr);
        EXPECT_FALSE(open.Control(2732)->IsShown());
        testing::ExpectNothingClipped(open, "engine options, composer");
        testing::Screenshot(open, "engine_options_composer");
        Click(open.Control(IDOK));
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(dialog.GetEnginePath(), "/e/Alpha");
}

} // namespace
} // namespace varnoth
