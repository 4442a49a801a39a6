// tests/support/ui/owner_drawn_list_test.cpp: the report list base on a real window: texts asked
// of the subclass, the rows it paints (highlight, colours, empty cells, alignment) and the call
// when the focused row changes, a plain press that selects the pressed row alone, and the highlight
// right of the columns repainted when the selection changes, also in a list cut off by its
// window's edge, which then rests.
#include "support/ui/owner_drawn_list.h"
#include "tests/support/ui/event_pump.h"

#include <array>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/region.h>
#include <wx/settings.h>

namespace varnoth {
namespace {

using Row = std::array<std::string, 3>;

/// A subclass that keeps its rows as texts and counts the focus changes it hears of.
class TextList : public SListCtrl_09 {
  public:
    TextList(wxWindow* parent, bool showAlways) : SListCtrl_09(parent, wxID_ANY, showAlways) {
        AddColumn({"Name", 90, ListAlign::Left});
        AddColumn({"Count", 70, ListAlign::Right});
        AddColumn({"Note", 120, ListAlign::Left});
    }
    long InsertRecord(void* record, long position) override {
        rows.insert(rows.begin() + position, *static_cast<Row*>(record));
        SetRowCount(static_cast<long>(rows.size()));
        return position;
    }
    std::string GetCellText(long row, int column) const override {
        return rows.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
    }
    void OnFocusRowChanged() override { ++focusChanges; }

    std::vector<Row> rows;
    int focusChanges = 0;
};

struct Shown {
    std::unique_ptr<wxFrame> frame;
    TextList* list = nullptr;
};

Shown ShowList(bool showAlways) {
    Shown shown;
    shown.frame =
        std::make_unique<wxFrame>(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(420, 220));
    shown.list = new TextList(shown.frame.get(), showAlways);
    std::vector<Row> rows = {{"Alpha", "12", "first"},
                             {"Beta", "7", ""},
                             {"Gamma", "3", "third"},
                             {"Delta", "", "no count"}};
    for (std::size_t i = 0; i < rows.size(); ++i)
        shown.list->InsertRecord(&rows[i], static_cast<long>(i));
    shown.frame->Show();
    shown.frame->Layout();
    shown.list->SetSize(shown.frame->GetClientSize());
    wxYield();
    return shown;
}

/// The rows as the list paints them onto a picture of its rows' window.
wxImage Paint(TextList& list, bool focused) {
    const wxSize size = list.RowsWindow()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        list.PaintRows(dc, focused);
    }
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

/// The columns of a band of a row in which some pixel differs from the fill colour.
std::vector<int> InkColumns(const wxImage& image, const wxRect& band, const wxColour& fill) {
    std::vector<int> xs;
    for (int x = band.x; x < band.GetRight(); ++x) {
        for (int y = band.y; y < band.GetBottom(); ++y) {
            if (Pixel(image, x, y) != fill) {
                xs.push_back(x);
                break;
            }
        }
    }
    return xs;
}

wxRect RowBand(TextList& list, long row) {
    wxRect bounds;
    EXPECT_TRUE(list.GetItemRect(row, bounds));
    bounds.Offset(-list.RowsWindow()->GetPosition());
    return bounds;
}

TEST(OwnerDrawnList, CellTextsComeFromTheSubclassAndColumnsKeepTheirFormat) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0, 0), "Alpha");
    EXPECT_EQ(list.GetItemText(2, 1), "3");
    EXPECT_EQ(list.GetItemText(3, 2), "no count");
    const std::vector<ListColumn> columns = list.Columns();
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[1].title, "Count");
    EXPECT_EQ(columns[1].width, 70);
    EXPECT_EQ(columns[1].align, ListAlign::Right);
    list.SetColumnWidth(2, 150);
    EXPECT_EQ(list.Columns()[2].width, 150);
    // The first row lies below the header.
    EXPECT_GT(list.FirstRowTop(), 0);
    wxRect first;
    ASSERT_TRUE(list.GetItemRect(0, first));
    EXPECT_EQ(list.RowAt(wxPoint(5, first.y + first.height / 2)), 0);
    EXPECT_EQ(list.RowAt(wxPoint(5, first.y + first.height * 5 / 2)), 2);
    EXPECT_EQ(list.RowAt(wxPoint(5, first.y + first.height * 10)), -1);
}

// Cell texts are stored bytes: a name read from a Windows-1252 file is shown as such, not as
// the empty string the toolkit makes of bytes that are not UTF-8.
TEST(OwnerDrawnList, CellTextsThatAreNotUtf8AreShownAsWindows1252) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    Row latin = {"M\xFCller", "\x80 5", "K\xC3\xB6ln"};
    list.InsertRecord(&latin, 0);
    wxYield();
    EXPECT_EQ(list.GetItemText(0, 0), wxString::FromUTF8("M\xC3\xBCller"));
    EXPECT_EQ(list.GetItemText(0, 1), wxString::FromUTF8("\xE2\x82\xAC 5"));
    EXPECT_EQ(list.GetItemText(0, 2), wxString::FromUTF8("K\xC3\xB6ln"));

    const wxImage painted = Paint(list, false);
    const wxColour fill = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    wxRect name = RowBand(list, 0);
    name.width = 90;
    EXPECT_FALSE(InkColumns(painted, name, fill).empty());
}

TEST(OwnerDrawnList, SelectedRowIsHighlightedToTheRightEdgeOnlyWithFocusOrShowAlways) {
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    ASSERT_NE(highlight, window);
    for (const bool showAlways : {false, true}) {
        Shown shown = ShowList(showAlways);
        TextList& list = *shown.list;
        list.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        const wxRect row1 = RowBand(list, 1);
        const wxRect row2 = RowBand(list, 2);
        const int rightEdge = list.RowsWindow()->GetClientSize().x - 1;
        ASSERT_GT(rightEdge, 280); // wider than the columns: the highlight must reach past them

        const wxImage focused = Paint(list, true);
        EXPECT_EQ(Pixel(focused, rightEdge, row1.y + row1.height / 2), highlight);
        EXPECT_EQ(Pixel(focused, 1, row1.y + row1.height / 2), highlight);
        EXPECT_EQ(Pixel(focused, rightEdge, row2.y + row2.height / 2), window);

        const wxImage unfocused = Paint(list, false);
        EXPECT_EQ(Pixel(unfocused, rightEdge, row1.y + row1.height / 2),
                  showAlways ? highlight : window)
            << showAlways;
    }
}

TEST(OwnerDrawnList, TextTakesTheRowColoursEmptyCellsOnlyTheFillAndRightColumnsAlignRight) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    list.SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxImage image = Paint(list, true);
    const std::vector<ListColumn> columns = list.Columns();
    const int countLeft = columns[0].width;
    const int noteLeft = countLeft + columns[1].width;

    // Row 0 is highlighted: its text is white on the highlight.
    const wxRect row0 = RowBand(list, 0);
    const std::vector<int> nameInk =
        InkColumns(image, wxRect(0, row0.y, countLeft, row0.height), highlight);
    ASSERT_FALSE(nameInk.empty());
    bool white = false;
    for (int y = row0.y; y < row0.GetBottom(); ++y) {
        for (int x = nameInk.front(); x <= nameInk.back(); ++x)
            white = white || Pixel(image, x, y) == *wxWHITE;
    }
    EXPECT_TRUE(white);

    // Row 1's note is empty: nothing but the window colour there. Its count "7" is right-aligned.
    const wxRect row1 = RowBand(list, 1);
    EXPECT_TRUE(
        InkColumns(image, wxRect(noteLeft, row1.y, columns[2].width, row1.height), window).empty());
    const std::vector<int> countInk =
        InkColumns(image, wxRect(countLeft, row1.y, columns[1].width, row1.height), window);
    ASSERT_FALSE(countInk.empty());
    EXPECT_GT(countInk.front(), countLeft + columns[1].width / 2);
    // Unhighlighted text is dark blue (0, 0, 48) where the glyph is solid.
    bool darkBlue = false;
    for (int y = row1.y; y < row1.GetBottom(); ++y) {
        for (int x : countInk)
            darkBlue = darkBlue || Pixel(image, x, y) == wxColour(0, 0, 48);
    }
    EXPECT_TRUE(darkBlue);
}

/// The rows as the list paints them when only area was invalidated: onto a picture filled with
/// a colour the list never uses, clipped to the area as the toolkit clips a window's painting.
wxImage PaintArea(TextList& list, const wxRect& area) {
    const wxSize size = list.RowsWindow()->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        dc.SetClippingRegion(area);
        list.PaintRows(dc, true, area);
        dc.DestroyClippingRegion();
    }
    return bitmap.ConvertToImage();
}

// Painting only what was invalidated (the strip of a fading scroll bar, a row, a band through
// cut texts) must draw there exactly what painting everything draws: nothing of a cell that
// reaches into the area may be left out, and nothing outside it is touched.
TEST(OwnerDrawnList, PaintingAnAreaDrawsThereWhatPaintingEverythingDraws) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    Row wide = {"Blackpool Zonal Tournament", "12345678901234",
                "a note far too long for its column"};
    list.InsertRecord(&wide, 1);
    list.SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxYield();
    const wxImage full = Paint(list, true);
    const wxSize size = full.GetSize();
    const wxRect row1 = RowBand(list, 1);
    const wxRect row2 = RowBand(list, 2);
    const struct {
        const char* what;
        wxRect area;
    } cases[] = {
        {"scroll bar strip", wxRect(size.x - 6, 0, 6, size.y)},
        {"band through the cut name", wxRect(60, 0, 9, size.y)},
        {"edge between name and count", wxRect(88, 0, 4, size.y)},
        {"band through the cut count", wxRect(100, 0, 12, size.y)},
        {"band through the cut note", wxRect(200, 0, 30, size.y)},
        {"right of the columns", wxRect(290, 0, 40, size.y)},
        {"half of the wide row", wxRect(0, row1.y + row1.height / 2, size.x, row1.height)},
        {"the highlighted row", wxRect(0, row2.y, size.x, row2.height)},
        {"a corner", wxRect(150, row1.y - 3, 70, 2 * row1.height)},
    };
    for (const auto& c : cases) {
        const wxImage painted = PaintArea(list, c.area);
        int wrong = 0, touched = 0;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (c.area.Contains(x, y))
                    wrong += Pixel(painted, x, y) != Pixel(full, x, y);
                else
                    touched += Pixel(painted, x, y) != *wxRED;
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(touched, 0) << c.what;
    }
}

// Cuts and extents are remembered from one painting to the next; a new font must not be drawn
// with the old font's, and painting again draws the same.
TEST(OwnerDrawnList, RowsPaintedAgainOrInAnotherFontMatchAFreshList) {
    const wxFont larger(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));
    Shown fresh = ShowList(false);
    fresh.list->SetFont(larger);
    Shown shown = ShowList(false);
    for (Shown* s : {&fresh, &shown}) {
        Row wide = {"Blackpool Zonal", "123456789", "a note far too long for its column"};
        s->list->InsertRecord(&wide, 1);
    }
    wxYield();
    const wxImage before = Paint(*shown.list, true);
    const wxImage again = Paint(*shown.list, true);
    EXPECT_EQ(std::memcmp(before.GetData(), again.GetData(),
                          static_cast<std::size_t>(before.GetWidth() * before.GetHeight() * 3)),
              0);

    // No event loop in between: the list's own window painting would forget what it measured.
    shown.list->SetFont(larger);
    const wxImage expected = Paint(*fresh.list, true);
    const wxImage got = Paint(*shown.list, true);
    ASSERT_EQ(got.GetSize(), expected.GetSize());
    EXPECT_EQ(std::memcmp(got.GetData(), expected.GetData(),
                          static_cast<std::size_t>(got.GetWidth() * got.GetHeight() * 3)),
              0);
    EXPECT_NE(std::memcmp(got.GetData(), before.GetData(),
                          static_cast<std::size_t>(got.GetWidth() * got.GetHeight() * 3)),
              0);
}

TEST(OwnerDrawnList, FocusChangeIsHeardWhenTheNewlyFocusedRowIsDrawn) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    const int before = list.focusChanges;
    list.SetItemState(2, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    Paint(list, true);
    EXPECT_EQ(list.focusChanges, before + 1);
    EXPECT_EQ(list.LastFocusedRowDrawn(), 2);
    Paint(list, true);
    EXPECT_EQ(list.focusChanges, before + 1); // the same focused row again: no call
    list.SetItemState(3, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    Paint(list, false);
    EXPECT_EQ(list.focusChanges, before + 2);
    EXPECT_EQ(list.LastFocusedRowDrawn(), 3);
    // A paint of only part of the rows still tells of a newly focused row elsewhere.
    list.SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
    PaintArea(list, wxRect(0, RowBand(list, 3).y, 10, 2));
    EXPECT_EQ(list.focusChanges, before + 3);
    EXPECT_EQ(list.LastFocusedRowDrawn(), 1);
}

/// A mouse press and its release on a row, as the toolkit's rows' window receives them.
void Press(TextList& list, long row, bool right = false, bool ctrl = false) {
    wxRect bounds;
    ASSERT_TRUE(list.GetItemRect(row, bounds));
    wxWindow* rows = list.RowsWindow();
    const wxPoint at = rows->ScreenToClient(
        list.ClientToScreen(wxPoint(bounds.x + 5, bounds.y + bounds.height / 2)));
    for (const wxEventType type : right ? std::array{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}
                                        : std::array{wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetControlDown(ctrl);
        event.SetEventObject(rows);
        rows->ProcessWindowEvent(event);
    }
    wxYield();
}

std::vector<long> SelectedRows(TextList& list) {
    std::vector<long> rows;
    for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

// The toolkit's plain click, when one row is selected, unselected only the focused row: a row
// selected without the focus (by code, or left by a Ctrl+click that unselected the focused row)
// stayed selected beside the clicked one.
TEST(OwnerDrawnList, APlainPressSelectsThePressedRowAloneWhereverTheFocusIs) {
    struct Case {
        const char* what;
        std::function<void(TextList&)> before;
        long pressed;
        bool right;
        bool ctrl;
        std::vector<long> selected;
    };
    const auto selectedOffTheFocus = [](TextList& list) {
        list.SetItemState(0, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        list.SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    };
    const auto focusedRowUnselectedByCtrl = [](TextList& list) {
        Press(list, 0);
        Press(list, 1, false, true);
        Press(list, 1, false, true);
    };
    const Case cases[] = {
        {"selected by code, another focused", selectedOffTheFocus, 1, false, false, {1}},
        {"left by Ctrl+clicks", focusedRowUnselectedByCtrl, 2, false, false, {2}},
        {"right button", selectedOffTheFocus, 3, true, false, {3}},
        {"Ctrl+click adds to it", selectedOffTheFocus, 1, false, true, {1, 2}},
        {"press on the selected row", selectedOffTheFocus, 2, false, false, {2}},
    };
    for (const Case& c : cases) {
        Shown shown = ShowList(true);
        TextList& list = *shown.list;
        c.before(list);
        Press(list, c.pressed, c.right, c.ctrl);
        EXPECT_EQ(SelectedRows(list), c.selected) << c.what;
    }
}

// The toolkit repaints a row whose selection changed only as wide as its columns, and one pixel
// higher than the list painted it: the highlight right of the columns and along the row's bottom
// stayed on a row unselected. What the rows' window repaints after a click is collected from its
// paintings: every pixel of the rows' highlights before and after.
TEST(OwnerDrawnList, AClickRepaintsTheRowsItChangesWhole) {
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    Shown shown = ShowList(true);
    TextList& list = *shown.list;
    wxWindow* rows = list.RowsWindow();
    const int rightEdge = rows->GetClientSize().x - 3;
    ASSERT_GT(rightEdge, 290); // the columns end at 280
    wxRegion repainted;
    rows->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        repainted.Union(rows->GetUpdateRegion());
        event.Skip();
    });
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            rows->Update();
            wxYield();
        }
    };
    // The pixels of a column highlighted as the list paints it now.
    const auto highlighted = [&](int x) {
        const wxImage painted = Paint(list, true);
        std::vector<wxPoint> points;
        for (int y = 0; y < painted.GetHeight(); ++y)
            if (Pixel(painted, x, y) == highlight)
                points.emplace_back(x, y);
        return points;
    };
    Press(list, 1);
    settle();
    std::vector<wxPoint> changed;
    for (const int x : {88, rightEdge})
        for (const wxPoint& point : highlighted(x))
            changed.push_back(point);
    repainted.Clear();
    Press(list, 3);
    settle();
    for (const int x : {88, rightEdge})
        for (const wxPoint& point : highlighted(x))
            changed.push_back(point);
    ASSERT_GT(changed.size(), 40u);
    for (const wxPoint& point : changed)
        EXPECT_EQ(repainted.Contains(point), wxInRegion) << point.x << "," << point.y;
}

// A list wider than its window (a dialog sized narrower than its controls) is cut off at the
// window's edge, beyond which the toolkit never repaints: each painting asked for the strip right
// of the columns up to the list's own edge, got only what can be seen, and asked again, without
// end (a narrow engine options dialog kept a processor busy). Shown, the list rests; a row
// changed is still repainted to the edge that can be seen. On a display of its own, where no other
// test's window coming or going makes the list paint.
TEST(OwnerDrawnListOwnDisplay, AListCutOffByItsWindowsEdgeRestsAndRepaintsRowsToThatEdge) {
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    Shown shown = ShowList(true);
    TextList& list = *shown.list;
    wxWindow* rows = list.RowsWindow();
    const int shownRight = shown.frame->GetClientSize().x;
    list.SetSize(wxSize(shownRight + 300, shown.frame->GetClientSize().y));
    int paintings = 0;
    wxRegion repainted;
    rows->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paintings;
        repainted.Union(rows->GetUpdateRegion());
        event.Skip();
    });
    const auto settle = [&] {
        for (int i = 0; i < 20; ++i) {
            rows->Update();
            testing::Pump(1, testing::kLongRound);
        }
    };
    settle();
    ASSERT_GT(paintings, 0);
    paintings = 0;
    settle();
    EXPECT_EQ(paintings, 0) << "the list painted again and again at rest";

    Press(list, 2);
    settle();
    const wxRect band = RowBand(list, 2);
    const wxPoint edge(shownRight - 3, band.y + band.height / 2);
    EXPECT_EQ(repainted.Contains(edge), wxInRegion);
    const wxImage painted = Paint(list, true);
    EXPECT_EQ(Pixel(painted, edge.x, edge.y), highlight);
    paintings = 0;
    settle();
    EXPECT_EQ(paintings, 0) << "the list painted again and again after a row changed";
}

// A window made too low for one row leaves its list without a page: the toolkit's list then
// stopped every key typed into it with an assertion box ("should have non zero page size"),
// whose Stop ends the program. Such keys are dropped; a list with room takes them.
TEST(OwnerDrawnList, KeysTypedIntoAListTooLowForARowAreDropped) {
    Shown shown = ShowList(false);
    TextList& list = *shown.list;
    list.SetItemState(0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                      wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    const auto type = [&](int key) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = key;
        event.SetEventObject(list.RowsWindow());
        list.RowsWindow()->GetEventHandler()->ProcessEvent(event);
        wxYield();
    };
    for (const int height : {list.FirstRowTop(), 1, 0}) {
        SCOPED_TRACE(height);
        list.SetSize(wxSize(300, height));
        wxYield();
        ASSERT_EQ(list.GetCountPerPage(), 0);
        for (const int key :
             {int{WXK_DOWN}, int{WXK_PAGEDOWN}, int{WXK_END}, int{WXK_UP}, int{'b'}})
            type(key);
        EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 0);
    }
    list.SetSize(shown.frame->GetClientSize());
    wxYield();
    ASSERT_GT(list.GetCountPerPage(), 0);
    type(WXK_DOWN);
    EXPECT_EQ(list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED), 1);
}

} // namespace
} // namespace varnoth
