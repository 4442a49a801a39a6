// tests/support/ui/file_dialog_paths_test.cpp: the toolkit's file chooser, answered from code
// inside its own loop, gives the chosen files by the bytes of their names, also names that are
// not UTF-8, to the program chooser and to a chooser of several files; and its filters list
// such names by the bytes of their names.
#include "support/file_prompt.h"
#include "support/ui/file_dialog_paths.h"
#include "support/ui/wx_file_prompt.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/event_pump.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/filedlg.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;

std::string Program(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
}

/// The file chooser dialog that is up, or null.
GtkWidget* OpenChooser() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

/// Whether the files the chooser has selected are paths, in any order (read as GTK gives them).
bool Selected(GtkFileChooser* chooser, std::vector<std::string> paths) {
    std::vector<std::string> selected;
    GSList* names = gtk_file_chooser_get_filenames(chooser);
    for (GSList* name = names; name != nullptr; name = name->next)
        selected.emplace_back(static_cast<const char*>(name->data));
    g_slist_free_full(names, g_free);
    std::sort(selected.begin(), selected.end());
    std::sort(paths.begin(), paths.end());
    return selected == paths;
}

/// Selects paths in chooser and waits until the chooser has them (it reads a folder in the
/// background). Several paths are chosen as every file of their folder, which must hold nothing
/// else. Whether the chooser got them.
bool Select(GtkFileChooser* chooser, const std::vector<std::string>& paths) {
    if (paths.size() == 1)
        gtk_file_chooser_select_filename(chooser, paths[0].c_str());
    else
        gtk_file_chooser_select_all(chooser);
    return testing::PumpUntil([&] { return Selected(chooser, paths); });
}

/// Runs ask, which shows a file chooser; once the chooser is up, paths are selected in it and
/// it is accepted as the user's Open button does. A chooser still up afterwards is cancelled, so
/// that no test waits on it.
void AnswerChooser(const std::vector<std::string>& paths, const std::function<void()>& ask) {
    wxTheApp->CallAfter([paths] {
        GtkWidget* dialog = nullptr;
        ASSERT_TRUE(testing::PumpUntil([&] { return (dialog = OpenChooser()) != nullptr; }));
        if (Select(GTK_FILE_CHOOSER(dialog), paths))
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        else
            ADD_FAILURE() << "the chooser did not take the paths";
        testing::Pump(5);
        if (OpenChooser() == dialog)
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    });
    ask();
}

TEST(FileDialogPaths, TheProgramChooserGivesTheChosenPathByTheBytesOfItsName) {
    testing::ScratchFolder folder;
    const std::string cases[] = {
        Program(folder / "plain" / "fish"),
        Program(folder / "latin1" / "\xE9ngine"),        // a file name in Latin-1
        Program(folder / "caf\xE9" / "fish"),            // a folder name in Latin-1
        Program(folder / "utf8" / "caf\xC3\xA9 engine"), // UTF-8 as it is
    };
    for (const std::string& chosen : cases) {
        SCOPED_TRACE(chosen);
        WxFilePrompt prompt;
        std::string path;
        int answer = 0;
        AnswerChooser({chosen}, [&] {
            answer = SelectProgram(prompt, false, path, "Select UCI Chess Engine");
        });
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(path, chosen);
    }
}

TEST(FileDialogPaths, AChooserOfSeveralFilesGivesEachByTheBytesOfItsName) {
    testing::ScratchFolder folder; // all of its files are chosen
    const std::vector<std::string> chosen = {Program(folder / "a\xE9.pgn"),
                                             Program(folder / "b.pgn")};
    wxFileDialog dialog(nullptr, "Import file(s) into Collection", folder.path().string(), "", "*",
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    int code = wxID_NONE;
    AnswerChooser(chosen, [&] { code = dialog.ShowModal(); });
    ASSERT_EQ(code, wxID_OK);
    std::vector<std::string> paths = ChosenPaths(dialog);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, chosen);
}

TEST(FileDialogPaths, AFilterListsANameThatIsNotUtf8WhenItsBytesMatchAPattern) {
    constexpr const char* kFilter = "PGN Files (*.pgn)|*.pgn|ECH Files (*.ech)|*.ech|"
                                    "All Files (*.*)|*.*||";
    struct Case {
        const char* name;
        int shownFilter;
    };
    const Case cases[] = {
        {"caf\xE9.pgn", 0},     // Latin-1, under the filter of its extension
        {"CAF\xC9.PGN", 0},     // the same in capitals
        {"caf\xE9.ech", 1},     // under the other filter
        {"\xFF\xFE.pgn", 0},    // bytes that are no text in any encoding
        {"caf\xC3\xA9.pgn", 0}, // UTF-8, as the chooser always listed it
        {"caf\xE9.pgn", 2},     // under every file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " under filter " << c.shownFilter);
        testing::ScratchFolder folder;
        const std::string chosen = Program(folder / c.name);
        FilePromptRequest request;
        request.filter = kFilter;
        request.shownFilter = c.shownFilter;
        request.initialFolder = folder.path().string();
        request.title = "Select Game File";
        WxFilePrompt prompt;
        std::string path;
        int filterIndex = -1;
        bool answered = false;
        AnswerChooser({chosen}, [&] { answered = prompt.Ask(request, path, filterIndex); });
        EXPECT_TRUE(answered);
        EXPECT_EQ(path, chosen);
        EXPECT_EQ(filterIndex, c.shownFilter);
    }
}

TEST(FileDialogPaths, AFilterLeavesOutANameThatIsNotUtf8WhenNoPatternMatchesIt) {
    wxFileDialog dialog(nullptr, "Select Game File", "", "",
                        ToolkitWildcard("PGN Files (*.pgn)|*.pgn|ECH Files (*.ech)|*.ech||"),
                        wxFD_OPEN);
    ListNamesThatAreNotUtf8(dialog);
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog.GetHandle()));
    ASSERT_EQ(g_slist_length(filters), 2u);
    GtkFileFilter* pgn = GTK_FILE_FILTER(filters->data);
    g_slist_free(filters);
    // As the chooser asks: the full path, and the name it shows.
    const auto listed = [pgn](const char* path, const char* shown) {
        GtkFileFilterInfo info{};
        info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME |
                                                        GTK_FILE_FILTER_DISPLAY_NAME);
        info.filename = path;
        info.display_name = shown;
        return gtk_file_filter_filter(pgn, &info) != FALSE;
    };
    EXPECT_TRUE(listed("/g/caf\xE9.pgn", "caf\xEF\xBF\xBD.pgn (invalid encoding)"));
    EXPECT_FALSE(listed("/g/caf\xE9.ech", "caf\xEF\xBF\xBD.ech (invalid encoding)"));
    EXPECT_FALSE(listed("/g/caf\xE9.pgn.txt", "caf\xEF\xBF\xBD.pgn.txt (invalid encoding)"));
    EXPECT_TRUE(listed("/g/caf\xC3\xA9.pgn", "caf\xC3\xA9.pgn"));
    EXPECT_FALSE(listed("/g/caf\xC3\xA9.txt", "caf\xC3\xA9.txt"));
}

} // namespace
} // namespace varnoth
