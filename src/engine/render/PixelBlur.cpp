// Box-blurring a rectangle of pixels.
#include "engine/render/PixelBlur.h"

#include <algorithm>

namespace engine {
namespace {

// Sum of a window of 2r+1 pixels per channel, divided in 16.16 fixed point.
struct Window {
    uint32_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    void Add(uint32_t p) {
        c0 += p & 0xff;
        c1 += (p >> 8) & 0xff;
        c2 += (p >> 16) & 0xff;
        c3 += p >> 24;
    }
    void Sub(uint32_t p) {
        c0 -= p & 0xff;
        c1 -= (p >> 8) & 0xff;
        c2 -= (p >> 16) & 0xff;
        c3 -= p >> 24;
    }
    uint32_t Mean(uint32_t inverse) const {
        auto div = [&](uint32_t v) { return (v * inverse + 0x8000u) >> 16; };
        return div(c0) | (div(c1) << 8) | (div(c2) << 16) | (div(c3) << 24);
    }
};

// One box pass along a line of n pixels `stride` apart, from `src` to `dst` (never the same).
void BoxLine(const uint32_t* src, uint32_t* dst, int n, int stride, int dstStride, int r, uint32_t inverse) {
    Window w;
    // The window starts centred on the first pixel, the edge pixel repeated to its left.
    for (int i = -r; i <= r; ++i)
        w.Add(src[static_cast<ptrdiff_t>(std::clamp(i, 0, n - 1)) * stride]);
    for (int i = 0; i < n; ++i) {
        dst[static_cast<ptrdiff_t>(i) * dstStride] = w.Mean(inverse);
        w.Sub(src[static_cast<ptrdiff_t>(std::max(i - r, 0)) * stride]);
        w.Add(src[static_cast<ptrdiff_t>(std::min(i + r + 1, n - 1)) * stride]);
    }
}

}  // namespace

void PixelBlur::Blur(uint32_t* pixels, int width, int height, int pitch, IntRect area, int radius,
                     std::vector<uint32_t>& scratch) {
    area = area.Intersect({0, 0, width, height});
    if (radius <= 0 || area.Empty() || !pixels) return;
    const int w = area.width;
    const int h = area.height;
    const int rx = std::min(radius, w);
    const int ry = std::min(radius, h);
    const uint32_t inverseX = ((1u << 16) + static_cast<uint32_t>(rx)) / static_cast<uint32_t>(2 * rx + 1);
    const uint32_t inverseY = ((1u << 16) + static_cast<uint32_t>(ry)) / static_cast<uint32_t>(2 * ry + 1);
    scratch.resize(static_cast<size_t>(w) * h);
    uint32_t* origin = pixels + static_cast<ptrdiff_t>(area.y) * pitch + area.x;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Rows from the image into the scratch copy, then columns back into the image.
        for (int y = 0; y < h; ++y)
            BoxLine(origin + static_cast<ptrdiff_t>(y) * pitch, scratch.data() + static_cast<size_t>(y) * w,
                    w, 1, 1, rx, inverseX);
        for (int x = 0; x < w; ++x)
            BoxLine(scratch.data() + x, origin + x, h, w, pitch, ry, inverseY);
    }
}

}  // namespace engine
