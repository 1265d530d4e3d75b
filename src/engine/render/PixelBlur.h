// PixelBlur: a blur of a rectangle of 32-bit pixels (four 8-bit channels, any order), as two
// separable box passes, which come close to a gaussian. Only the rectangle is read and written;
// its edge pixels stand in for what lies beyond it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class PixelBlur {
public:
    // Passes over the rectangle; two boxes make a tent, close enough to a gaussian at UI sizes.
    static constexpr int kPasses = 2;

    // `area` in pixel rows top to bottom, cut to the image; `radius` in pixels (0 leaves it as is).
    // `scratch` is reused between calls so a blurred popup allocates nothing per frame.
    static void Blur(uint32_t* pixels, int width, int height, int pitch, IntRect area, int radius,
                     std::vector<uint32_t>& scratch);
};

}  // namespace engine
