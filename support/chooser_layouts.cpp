// support/chooser_layouts.cpp: subfolders, font sizes and the three small dialogs' layouts.
#include "support/chooser_layouts.h"

#include <system_error>

namespace varnoth {

// The loop stops at the first error of the iterator, keeping the names found so far. An entry
// whose type cannot be read is skipped, because is_directory then gives false. It follows links,
// which is why links to folders count.
std::vector<std::string> SubfolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError))
            names.push_back(it->path().filename().string());
    }
    return names;
}

const std::vector<std::string>& FontSizeTexts() {
    // The list is built once, on the first call, and holds 21 + 9 = 30 texts.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> sizes;
        for (int size = 10; size <= 30; ++size)
            sizes.push_back(std::to_string(size));
        for (const int size : {32, 34, 36, 40, 44, 48, 56, 64, 72})
            sizes.push_back(std::to_string(size));
        return sizes;
    }();
    return texts;
}

int LastRowEqual(const std::vector<std::string>& rows, std::string_view text) {
    // Counting down with i-- > 0 runs no steps on an empty list and never wraps below zero.
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i] == text)
            return static_cast<int>(i);
    return -1;
}

TreeSelectionLayout LayOutTreeSelection(int clientWidth, int clientHeight, int buttonWidth,
                                        int buttonHeight, int editHeight, int m) {
    // The margin is halved with integer division. For example, clientWidth 300, clientHeight 200,
    // buttons 80x25, edit height 20 and m = 8 give h = 4, Cancel {216,171,296,196}, Accept
    // {132,171,212,196}, edit {4,147,296,167} and tree {4,4,296,143}.
    const int h = m / 2;
    TreeSelectionLayout layout;
    const int top = clientHeight - h - buttonHeight;
    layout.cancel = {clientWidth - h - buttonWidth, top, clientWidth - h, top + buttonHeight};
    layout.accept = {layout.cancel.left - h - buttonWidth, top, layout.cancel.left - h,
                     top + buttonHeight};
    layout.edit = {h, top - h - editHeight, clientWidth - h, top - h};
    layout.tree = {h, h, clientWidth - h, layout.edit.top - h};
    return layout;
}

FontComboLayout LayOutFontCombo(ControlSize faces, ControlSize sizes, ControlSize sample,
                                ControlSize check, ControlSize button, int m) {
    const auto at = [](int x, int y, ControlSize size) {
        return DialogRect{x, y, x + size.width, y + size.height};
    };
    // The rectangles are placed in this order because each one is measured from one placed before
    // it. The client size is a result here, not an input.
    FontComboLayout layout{};
    layout.faces = at(m, m, faces);
    layout.sizes = at(layout.faces.right + m, m, sizes);
    layout.sample = at(m, layout.faces.bottom + m / 2, sample);
    layout.italic = at(layout.faces.right + m, layout.sample.top, check);
    layout.bold = at(layout.italic.left, layout.italic.bottom + 2, check);
    layout.underline = at(layout.italic.left, layout.bold.bottom + 2, check);
    layout.cancel = at(layout.faces.right + m, layout.sample.bottom + m, button);
    layout.accept = at(layout.cancel.left - m / 2 - button.width, layout.cancel.top, button);
    layout.clientWidth = layout.cancel.right + m;
    layout.clientHeight = layout.cancel.bottom + m / 2;
    return layout;
}

CommentLayout LayOutComment(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int editHeight, bool multiLine, int m) {
    CommentLayout layout{};
    const int top = clientHeight - m - buttonHeight;
    layout.cancel = {clientWidth - m - buttonWidth, top, clientWidth - m, top + buttonHeight};
    layout.ok = {layout.cancel.left - m - buttonWidth, top, layout.cancel.left - m,
                 top + buttonHeight};
    if (multiLine) {
        layout.edit = {m, m, clientWidth - m, top - m};
        return layout;
    }
    // For example, m = 8, clientHeight 100, button height 25 and edit height 20 give top 67 and
    // bottom 61, since 3 * 8 / 4 = 6. The edit's top is then 41, so growClient = 4 - 41 = -37.
    // Multi-line layouts leave growClient at 0.
    const int bottom = top - 3 * m / 4;
    layout.edit = {m, bottom - editHeight, clientWidth - m, bottom};
    layout.growClient = m / 2 - layout.edit.top;
    return layout;
}

ChooserLayout LayOutChooser(int clientWidth, int clientHeight, int buttonWidth, int buttonHeight,
                            int m) {
    ChooserLayout layout;
    layout.accept = {clientWidth - m - buttonWidth, m, clientWidth - m, m + buttonHeight};
    // Cancel copies Accept's left and right edges, so it also takes Accept's width.
    const int cancelTop = layout.accept.bottom + m / 2;
    layout.cancel = {layout.accept.left, cancelTop, layout.accept.right, cancelTop + buttonHeight};
    layout.list = {m, layout.accept.top, layout.accept.left - m, clientHeight - m};
    return layout;
}

} // namespace varnoth
