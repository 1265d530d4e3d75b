// Pixel spans for the software drawing path: premultiplied 32-bit pixels (ARGB8888, the offscreen
// surface's format) blended over a row, tinted or not, with alpha or additive blending. The hot
// loops work on four pixels at once where the processor allows.
#pragma once

#include <cstdint>

namespace engine {

// A tint in 0..256 per channel (256 leaves the channel as it is).
struct PixelTint {
    uint16_t r = 256;
    uint16_t g = 256;
    uint16_t b = 256;
    uint16_t a = 256;
    bool IsIdentity() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

class PixelBlend {
public:
    // dst = src + dst * (1 - src alpha), src tinted first; n pixels.
    static void Over(uint32_t* dst, const uint32_t* src, int n, const PixelTint& tint);
    // dst colour += src colour (saturating), dst alpha kept; src tinted first.
    static void Add(uint32_t* dst, const uint32_t* src, int n, const PixelTint& tint);
    // One premultiplied colour over (or added to) n pixels.
    static void FillOver(uint32_t* dst, uint32_t color, int n);
    static void FillAdd(uint32_t* dst, uint32_t color, int n);
    // Straight RGBA8 bytes to a premultiplied ARGB8888 pixel.
    static uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
};

}  // namespace engine
