// support/background_texture.cpp: the eight graded background styles, drawn pixel by pixel
// from diagonal ramps, HSL ramps and noise, and the plain gradient picture.
#include "support/background_texture.h"

#include "support/colour_space.h"
#include "support/image_raster.h"

#include <algorithm>
#include <chrono>

namespace varnoth {

namespace {

std::uint8_t Clamp(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Noise of amplitude a: a x (128 - (rand & 255)) / 100, truncated toward zero.
int Noise(TextureRandom& random, int a) {
    return a * (128 - (random.Next() & 255)) / 100;
}

// The three channels of a colour in the order the pixels store them: blue, green, red.
struct Channels {
    int c[3];
};

Channels ChannelsOf(Colour colour) {
    return {{BlueOf(colour), GreenOf(colour), RedOf(colour)}};
}

void Put(SMemoryDC& image, int x, int row, const int bgr[3]) {
    std::uint8_t* p = image.Row(row) + static_cast<std::size_t>(x) * 3;
    for (int k = 0; k < 3; ++k)
        p[k] = Clamp(bgr[k]);
}

// Styles 2, 3 and 4: diagonal ramps from start to end, each pixel's place jittered.
void DiagonalRamp(SMemoryDC& image, int style, Channels start, Channels end, int noise,
                  TextureRandom& random) {
    const int W = image.width(), H = image.height();
    const int span = std::max(W + H - 2, 1);
    double step[3], current[3];
    for (int k = 0; k < 3; ++k) {
        step[k] = static_cast<double>(end.c[k] - start.c[k]) / span;
        current[k] = start.c[k];
    }
    for (int i = 0; i <= W + H - 2; ++i) {
        for (int x = std::max(0, i - (H - 1)); x <= std::min(i, W - 1); ++x) {
            int bgr[3];
            for (int k = 0; k < 3; ++k) {
                const int j = noise * (W + H) * (128 - (random.Next() & 255)) / 12800;
                bgr[k] = static_cast<int>(static_cast<double>(static_cast<int>(current[k])) +
                                          (i + j) * step[k]);
            }
            Put(image, x, i - x, bgr);
        }
        // Styles 2 and 3 also move their start on, so they reach the end half-way and go on.
        if (style != 4)
            for (int k = 0; k < 3; ++k)
                current[k] += step[k];
    }
}

// The colour (h, s, l) back to channels: x 255, truncated, plus noise on each.
void PutHsl(SMemoryDC& image, int x, int row, float h, float s, float l, int noise,
            TextureRandom& random) {
    // The channels are handed to the conversions in the order blue, green, red.
    float out[3] = {0, 0, 0};
    HSLToRGB(h, s, l, out[0], out[1], out[2]);
    int bgr[3];
    for (int k = 0; k < 3; ++k)
        bgr[k] = static_cast<int>(out[k] * 255) + Noise(random, noise);
    Put(image, x, row, bgr);
}

void ToHsl(Colour colour, float& h, float& s, float& l) {
    RGBToHSL(BlueOf(colour) / 255.0f, GreenOf(colour) / 255.0f, RedOf(colour) / 255.0f, h, s, l);
}

void Paint(SMemoryDC& image, Colour base, Colour second, int style, int blend, int noise,
           TextureRandom& random) {
    const int W = image.width(), H = image.height();
    const float span = static_cast<float>(std::max(W + H - 2, 1));
    const Channels b = ChannelsOf(base);
    switch (style) {
    case 2:
    case 3:
    case 4: {
        Channels start = b, end = b;
        for (int k = 0; k < 3; ++k) {
            if (style == 2)
                end.c[k] = (b.c[k] * (100 - blend) + 255 * blend) / 100;
            else if (style == 3)
                start.c[k] = b.c[k] * (100 - blend) / 100;
        }
        if (style == 4)
            end = ChannelsOf(second);
        DiagonalRamp(image, style, start, end, noise, random);
        return;
    }
    case 1:
    case 5:
    case 6:
    case 7: {
        float h = 0, s = 0, l = 0, h2 = 0, s2 = 0, l2 = 0;
        ToHsl(base, h, s, l);
        ToHsl(second, h2, s2, l2);
        float& component = style == 1 ? l : style == 6 ? h : s;
        const float value = component;
        const float low = std::max(0.0f, value - blend / 100.0f);
        const float high = std::min(1.0f, value + blend / 100.0f);
        for (int row = 0; row < H; ++row) {
            for (int x = 0; x < W; ++x) {
                const float t = static_cast<float>(x + row) / span;
                if (style == 5) {
                    PutHsl(image, x, row, h + (h2 - h) * t, s + (s2 - s) * t, l + (l2 - l) * t,
                           noise, random);
                    continue;
                }
                const float v = style == 1 ? low + (high - low) * t : high - (high - low) * t;
                const float held = std::clamp(v, low, high);
                PutHsl(image, x, row, &component == &h ? held : h, &component == &s ? held : s,
                       &component == &l ? held : l, noise, random);
            }
        }
        return;
    }
    default: // 0 and any other style: the base colour with noise
        for (int row = 0; row < H; ++row) {
            for (int x = 0; x < W; ++x) {
                int bgr[3];
                for (int k = 0; k < 3; ++k)
                    bgr[k] = b.c[k] + Noise(random, noise);
                Put(image, x, row, bgr);
            }
        }
    }
}

} // namespace

ClockSeededRandom::ClockSeededRandom()
    : engine_(static_cast<std::minstd_rand::result_type>(
          std::chrono::steady_clock::now().time_since_epoch().count())) {}

bool DrawBackgroundTexture(SMemoryDC& target, Colour base, Colour second, bool strip, int style,
                           int blend, int noise, int width, int height, TextureRandom& random) {
    if (!strip) {
        // Drawn straight into the target's own pixels, cut to its size.
        SMemoryDC area(std::min(width, target.width()), std::min(height, target.height()));
        if (area.width() == 0)
            return true;
        Paint(area, base, second, style, blend, noise, random);
        CopyRect(target, {0, 0, area.width(), area.height()}, area, 0, 0);
        return true;
    }
    SMemoryDC band(width + height - 100, 100);
    if (band.width() == 0)
        return false;
    Paint(band, base, second, style, blend, noise, random);
    // Band k covers rows 100k.. from strip columns 100k..; the styles depend only on x + row,
    // so the bands join without seams. A last band ends exactly at the bottom.
    for (int k = 0; k < height / 100; ++k)
        CopyRect(target, {0, 100 * k, width, 100}, band, 100 * k, 0);
    CopyRect(target, {0, height - 100, width, 100}, band, height - 100, 0);
    return true;
}

std::unique_ptr<SMemoryDC> CreateGradientBitmap(Colour first, Colour second, int width, int height,
                                                TextureRandom& random) {
    auto image = std::make_unique<SMemoryDC>(width, height);
    if (image->width() == 0)
        return nullptr;
    const Channels a = ChannelsOf(first), b = ChannelsOf(second);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int jitter = ((128 - (random.Next() & 255)) * width) >> 13;
            int bgr[3];
            for (int k = 0; k < 3; ++k)
                bgr[k] = a.c[k] + (x + jitter) * (b.c[k] - a.c[k]) / width;
            Put(*image, x, y, bgr);
        }
    }
    return image;
}

} // namespace varnoth
