// app/ui/tool_icons.cpp: button pictures made from each command's menu and tip, so that the
// bars need no picture files.
#include "app/ui/tool_icons.h"

#include "app/core/main_menu.h"

#include <cctype>
#include <string>
#include <wx/dcmemory.h>

namespace varnoth {

namespace {

/// The index of the menu holding id, or -1.
int MenuOf(int id) {
    const std::vector<Menu>& menus = MainMenu();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        for (const MenuEntry& entry : menus[m].entries) {
            if (entry.id == id) {
                return static_cast<int>(m);
            }
            for (const MenuEntry& inner : entry.submenu) {
                if (inner.id == id) {
                    return static_cast<int>(m);
                }
            }
        }
    }
    return -1;
}

/// Up to two capital initials of the words of text.
std::string Initials(const std::string& text) {
    std::string initials;
    bool wordStart = true;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (wordStart && std::isupper(u) && initials.size() < 2) {
            initials += c;
        }
        wordStart = c == ' ';
    }
    return initials.empty() && !text.empty()
               ? std::string(1,
                             static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))))
               : initials;
}

} // namespace

wxBitmap ToolIcon(int id, int size) {
    static const wxColour tiles[] = {wxColour(0x3A, 0x6E, 0xA5), wxColour(0x2E, 0x8B, 0x57),
                                     wxColour(0xB0, 0x5A, 0x1E), wxColour(0x6A, 0x4C, 0x9C),
                                     wxColour(0xA8, 0x32, 0x3E), wxColour(0x4F, 0x6D, 0x7A),
                                     wxColour(0x80, 0x80, 0x30)};
    const int menu = MenuOf(id);
    const wxColour tile = menu >= 0 ? tiles[menu % 7] : wxColour(0x60, 0x60, 0x60);

    wxBitmap bitmap(size, size, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0xEF, 0xEF, 0xEF)));
    dc.Clear();
    dc.SetPen(wxPen(tile.ChangeLightness(70)));
    dc.SetBrush(wxBrush(tile));
    dc.DrawRoundedRectangle(1, 1, size - 2, size - 2, 3);
    const wxString text = wxString::FromUTF8(Initials(ButtonTip(id)));
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, size * 9 / 20)).Bold()));
    dc.SetTextForeground(*wxWHITE);
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, (size - extent.x) / 2, (size - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

} // namespace varnoth
