// support/background_texture.h: the graded background textures painted from a base colour, a
// second colour, a blend percentage and a noise amplitude, and a plain left-to-right gradient.
#pragma once

#include "support/memory_dc.h"

#include <memory>
#include <random>

namespace varnoth {

/// Where the textures take their random numbers; only the low 8 bits of each are used.
class TextureRandom {
  public:
    virtual ~TextureRandom() = default;
    virtual int Next() = 0;
};

/// The random numbers of painting: seeded from the clock, so the noise differs each time.
class ClockSeededRandom final : public TextureRandom {
  public:
    ClockSeededRandom();
    int Next() override { return static_cast<int>(engine_() & 0x7FFF); }

  private:
    std::minstd_rand engine_;
};

/// Paints a texture of style (0 noise, 1 lightness ramp, 2 ramp toward white, 3 ramp from dark,
/// 4 ramp to the second colour, 5 HSL ramp to the second colour, 6 hue ramp, 7 saturation ramp)
/// into the width x height area at the top-left of target (clipped to it). Every style runs
/// diagonally from the top-left corner to the bottom-right. With strip set the texture is drawn
/// once in a strip 100 rows high and width + height - 100 wide and copied into target in bands
/// of 100 rows. False when that strip cannot be made; true otherwise.
bool DrawBackgroundTexture(SMemoryDC& target, Colour base, Colour second, bool strip, int style,
                           int blend, int noise, int width, int height, TextureRandom& random);

/// A width x height picture ramping left to right from first to second, each pixel moved along
/// the ramp by a jitter of up to width / 64 pixels. Null for an empty size.
std::unique_ptr<SMemoryDC> CreateGradientBitmap(Colour first, Colour second, int width, int height,
                                                TextureRandom& random);

} // namespace varnoth
