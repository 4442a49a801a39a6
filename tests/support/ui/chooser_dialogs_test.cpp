// tests/support/ui/chooser_dialogs_test.cpp: the folder chooser, font chooser and comment editor
// as the prompts' real implementation shows them: each opens, takes a value and returns it, and
// Cancel returns nothing. Every dialog is ended from code inside its own loop.
#include "support/font_details.h"
#include "support/ui/comment_dialog.h"
#include "support/ui/dialog_font_units.h"
#include "support/ui/folder_chooser.h"
#include "support/ui/font_chooser.h"
#include "support/ui/wx_ui_services.h"
#include "tests/dialogs/ui/dialog_test_support.h"
#include "tests/support/scratch_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace varnoth {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

/// The modal dialog of class T that is up.
template <typename T> T* OpenDialog() {
    // wxTopLevelWindows lists the application's top-level windows. The first of type T that is
    // modal is taken, so a non-modal window of the same class is passed over.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<T*>(window); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

/// act(dialog) runs while the dialog that ask() opens is up; one still open afterwards is
/// ended so that no test waits on it.
template <typename T>
bool WhileUp(const std::function<bool()>& ask, const std::function<void(T&)>& act) {
    // CallAfter queues the lambda until the event loop turns, which first happens inside the modal
    // loop that ask() starts. Run at once, it would find no dialog yet. act is captured by copy.
    wxTheApp->CallAfter([act] {
        T* dialog = OpenDialog<T>();
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_ABORT);
    });
    // ask() shows the modal dialog and returns only after the queued action has ended it. Its
    // result is what WhileUp returns.
    return ask();
}

// The button event is sent straight to the button's own handler with its id and object set, so the
// dialog's OK or Cancel handling runs without real mouse input.
void Click(wxWindow* button) {
    ASSERT_NE(button, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// Placements kept in memory by key.
struct Kept {
    // Each placement a dialog saves lands here under its key, so a test can count which keys were
    // written.
    std::map<std::string, BoxRectangle> rects;
    BoxPlacements Placements() {
        // The first function gives nullopt for a key never saved. The second stores or overwrites
        // the rectangle. Both capture this, so the Kept object must outlive the services that use
        // them.
        return {[this](const std::string& key) -> std::optional<BoxRectangle> {
                    const auto it = rects.find(key);
                    return it == rects.end() ? std::nullopt : std::optional(it->second);
                },
                [this](const std::string& key, const BoxRectangle& rect) { rects[key] = rect; }};
    }
};

TEST(FolderChooser, OpensFoldersOnceAndReturnsTheChosenPath) {
    // The scratch folder holds exactly two subfolders, "games" and "empty", which is what the
    // child counts below rely on.
    testing::ScratchFolder folder;
    fs::create_directories(folder / "games" / "2024");
    fs::create_directories(folder / "empty");
    Kept kept;
    WxUiServices ui;
    ui.SetPlacements(kept.Placements());
    std::string path = "/";
    const bool chosen = WhileUp<SDlgTreeSelection>(
        [&] { return ui.ChooseFolder(path); },
        [&](SDlgTreeSelection& dialog) {
            EXPECT_EQ(dialog.GetTitle(), " Directory Selection");
            wxTreeCtrl* tree = dialog.Tree();
            ASSERT_NE(tree, nullptr);
            // Walk down to the scratch folder, opening each folder on the way.
            wxTreeItemIdValue cookie;
            // The first item under the tree's root is the filesystem root "/". Each part of the
            // scratch folder's path relative to "/" is then looked up among the children of the
            // item reached so far.
            wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie);
            ASSERT_EQ(tree->GetItemText(item), "/");
            for (const fs::path& part : fs::relative(folder.path(), "/")) {
                // The item is expanded before its children are searched by name, so the walk opens
                // every folder on the way down.
                tree->Expand(item);
                wxTreeItemId found;
                for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                     child = tree->GetNextChild(item, cookie))
                    if (tree->GetItemText(child) == part.string())
                        found = child;
                ASSERT_TRUE(found.IsOk()) << part;
                item = found;
            }
            tree->Expand(item);
            // Only direct children are counted (false), so "2024" inside "games" does not add to
            // the two.
            EXPECT_EQ(tree->GetChildrenCount(item, false), 2u);
            // Closing and opening again adds nothing twice.
            tree->Collapse(item);
            tree->Expand(item);
            EXPECT_EQ(tree->GetChildrenCount(item, false), 2u);
            // A folder without subfolders loses its expand button once opened.
            wxTreeItemId empty, games;
            for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
                 child = tree->GetNextChild(item, cookie))
                (tree->GetItemText(child) == "empty" ? empty : games) = child;
            ASSERT_TRUE(empty.IsOk() && games.IsOk());
            // Before it is opened, the empty folder still shows an expand button. Only expanding
            // it shows that it has no subfolders.
            EXPECT_TRUE(tree->ItemHasChildren(empty));
            tree->Expand(empty);
            EXPECT_FALSE(tree->ItemHasChildren(empty));

            // Selecting an item puts its full path into the edit. That path is what ChooseFolder
            // hands back on OK, as the check after the dialog shows.
            tree->SelectItem(games);
            auto* edit = dynamic_cast<wxTextCtrl*>(dialog.Control(kFolderEditId));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->GetValue().utf8_string(), (folder / "games").string());

            // Layout: the buttons at the bottom right, the edit above them, the tree on top.
            const int h = DialogLayoutMargin() / 2;
            const wxSize client = dialog.GetClientSize();
            const wxRect cancel = dialog.Control(IDCANCEL)->GetRect();
            // GetRight is the last pixel inside the button, so client width minus it minus one is
            // the gap. For example, a width of 400 and a right edge of 389 give 10.
            EXPECT_EQ(client.x - cancel.GetRight() - 1, h);
            EXPECT_EQ(client.y - cancel.GetBottom() - 1, h);
            EXPECT_EQ(edit->GetRect().GetBottom() + 1 + h, cancel.GetTop());
            EXPECT_EQ(tree->GetRect().GetBottom() + 1 + h, edit->GetRect().GetTop());
            EXPECT_TRUE(dialog.Control(IDOK)->IsEnabled() && dialog.Control(IDCANCEL)->IsEnabled());
            testing::Screenshot(dialog, "folder_chooser");
            Click(dialog.Control(IDOK));
        });
    EXPECT_TRUE(chosen);
    // On OK the chosen path is written back into the string that ChooseFolder was given.
    EXPECT_EQ(path, (folder / "games").string());
    // Closing the dialog saved its placement once, under "SDlgTree_Dims", through the functions
    // passed to SetPlacements.
    EXPECT_EQ(kept.rects.count("SDlgTree_Dims"), 1u);

    std::string unchanged = "/tmp";
    // Cancel makes ChooseFolder return false and leaves its string as it was.
    EXPECT_FALSE(WhileUp<SDlgTreeSelection>(
        [&] { return ui.ChooseFolder(unchanged); },
        [](SDlgTreeSelection& dialog) { Click(dialog.Control(IDCANCEL)); }));
    EXPECT_EQ(unchanged, "/tmp");
}

TEST(FontChooser, SampleFollowsTheChoiceAndAcceptReturnsIt) {
    WxUiServices ui;
    SFontDetails font;
    font.face = "DejaVu Sans";
    font.size = 12;
    font.italic = 1;
    const bool chosen = WhileUp<SDynFontCombo>(
        [&] { return ui.ChooseFont(font, false); },
        [&](SDynFontCombo& dialog) {
            wxComboBox* faces = dialog.Faces();
            wxComboBox* sizes = dialog.Sizes();
            ASSERT_TRUE(faces && sizes && dialog.Sample());
            EXPECT_EQ(faces->GetStringSelection(), "DejaVu Sans");
            EXPECT_EQ(sizes->GetStringSelection(), "12");
            // The size list holds 30 entries. The starting size 12 must be among them to show as
            // selected.
            EXPECT_EQ(sizes->GetCount(), 30u);
            // Both lists drop down from one line.
            const wxSize line = sizes->GetSizeFromTextSize(sizes->GetTextExtent("72").x);
            EXPECT_EQ(faces->GetSize().y, line.y);
            EXPECT_EQ(sizes->GetSize().y, line.y);
            EXPECT_TRUE(static_cast<wxCheckBox*>(dialog.Control(kFontItalicId))->GetValue());
            EXPECT_EQ(dialog.Sample()->GetLabel(), "DejaVu Sans");
            EXPECT_EQ(dialog.SampleFont().GetStyle(), wxFONTSTYLE_ITALIC);

            // The search is case-sensitive (true), and the test needs the DejaVu Serif face to be
            // present.
            const int serif = faces->FindString("DejaVu Serif", true);
            ASSERT_NE(serif, wxNOT_FOUND);
            faces->SetSelection(serif);
            // SetSelection sends no event, so the test sends wxEVT_COMBOBOX itself to make the
            // dialog update its sample.
            wxCommandEvent faceChosen(wxEVT_COMBOBOX, kFontFacesId);
            faceChosen.SetEventObject(faces);
            faces->GetEventHandler()->ProcessEvent(faceChosen);
            EXPECT_EQ(dialog.Sample()->GetLabel(), "DejaVu Serif");

            // The size is changed without an event. The accepted size of 40 below shows it is read
            // from the list when OK is clicked.
            sizes->SetSelection(sizes->FindString("40", true));
            auto* bold = static_cast<wxCheckBox*>(dialog.Control(kFontBoldId));
            bold->SetValue(true);
            wxCommandEvent boxed(wxEVT_CHECKBOX, kFontBoldId);
            // SetInt(1) carries the checked state, as a real checkbox click would.
            boxed.SetInt(1);
            boxed.SetEventObject(bold);
            bold->GetEventHandler()->ProcessEvent(boxed);
            EXPECT_EQ(dialog.SampleFont().GetWeight(), wxFONTWEIGHT_BOLD);

            // The window ends a margin right of Cancel and half a margin below it.
            const int m = DialogLayoutMargin();
            const wxRect cancel = dialog.Control(IDCANCEL)->GetRect();
            // GetRight and GetBottom are inclusive, hence the +1 before the margin is added.
            EXPECT_EQ(dialog.GetClientSize().x, cancel.GetRight() + 1 + m);
            EXPECT_EQ(dialog.GetClientSize().y, cancel.GetBottom() + 1 + m / 2);
            testing::Screenshot(dialog, "font_chooser");
            Click(dialog.Control(IDOK));
        });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(font.face, "DejaVu Serif");
    EXPECT_EQ(font.size, 40);
    EXPECT_EQ(font.bold, 1);
    // Italic was set on entry and left alone, so it comes back unchanged alongside the new face,
    // size and bold.
    EXPECT_EQ(font.italic, 1);

    // Styles hidden, a size not in the list: no size selected, the sample keeps the style.
    SFontDetails odd;
    odd.face = "DejaVu Sans";
    odd.size = 31;
    odd.underline = 1;
    EXPECT_FALSE(WhileUp<SDynFontCombo>(
        [&] { return ui.ChooseFont(odd, true); },
        [&](SDynFontCombo& dialog) {
            // Size 31 is not in the list, so nothing is selected.
            EXPECT_EQ(dialog.Sizes()->GetSelection(), wxNOT_FOUND);
            for (const int id : {kFontItalicId, kFontBoldId, kFontUnderlineId})
                EXPECT_FALSE(dialog.Control(id)->IsShown()) << id;
            // The underline flag still reaches the sample even though its checkbox is hidden.
            EXPECT_TRUE(dialog.SampleFont().GetUnderlined());
            testing::Screenshot(dialog, "font_chooser_no_styles");
            Click(dialog.Control(IDCANCEL));
        }));
    // After Cancel the odd size is left as it was.
    EXPECT_EQ(odd.size, 31);
}

TEST(CommentEditor, BothFormsTakeTextWithTabs) {
    Kept kept;
    WxUiServices ui;
    ui.SetPlacements(kept.Placements());
    for (const bool multiLine : {true, false}) {
        SCOPED_TRACE(multiLine);
        std::string text = "before";
        const bool edited = WhileUp<SDynComment>(
            [&] { return ui.EditComment(text, multiLine, "SDynComment_Test"); },
            [&](SDynComment& dialog) {
                wxTextCtrl* edit = dialog.Edit();
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->GetId(), kCommentEditId);
                EXPECT_EQ(edit->GetValue(), "before");
                EXPECT_EQ(edit->IsMultiLine(), multiLine);
                if (multiLine) {
                    // A tab stop every 16 template units (within the toolkit's rounding through
                    // millimetres).
                    edit->ChangeValue("a\tb\tc");
                    // Yield lets the control lay out the new text before character positions are
                    // read. It is done ten times to let pending events run.
                    for (int i = 0; i < 10; ++i)
                        wxTheApp->Yield(true);
                    // Sixteen template units are turned into pixels with the dialog's own base
                    // units.
                    const int stop =
                        MapDialogRect(DialogRect{0, 0, 16, 0}, dialog.BaseUnits()).Width();
                    // In "a\tb\tc", position 2 is b and position 4 is c, so their distance spans b
                    // plus one tab: one tab stop. The tolerance is 5% plus one pixel, for example
                    // 4 pixels for a 64-pixel stop.
                    EXPECT_NEAR(edit->PositionToCoords(4).x - edit->PositionToCoords(2).x, stop,
                                stop / 20 + 1);
                    edit->ChangeValue("before");
                }
                // Tab types a tab at the caret and keeps the focus.
                edit->SetInsertionPointEnd();
                wxKeyEvent tab(wxEVT_KEY_DOWN);
                tab.m_keyCode = WXK_TAB;
                tab.SetEventObject(edit);
                edit->GetEventHandler()->ProcessEvent(tab);
                edit->AppendText("after");
                EXPECT_EQ(edit->GetValue(), "before\tafter");
                if (!multiLine) {
                    const int m = DialogLayoutMargin();
                    // In the one-line form the edit sits half a margin below the top of the
                    // window.
                    EXPECT_EQ(edit->GetPosition().y, m / 2);
                }
                EXPECT_TRUE(dialog.Control(IDOK)->IsEnabled() &&
                            dialog.Control(IDCANCEL)->IsEnabled());
                testing::Screenshot(dialog, multiLine ? "comment_multi_line" : "comment_one_line");
                Click(dialog.Control(IDOK));
            });
        EXPECT_TRUE(edited);
        EXPECT_EQ(text, "before\tafter");
    }
    // Only the multi-line form keeps its placement.
    EXPECT_EQ(kept.rects.size(), 1u);
    // The multi-line form saved under the key it was given.
    EXPECT_EQ(kept.rects.count("SDynComment_Test"), 1u);

    std::string text = "kept";
    EXPECT_FALSE(WhileUp<SDynComment>([&] { return ui.EditComment(text, true, "k"); },
                                      [](SDynComment& dialog) {
                                          // The edit's text is changed, but Cancel must keep the
                                          // caller's string as it was.
                                          dialog.Edit()->ChangeValue("changed");
                                          Click(dialog.Control(IDCANCEL));
                                      }));
    EXPECT_EQ(text, "kept");

    // A text accepted as the edit showed it stays as it was: the edit cannot hold its NUL (it
    // shows nothing then) nor show its Latin-1 byte as it stands.
    for (const bool multiLine : {true, false}) {
        // The s suffix makes a std::string that keeps the NUL and the bytes after it. A plain
        // literal would end at the NUL.
        for (const std::string& stored : {"caf\xE9"s, "caf\xE9\0 here"s}) {
            text = stored;
            EXPECT_TRUE(
                WhileUp<SDynComment>([&] { return ui.EditComment(text, multiLine, "k"); },
                                     [](SDynComment& dialog) { Click(dialog.Control(IDOK)); }));
            // Accepting unedited text gives back the stored bytes, not the edit's reading of them.
            EXPECT_EQ(text, stored) << multiLine;
        }
    }
}

} // namespace
} // namespace varnoth
