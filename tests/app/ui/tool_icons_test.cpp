// tests/app/ui/tool_icons_test.cpp: the pictures of both tool bars' buttons: one of its own for
// every command, drawn at every size the bars and scaled displays ask for.
#include "app/core/main_menu.h"
#include "app/ui/tool_icon_files.h"
#include "app/ui/tool_icons.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/mstream.h>

namespace varnoth {
namespace {

std::vector<int> BarCommands() {
    std::vector<int> ids;
    for (const std::vector<int>* bar : {&ToolBarButtons(), &NavigationBarButtons()}) {
        for (const int id : *bar) {
            if (id != 0) {
                ids.push_back(id);
            }
        }
    }
    return ids;
}

/// The decoded PNG file of picture name at size, or an invalid image when there is none or
/// more than one.
wxImage Picture(std::string_view name, int size) {
    wxImage image;
    int found = 0;
    for (const ToolIconFile& file : ToolIconFiles()) {
        if (file.name == name && file.size == size) {
            ++found;
            wxMemoryInputStream stream(file.data, file.length);
            image.LoadFile(stream, wxBITMAP_TYPE_PNG);
        }
    }
    return found == 1 ? image : wxImage();
}

/// The picture's pixels, colour and coverage, as one string to compare pictures by.
std::string Pixels(const wxImage& image) {
    const std::size_t count = static_cast<std::size_t>(image.GetWidth() * image.GetHeight());
    std::string pixels(reinterpret_cast<const char*>(image.GetData()), count * 3);
    if (image.HasAlpha()) {
        pixels.append(reinterpret_cast<const char*>(image.GetAlpha()), count);
    }
    return pixels;
}

TEST(ToolIcons, EveryButtonHasAPictureOfItsOwnAtEverySize) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    std::map<std::string, int> commandOfPicture;
    for (const int id : BarCommands()) {
        const std::string name(ToolIconName(id));
        ASSERT_FALSE(name.empty()) << "command " << id << " has no picture";
        for (const int size : kToolIconSizes) {
            SCOPED_TRACE(name + " at " + std::to_string(size));
            const wxImage image = Picture(name, size);
            ASSERT_TRUE(image.IsOk());
            ASSERT_EQ(image.GetWidth(), size);
            ASSERT_EQ(image.GetHeight(), size);
            // A drawing on a clear ground: neither an empty picture nor a filled tile.
            ASSERT_TRUE(image.HasAlpha());
            int inked = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    inked += image.GetAlpha(x, y) >= 128 ? 1 : 0;
                }
            }
            EXPECT_GT(inked, size * size / 10);
            EXPECT_LT(inked, size * size * 3 / 4);
            if (size == 24) {
                const auto [other, added] = commandOfPicture.emplace(Pixels(image), id);
                EXPECT_TRUE(added)
                    << "commands " << other->second << " and " << id << " show the same picture";
            }
        }
    }
}

TEST(ToolIcons, ABarsBundleStartsAtTheBarsSizeAndHoldsTheLargerOnes) {
    // A bar shows its buttons at their bundles' own size, so each bundle must start at the
    // bar's size and give the drawn picture, not a rescaled one, at twice it.
    for (const int id : {1146, 1484, 1757}) {
        for (const int size : {16, 24, 32}) {
            const wxBitmapBundle bundle = ToolIcon(id, size);
            ASSERT_TRUE(bundle.IsOk()) << id;
            EXPECT_EQ(bundle.GetDefaultSize(), wxSize(size, size)) << id;
            const wxBitmap doubled = bundle.GetBitmap(wxSize(2 * size, 2 * size));
            EXPECT_EQ(Pixels(doubled.ConvertToImage()), Pixels(Picture(ToolIconName(id), 2 * size)))
                << id << " at " << size;
        }
    }
    EXPECT_FALSE(ToolIcon(0, 24).IsOk());
    EXPECT_TRUE(ToolIconName(0).empty());
}

} // namespace
} // namespace varnoth
