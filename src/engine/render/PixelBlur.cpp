// Box-blurring a rectangle of pixels.
#include "engine/render/PixelBlur.h"

#include <algorithm>

namespace engine {
namespace {

using Lanes = PixelBlur::Lanes;

inline Lanes Spread(uint32_t p) {
    const uint64_t e = p & 0x00ff00ffu;
    const uint64_t o = (p >> 8) & 0x00ff00ffu;
    return {(e & 0xffu) | ((e & 0xff0000u) << 16), (o & 0xffu) | ((o & 0xff0000u) << 16)};
}

// The mean of summed lanes: each lane times the 16.16 inverse of the window, rounded. A lane's
// product stays under 2^32, so lanes never carry into each other.
inline uint32_t Mean(const Lanes& sum, uint32_t inverse) {
    constexpr uint64_t kHalf = 0x0000800000008000ull;
    const uint64_t e = sum.even * inverse + kHalf;
    const uint64_t o = sum.odd * inverse + kHalf;
    return static_cast<uint32_t>(((e >> 16) & 0xff) | ((e >> 32) & 0xff0000) | (((o >> 16) & 0xff) << 8) |
                                 (((o >> 32) & 0xff0000) << 8));
}

// One box pass along a line of n pixels, from `src` to `dst` (never the same).
void BoxLine(const uint32_t* src, uint32_t* dst, int n, int r, uint32_t inverse) {
    Lanes sum;
    auto add = [&](uint32_t p) {
        const Lanes l = Spread(p);
        sum.even += l.even;
        sum.odd += l.odd;
    };
    auto sub = [&](uint32_t p) {
        const Lanes l = Spread(p);
        sum.even -= l.even;
        sum.odd -= l.odd;
    };
    // The window starts centred on the first pixel, the edge pixel repeated to its left.
    for (int i = -r; i <= r; ++i)
        add(src[std::clamp(i, 0, n - 1)]);
    for (int i = 0; i < n; ++i) {
        dst[i] = Mean(sum, inverse);
        sub(src[std::max(i - r, 0)]);
        add(src[std::min(i + r + 1, n - 1)]);
    }
}

// One vertical box pass over w columns of h rows, from `src` (rows `w` apart) to `dst` (rows
// `pitch` apart), row by row so that memory is read in order: each column keeps its running sums.
void BoxColumns(const uint32_t* src, uint32_t* dst, int w, int h, int pitch, int r, uint32_t inverse,
                std::vector<Lanes>& sums) {
    sums.assign(static_cast<size_t>(w), Lanes{});
    auto row = [&](int y) { return src + static_cast<ptrdiff_t>(std::clamp(y, 0, h - 1)) * w; };
    for (int i = -r; i <= r; ++i) {
        const uint32_t* line = row(i);
        for (int x = 0; x < w; ++x) {
            const Lanes l = Spread(line[x]);
            sums[x].even += l.even;
            sums[x].odd += l.odd;
        }
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* out = dst + static_cast<ptrdiff_t>(y) * pitch;
        const uint32_t* leaving = row(y - r);
        const uint32_t* entering = row(y + r + 1);
        for (int x = 0; x < w; ++x) {
            out[x] = Mean(sums[x], inverse);
            const Lanes a = Spread(leaving[x]);
            const Lanes b = Spread(entering[x]);
            sums[x].even += b.even - a.even;
            sums[x].odd += b.odd - a.odd;
        }
    }
}

}  // namespace

void PixelBlur::Blur(uint32_t* pixels, int width, int height, int pitch, IntRect area, int radius,
                     Scratch& scratch) {
    area = area.Intersect({0, 0, width, height});
    if (radius <= 0 || area.Empty() || !pixels) return;
    const int w = area.width;
    const int h = area.height;
    const int rx = std::min(radius, w);
    const int ry = std::min(radius, h);
    // Rounded down, so that a window of 255s never means more than 255.
    const uint32_t inverseX = (1u << 16) / static_cast<uint32_t>(2 * rx + 1);
    const uint32_t inverseY = (1u << 16) / static_cast<uint32_t>(2 * ry + 1);
    scratch.image.resize(static_cast<size_t>(w) * h);
    uint32_t* origin = pixels + static_cast<ptrdiff_t>(area.y) * pitch + area.x;
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int y = 0; y < h; ++y)
            BoxLine(origin + static_cast<ptrdiff_t>(y) * pitch,
                    scratch.image.data() + static_cast<size_t>(y) * w, w, rx, inverseX);
        BoxColumns(scratch.image.data(), origin, w, h, pitch, ry, inverseY, scratch.sums);
    }
}

}  // namespace engine
