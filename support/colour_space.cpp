// support/colour_space.cpp: RGB and HSL.
#include "support/colour_space.h"

#include <algorithm>

namespace varnoth {

// v and m are the largest and smallest channel, and lightness is their mean. For example (1, 0.5,
// 0) gives v 1, m 0, l 0.5, d 1 and s 1; red is the largest channel and green is not the smallest,
// so h = 1 - g2 = 1 - 0.5 = 0.5, and 0.5 / 6 ≈ 0.083.
void RGBToHSL(float r, float g, float b, float& h, float& s, float& l) {
    const float v = std::max({r, g, b});
    const float m = std::min({r, g, b});
    l = (v + m) / 2;
    h = s = 0;
    if (l <= 0)
        return;
    const float d = v - m;
    // A grey has d of 0 and returns here, before anything is divided by d.
    if (d <= 0)
        return;
    s = l <= 0.5f ? d / (v + m) : d / (2 - v - m);
    const float r2 = (v - r) / d, g2 = (v - g) / d, b2 = (v - b) / d;
    // h is found in sixths of the circle: the largest channel chooses the pair of sextants, and
    // the smallest channel chooses one of them.
    if (r == v)
        h = g == m ? 5 + b2 : 1 - g2;
    else if (g == v)
        h = b == m ? 1 + r2 : 3 - b2;
    else
        h = r == m ? 3 + g2 : 5 - r2;
    h /= 6;
    // Pure red (1, 0, 0) reaches 5 + b2 = 6, so h is 1 here and is stored as 0.
    if (h == 1)
        h = 0;
}

void HSLToRGB(float h, float s, float l, float& r, float& g, float& b) {
    // v is the largest channel and m = 2l - v the smallest. For h ≈ 0.083, s 1 and l 0.5: v is 1,
    // m is 0, the sextant is 0, f is 0.5 and rise is 0.5, which gives back (1, 0.5, 0).
    const float v = l <= 0.5f ? l * (1 + s) : l + s - l * s;
    if (v <= 0) {
        r = g = b = 0;
        return;
    }
    const float m = 2 * l - v;
    // The cast truncates, so a hue of 1 or more gives a sextant of 6 or more and falls to the
    // default case.
    const int sextant = static_cast<int>(6 * h);
    const float f = 6 * h - static_cast<float>(sextant);
    const float rise = m + f * (v - m), fall = v - f * (v - m);
    switch (sextant) {
    case 0:
        r = v, g = rise, b = m;
        break;
    case 1:
        r = fall, g = v, b = m;
        break;
    case 2:
        r = m, g = v, b = rise;
        break;
    case 3:
        r = m, g = fall, b = v;
        break;
    case 4:
        r = rise, g = m, b = v;
        break;
    case 5:
        r = v, g = m, b = fall;
        break;
    default:
        break;
    }
}

Colour LightenColour(Colour colour) {
    float h = 0, s = 0, l = 0;
    RGBToHSL(RedOf(colour) / 255.0f, GreenOf(colour) / 255.0f, BlueOf(colour) / 255.0f, h, s, l);
    // Lightness moves three quarters of the way to 1; for example 0.5 becomes 0.875.
    l = 1 - (1 - l) / 4;
    float r = 0, g = 0, b = 0;
    HSLToRGB(h, s, l, r, g, b);
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * 255), 0, 255));
    };
    return MakeColour(channel(r), channel(g), channel(b));
}

Colour InvertColour(Colour colour) {
    // XOR flips the low 24 bits and the mask clears the high byte, so 0x00102030 becomes
    // 0x00EFDFCF.
    return (colour ^ 0xFFFFFF) & 0xFFFFFF;
}

} // namespace varnoth
