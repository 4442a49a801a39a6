// dialogs/core/swatch.cpp: the samples' shapes and the graded sample drawn off screen.
#include "dialogs/core/swatch.h"

namespace varnoth {

SwatchKind SwatchKindOf(int id, int gradedOption) {
    // The three named ids are checked first. The listed numeric ids are always plain, and the
    // board page uses 720, 742, 750 and 770 for its colour samples.
    switch (id) {
    case kSideToMoveSwatchId:
        return SwatchKind::SideToMove;
    case kThumbnailSwatchId:
        return SwatchKind::Thumbnail;
    case kBackgroundSwatchId:
        return gradedOption != 0 ? SwatchKind::Graded : SwatchKind::Plain;
    case 720:
    case 742:
    case 750:
    case 770:
    case 940:
    case 944:
    case 948:
    case 984:
    case 994:
    case 3260:
        return SwatchKind::Plain;
    default:
        return SwatchKind::None;
    }
}

DialogRect PlainSwatchRect(const DialogRect& client) {
    return {client.left + 5, client.top + 5, client.right - 15, client.bottom - 5};
}

SideSquares SideToMoveSquares(const DialogRect& client, int sideToMove) {
    // With client (0, 0, 40, 40), the white square is (18, 16, 32, 32) and the dark one (8, 8, 22,
    // 24); they overlap in (18, 16, 22, 24).
    const DialogRect white{client.left + 18, client.top + 16, client.right - 8, client.bottom - 8};
    const DialogRect dark{client.left + 8, client.top + 8, client.right - 18, client.bottom - 16};
    if (sideToMove == 1) {
        return {white, true, dark};
    }
    return {dark, false, white};
}

int ToggledSide(int sideToMove) {
    return sideToMove == 1 ? 2 : 1;
}

std::unique_ptr<SMemoryDC> GradedSwatch(const DialogRect& client, Colour background,
                                        int gradedOption, TextureRandom& random) {
    // The picture is 20 narrower and 10 lower than the client, so a 100 x 40 client gives 80 x 30.
    const int width = client.Width() - 20;
    const int height = client.Height() - 10;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto image = std::make_unique<SMemoryDC>(width, height);
    // A picture that is not of the asked width is treated as unusable, and null is returned.
    if (image->width() != width) {
        return nullptr;
    }
    DrawBackgroundTexture(*image, background, 0xFFFFFF, false, gradedOption, 75, 5, width, height,
                          random);
    // The frame is set after the texture so the texture cannot cover it. Each edge row and column
    // is set pixel by pixel to 0.
    for (int x = 0; x < width; ++x) {
        image->SetPixel(x, 0, 0);
        image->SetPixel(x, height - 1, 0);
    }
    for (int y = 0; y < height; ++y) {
        image->SetPixel(0, y, 0);
        image->SetPixel(width - 1, y, 0);
    }
    return image;
}

} // namespace varnoth
