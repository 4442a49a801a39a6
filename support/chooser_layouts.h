// support/chooser_layouts.h: what the folder chooser, the font chooser, the comment editor and
// the list choosers work out without a window: the subfolders of a folder, the font sizes offered
// and the rows to select, and where each dialog's controls go.
#pragma once

#include "support/dialog_units.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnoth {

/// The names of the folders in folder (links to folders count), in the order the system lists
/// them; none when it cannot be read.
std::vector<std::string> SubfolderNames(const std::filesystem::path& folder);

/// The font sizes offered: "10" to "30", then "32", "34", "36", "40", "44", "48", "56", "64",
/// "72".
const std::vector<std::string>& FontSizeTexts();

/// The last row equal to text; -1 when there is none.
int LastRowEqual(const std::vector<std::string>& rows, std::string_view text);

/// The folder chooser: Cancel keeps its size, m/2 from the right and bottom edges; Accept, of
/// the same size, m/2 left of it; the edit keeps its height and spans m/2 inside the left and
/// right edges, ending m/2 above the buttons; the tree fills from m/2 below the top to m/2
/// above the edit.
struct TreeSelectionLayout {
    DialogRect accept, cancel, edit, tree;
};
TreeSelectionLayout LayOutTreeSelection(int clientWidth, int clientHeight, int buttonWidth,
                                        int buttonHeight, int editHeight, int m);

/// The font chooser, from the sizes its controls keep: faces at (m, m); sizes m right of them,
/// top-aligned; the sample m/2 below the faces, left-aligned; "Italic" m right of the faces
/// level with the sample's top, "Bold" and "Underline" each 2 pixels below the one before;
/// Cancel m right of the faces and m below the sample, Accept m/2 left of it; the client area
/// then ends m right of Cancel and m/2 below it.
struct FontComboLayout {
    DialogRect faces, sizes, sample, italic, bold, underline, accept, cancel;
    int clientWidth, clientHeight;
};
struct ControlSize {
    int width, height;
};
FontComboLayout LayOutFontCombo(ControlSize faces, ControlSize sizes, ControlSize sample,
                                ControlSize check, ControlSize button, int m);

/// The comment editor: Cancel m from the right and bottom edges, OK m left of it; the edit
/// spans m inside the left and right edges. Multi-line it fills from m below the top to m
/// above the buttons; one-line it keeps its height with its bottom 3m/4 above the buttons, and
/// growClient is how much taller the client area must get for the edit's top to come m/2
/// below the top (negative: shorter).
struct CommentLayout {
    DialogRect ok, cancel, edit;
    int growClient;
};
CommentLayout LayOutComment(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int editHeight, bool multiLine, int m);

/// A list chooser (a list with Accept and Cancel): Accept keeps its size, m from the right edge
/// and m below the top; Cancel takes its left, right and height, m/2 below it; the list runs
/// from m right of the left edge to m left of Accept, and from Accept's top to m above the
/// bottom.
struct ChooserLayout {
    DialogRect accept;
    DialogRect cancel;
    DialogRect list;
};
ChooserLayout LayOutChooser(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int m);

} // namespace varnoth
