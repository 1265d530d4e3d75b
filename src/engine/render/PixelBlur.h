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

    // A pixel's four channels as two 64-bit words of two 32-bit lanes (channels 0 and 2, then 1
    // and 3): running sums add two channels at a time and never carry between lanes.
    struct Lanes {
        uint64_t even = 0;
        uint64_t odd = 0;
    };
    // Buffers kept between calls, so a blurred popup allocates nothing per frame.
    struct Scratch {
        std::vector<uint32_t> image;  // the rows' pass
        std::vector<Lanes> sums;      // the columns' running sums
    };

    // `area` in pixel rows top to bottom, cut to the image; `radius` in pixels (0 leaves it as is).
    static void Blur(uint32_t* pixels, int width, int height, int pitch, IntRect area, int radius,
                     Scratch& scratch);
};

}  // namespace engine
