// tests/support/ui/cell_text_fit_test.cpp: cell texts cut with an end ellipsis and measured once:
// what is remembered is what the device context gives, for every width, and is forgotten when the
// font changes.
#include "support/ui/cell_text_fit.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace varnoth {
namespace {

/// The cut and extent as the list drew them before texts were remembered: asked of the device
/// context each time.
FittedCellText Measured(const wxDC& dc, const std::string& text, int width) {
    FittedCellText fitted;
    fitted.shown = wxControl::Ellipsize(wxString::FromUTF8(text), dc, wxELLIPSIZE_END, width,
                                        wxELLIPSIZE_FLAGS_NONE);
    fitted.extent = dc.GetTextExtent(fitted.shown);
    return fitted;
}

const std::vector<std::string> kTexts = {
    "Kasparov, Garry",
    "Adams, Michael",
    "1/2-1/2",
    "W",
    "M\xC3\xBCller, J\xC3\xB6rg",     // UTF-8 beyond ASCII
    "Blackpool Zonal Tournament (2)", // cut at every width but the widest
    "1988.??.??",
};
const std::vector<int> kWidths = {1, 8, 24, 40, 57, 90, 400};

// Every text at every width, twice over in changing orders: the second time from memory. Each
// result must be the device context's own, whatever width the same text was fitted to before.
TEST(CellTextFit, CutsAndExtentsAreTheDeviceContextsForEveryTextAndWidth) {
    wxBitmap bitmap(200, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)));
    CellTextFitter fitter;
    fitter.Begin(dc);
    int cut = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < kWidths.size(); ++i) {
            const int width = kWidths[pass == 0 ? i : kWidths.size() - 1 - i];
            for (const std::string& text : kTexts) {
                const FittedCellText expected = Measured(dc, text, width);
                const FittedCellText& got = fitter.Fit(dc, text, width);
                EXPECT_EQ(got.shown, expected.shown) << text << " at " << width;
                EXPECT_EQ(got.extent, expected.extent) << text << " at " << width;
                if (pass == 0 && expected.shown != wxString::FromUTF8(text))
                    ++cut;
            }
        }
    }
    EXPECT_GT(cut, 10); // the table does cut texts
    EXPECT_EQ(fitter.Remembered(), kTexts.size() * kWidths.size());
    EXPECT_EQ(fitter.BlankWidth(dc), dc.GetTextExtent(" ").x);
}

// A list whose font grows must not go on drawing with the cuts and extents of the smaller font.
TEST(CellTextFit, AnotherFontForgetsWhatWasMeasured) {
    wxBitmap bitmap(200, 40, 24);
    wxMemoryDC dc(bitmap);
    CellTextFitter fitter;
    const std::string text = "Blackpool Zonal Tournament (2)";
    for (const int points : {8, 16, 8}) {
        dc.SetFont(wxFont(wxFontInfo(points).Family(wxFONTFAMILY_SWISS)));
        fitter.Begin(dc);
        for (const int width : {60, 400}) {
            const FittedCellText expected = Measured(dc, text, width);
            const FittedCellText& got = fitter.Fit(dc, text, width);
            EXPECT_EQ(got.shown, expected.shown) << points << " points at " << width;
            EXPECT_EQ(got.extent, expected.extent) << points << " points at " << width;
        }
        EXPECT_EQ(fitter.BlankWidth(dc), dc.GetTextExtent(" ").x) << points;
    }
    const wxSize small = fitter.Fit(dc, text, 400).extent;
    dc.SetFont(wxFont(wxFontInfo(16).Family(wxFONTFAMILY_SWISS)));
    fitter.Begin(dc);
    EXPECT_GT(fitter.Fit(dc, text, 400).extent.x, small.x);
}

// Memory is bounded: past the limit what was remembered is dropped, and fitting goes on right.
TEST(CellTextFit, RemembersAtMostItsLimit) {
    wxBitmap bitmap(200, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
    CellTextFitter fitter;
    fitter.Begin(dc);
    for (std::size_t i = 0; i <= CellTextFitter::kMaxRemembered; ++i)
        fitter.Fit(dc, std::to_string(i), 50);
    EXPECT_LE(fitter.Remembered(), CellTextFitter::kMaxRemembered);
    const FittedCellText expected = Measured(dc, "Kasparov, Garry", 40);
    EXPECT_EQ(fitter.Fit(dc, "Kasparov, Garry", 40).shown, expected.shown);
}

} // namespace
} // namespace varnoth
