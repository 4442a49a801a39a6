// tests/support/ui/box_text_test.cpp: the program's texts as the screen shows them, and the text
// of a message box that names a long path, which keeps every line within about half the screen,
// in the face the box shows it in, and loses nothing.
#include "support/ui/wx_ui_services.h"

#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

namespace varnoth {
namespace {

TEST(BoxText, ATextThatIsNoUtf8ShowsEveryByteAsItsWindows1252Character) {
    const struct {
        std::string bytes;
        std::string shown; // UTF-8
    } cases[] = {
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        // The five bytes that Windows-1252 leaves undefined show as the control characters of
        // the same number, not as an empty text.
        {"\xC3\x28\x81", "\xC3\x83(\xC2\x81"},
        {"\x8D\x8F\x90\x9D", "\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenText(c.bytes).utf8_string(), c.shown) << c.bytes;
}

TEST(BoxText, ALongPathWithoutBlanksIsBrokenIntoLinesWithinHalfTheScreen) {
    std::string path = "/home/anna";
    for (int i = 0; i < 12; ++i)
        path += "/" + std::string(30, static_cast<char>('a' + i));
    path += "/" + std::string(240, 'W') + ".pgn";
    const wxString text = ScreenText("Unable to swap files\r\n\r\n'" + path + "'");
    const wxString shown = BoxText(text, nullptr);

    // Only line breaks were put in.
    wxString joined = shown;
    joined.Replace("\n", "");
    wxString original = text;
    original.Replace("\n", "");
    EXPECT_EQ(joined, original);

    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    // Half the screen, and a little for the characters measured one by one, rounded.
    const int screen = wxDisplay().GetClientArea().GetWidth();
    const int most = screen * 55 / 100;
    int lines = 0;
    for (const wxString& line : wxStringTokenize(shown, "\r\n", wxTOKEN_STRTOK)) {
        ++lines;
        EXPECT_LE(dc.GetTextExtent(line).GetWidth(), most) << line.utf8_string();
    }
    EXPECT_GT(lines, 3);
}

} // namespace
} // namespace varnoth
