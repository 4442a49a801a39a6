// tests/support/ui/info_box_test.cpp: the information box's text, layout and remembered place.
#include "support/info_box_text.h"
#include "support/ui/info_box.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <wx/button.h>
#include <wx/display.h>

namespace varnoth {
namespace {

// Placements keeps box rectangles in a map by key, and Store hands out a look-up and a keep
// function that both capture this, so a Placements must outlive every box built from its store.
// Looking up a key that was never kept gives nullopt.
struct Placements {
    std::map<std::string, BoxRectangle> kept;
    BoxPlacements Store() {
        return {[this](const std::string& key) -> std::optional<BoxRectangle> {
                    const auto found = kept.find(key);
                    return found == kept.end() ? std::nullopt
                                               : std::optional<BoxRectangle>(found->second);
                },
                [this](const std::string& key, const BoxRectangle& rect) { kept[key] = rect; }};
    }
};

TEST(InfoBox, ShowsTheExpandedTopicWithCloseButtonInTheCorner) {
    Placements placements;
    auto* box = new SDynAbout3(nullptr, "16.3 Portable", "Jun 13 2020", "18:11:18", "", kTopicAbout,
                               kTitleAbout, kTextHeader, kTextTrailer, placements.Store(),
                               "SDynAbout3_Varnoth", 8);
    EXPECT_EQ(box->GetTitle(), " About Varnoth");
    EXPECT_NE(box->ShownText().Find("Version 16.3 Portable, built Jun 13 2020 18:11:18."),
              wxNOT_FOUND);
    // No backslash is left in the shown text: the topic's text is expanded before it is shown.
    EXPECT_EQ(box->ShownText().Find("\\"), wxNOT_FOUND);
    EXPECT_EQ(box->CloseButton()->GetLabel(), "Close");

    // The button keeps its size and its margin from the bottom-right corner when resized.
    for (const wxSize size : {wxSize(600, 400), wxSize(420, 300)}) {
        box->SetClientSize(size);
        box->SendSizeEvent();
        const wxRect button = box->CloseButton()->GetRect();
        const wxSize client = box->GetClientSize();
        // GetRight is the button's last pixel column, so client.x - GetRight() - 1 is the gap to
        // its right: for a client 600 wide and a right edge at 587, the gap is 12. The bottom gap
        // is worked out the same way.
        EXPECT_EQ(client.x - button.GetRight() - 1, client.y - button.GetBottom() - 1);
        EXPECT_GT(client.x - button.GetRight() - 1, 0);
    }
    // The rectangle is written through the store's keep function, under the key passed when the
    // box was built.
    box->SavePlacement();
    ASSERT_EQ(placements.kept.count("SDynAbout3_Varnoth"), 1u);
    // Destroy rather than delete, so the toolkit takes the window down in its own time.
    box->Destroy();
}

TEST(InfoBox, OpensWhereItWasLeftOnlyWhenThatIsOnAScreen) {
    Placements placements;
    // The box below opens 500 x 400, the width 600 - 100 and the height 520 - 120.
    placements.kept["Key"] = {100, 120, 600, 520};
    // This rectangle lies far off every display, so the box must open elsewhere, at a position not
    // below zero.
    placements.kept["Lost"] = {-30000, -30000, -29500, -29600};
    auto open = [&placements](const char* key) {
        return new SDynAbout3(nullptr, "v", "d", "t", "", kTopicBookmarks, kTitleBookmarks,
                              kTextHeader, kTextTrailer, placements.Store(), key, 8);
    };
    SDynAbout3* kept = open("Key");
    EXPECT_EQ(kept->GetSize(), wxSize(500, 400));
    SDynAbout3* lost = open("Lost");
    EXPECT_GE(lost->GetPosition().x, 0);
    EXPECT_GE(lost->GetPosition().y, 0);
    kept->Destroy();
    lost->Destroy();
}

TEST(InfoBox, AStoredSizeLargerThanTheDisplayOrOutOfRangeIsNotTaken) {
    Placements placements;
    placements.kept["Huge"] = {10, 10, 100000, 100000};
    // Its width, INT32_MAX minus INT32_MIN, does not fit in a 32-bit int.
    placements.kept["Wild"] = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // Here the right edge minus the left edge is only 100, but the left edge is far past any
    // display.
    placements.kept["Edge"] = {INT32_MAX - 100, 0, INT32_MAX, 500};
    // The usable area of the first display, which every box below must lie wholly inside.
    const wxRect display = wxDisplay(0u).GetClientArea();
    for (const char* key : {"Huge", "Wild", "Edge"}) {
        SCOPED_TRACE(key);
        auto* box = new SDynAbout3(nullptr, "v", "d", "t", "", kTopicAbout, kTitleAbout,
                                   kTextHeader, kTextTrailer, placements.Store(), key, 8);
        // Wholly on the display, so that its Close button can be reached.
        EXPECT_TRUE(display.Contains(box->GetRect()))
            << box->GetRect().x << "," << box->GetRect().width;
        box->Destroy();
    }
}

} // namespace
} // namespace varnoth
