// Direct blending of quads into the offscreen surface.
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/PixelBlend.h"
#include "engine/render/TextureSource.h"

namespace engine {
namespace {

// Draws rectangles, plain or textured, straight into a caller's 32-bit pixel buffer. DrawQuad
// rounds the target to whole pixels, cuts it to the clip, then blends row by row. Texture pixels
// come from two caches: Base holds each picture premultiplied with its variant applied, and Scaled
// holds resized or mirrored copies made from it. Both stamp entries with frame_, which BeginFrame
// advances and DropUnused compares against. SetTarget must come before any clearing, and
// BeginFrame once per frame, or the scaling allowance is never renewed.
uint32_t PremultipliedColor(const Color& c) {
    return PixelBlend::Premultiply(c.R8(), c.G8(), c.B8(), c.A8());
}

// A tint for premultiplied pixels: the colour channels carry the alpha too.
PixelTint TintOf(const Color& c) {
    // Full strength is 256, not 255, which needs the 16-bit type. Red 0.5 at alpha 0.5 gives 0.25,
    // stored as 64.
    auto scale = [](float v) {
        return static_cast<uint16_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256.0f));
    };
    return {scale(c.r * c.a), scale(c.g * c.a), scale(c.b * c.a), scale(c.a)};
}

// The low byte of the variant picks the look and the bits above it hold the hue shift: 0x7800 is
// look 0 with a shift of 120. The look is applied first, so the hue shift works on its result.
Bitmap ApplyVariant(Bitmap pixels, uint32_t variant) {
    const auto look = static_cast<TextureLook>(variant & 0xff);
    const int hue = static_cast<int>(variant >> 8);
    if (look == TextureLook::Greyscale) pixels = pixels.Greyscale();
    if (look == TextureLook::Silhouette) pixels = pixels.Silhouette();
    if (hue != 0) pixels = pixels.HueShifted(static_cast<float>(hue));
    return pixels;
}

}  // namespace

// The pitch counts pixels, not bytes, because it is added to a uint32_t pointer. The buffer
// remains the caller's, so this must be called again whenever it moves or changes size.
void SoftwareRasterizer::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
}

void SoftwareRasterizer::BeginFrame() {
    ++frame_;
    scalingsThisFrame_ = 0;
}

void SoftwareRasterizer::Clear(const Color& color) {
    const uint32_t value = (static_cast<uint32_t>(color.A8()) << 24) |
                           (static_cast<uint32_t>(color.R8()) << 16) |
                           (static_cast<uint32_t>(color.G8()) << 8) | color.B8();
    // Rows are filled one at a time because the pitch may exceed the width; the padding between
    // them is left untouched.
    for (int y = 0; y < height_; ++y)
        std::fill(pixels_ + y * pitch_, pixels_ + y * pitch_ + width_, value);
}

void SoftwareRasterizer::Clear(const Rect& area, const Color& color) {
    const uint32_t value = (static_cast<uint32_t>(color.A8()) << 24) |
                           (static_cast<uint32_t>(color.R8()) << 16) |
                           (static_cast<uint32_t>(color.G8()) << 8) | color.B8();
    const int x0 = std::clamp(static_cast<int>(std::lround(area.x)), 0, width_);
    const int x1 = std::clamp(static_cast<int>(std::lround(area.XMax())), 0, width_);
    // The area has y up while rows run down, so its upper edge gives the first row: at height 100,
    // an area from y 10 to 30 covers rows 70 to 89. Clamping leaves nothing to fill when it lies
    // outside.
    const int top = std::clamp(height_ - static_cast<int>(std::lround(area.YMax())), 0, height_);
    const int bottom = std::clamp(height_ - static_cast<int>(std::lround(area.y)), 0, height_);
    for (int y = top; y < bottom; ++y)
        std::fill(pixels_ + y * pitch_ + x0, pixels_ + y * pitch_ + x1, value);
}

// Records for each row the half-open span from the first to the last pixel whose alpha, the top
// byte, is not zero. A fully clear row ends with first equal to last, which DrawQuad skips. Clear
// pixels between the two ends stay in the span.
void SoftwareRasterizer::MeasureRows(Pixels& pixels) {
    pixels.rows.assign(static_cast<size_t>(pixels.height), {0, 0});
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = pixels.data.data() + static_cast<size_t>(y) * pixels.width;
        int first = 0;
        while (first < pixels.width && (row[first] >> 24) == 0)
            ++first;
        int last = pixels.width;
        while (last > first && (row[last - 1] >> 24) == 0)
            --last;
        pixels.rows[static_cast<size_t>(y)] = {static_cast<uint16_t>(std::min(first, 65535)),
                                               static_cast<uint16_t>(std::min(last, 65535))};
    }
}

const SoftwareRasterizer::Pixels& SoftwareRasterizer::Base(const TextureSource& source, uint32_t variant) {
    BaseKey key{source.Id(), variant};
    auto it = base_.find(key);
    if (it != base_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Pixels pixels;
    pixels.lastUsed = frame_;
    auto loaded = source.Load();
    if (!loaded || loaded->Empty()) {
        // The failure is cached too, so a source that cannot load is not tried again on every
        // draw, only after its entry has been dropped.
        pixels.failed = true;
    } else {
        Bitmap picture = ApplyVariant(std::move(*loaded), variant);
        pixels.width = picture.Width();
        pixels.height = picture.Height();
        pixels.data.resize(static_cast<size_t>(pixels.width) * pixels.height);
        const uint8_t* p = picture.Data();
        for (size_t i = 0; i < pixels.data.size(); ++i, p += 4)
            pixels.data[i] = PixelBlend::Premultiply(p[0], p[1], p[2], p[3]);
        if (pixels.width <= 65535) MeasureRows(pixels);
    }
    return base_.emplace(key, std::move(pixels)).first->second;
}

// Returns the cached copy for this exact source rectangle, size and flip, or makes one. The cache
// is searched before the limits, so copies already made stay usable once the frame's allowance is
// spent. Null means no copy was made, and DrawQuad then passes the refusal on.
const SoftwareRasterizer::Pixels* SoftwareRasterizer::Scaled(const Pixels& base, const ScaledKey& key) {
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Widened before multiplying, since a product such as 65536 x 65536 would overflow int and
    // slip past the limit.
    if (scalingsThisFrame_ >= kScalingsPerFrame || static_cast<int64_t>(key.w) * key.h > 2048 * 2048)
        return nullptr;
    ++scalingsThisFrame_;
    Pixels out;
    out.width = key.w;
    out.height = key.h;
    out.lastUsed = frame_;
    out.data.resize(static_cast<size_t>(key.w) * key.h);
    // Bilinear sampling at pixel centres, in premultiplied space so edges do not darken.
    auto fetch = [&](int x, int y) {
        // Clamped to the source rectangle rather than the whole picture, so neighbouring images in
        // a shared texture do not bleed into the edges.
        x = std::clamp(x, key.sx, key.sx + key.sw - 1);
        y = std::clamp(y, key.sy, key.sy + key.sh - 1);
        return base.data[static_cast<size_t>(y) * base.width + x];
    };
    const float kx = static_cast<float>(key.sw) / key.w;
    const float ky = static_cast<float>(key.sh) / key.h;
    for (int y = 0; y < key.h; ++y) {
        const int ry = key.flipY ? key.h - 1 - y : y;
        const float fy = key.sy + (ry + 0.5f) * ky - 0.5f;
        // Has to be floor, as a cast rounds towards zero. Going from 4 columns to 8 with sx 0,
        // column 0 samples at 0.5 * 0.5 - 0.5 = -0.25, giving x0 -1 and tx 0.75; a cast would give
        // 0 and a negative weight.
        const int y0 = static_cast<int>(std::floor(fy));
        const float ty = fy - y0;
        for (int x = 0; x < key.w; ++x) {
            const int rx = key.flipX ? key.w - 1 - x : x;
            const float fx = key.sx + (rx + 0.5f) * kx - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx));
            const float tx = fx - x0;
            const uint32_t p00 = fetch(x0, y0), p10 = fetch(x0 + 1, y0), p01 = fetch(x0, y0 + 1),
                           p11 = fetch(x0 + 1, y0 + 1);
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                auto c = [&](uint32_t p) { return static_cast<float>((p >> shift) & 0xff); };
                float top = c(p00) + (c(p10) - c(p00)) * tx;
                float bottom = c(p01) + (c(p11) - c(p01)) * tx;
                auto v = static_cast<uint32_t>(std::lround(top + (bottom - top) * ty));
                result |= std::min(v, 255u) << shift;
            }
            out.data[static_cast<size_t>(y) * key.w + x] = result;
        }
    }
    MeasureRows(out);
    return &scaled_.emplace(key, std::move(out)).first->second;
}

IntRect SoftwareRasterizer::TargetClip(const DrawCommand& command) const {
    IntRect clip{0, 0, width_, height_};
    if (command.clipped) {
        const IntRect& c = command.clip;
        // Turns the y-up clip into top-down rows: at height 100, a clip at y 10 with height 30
        // starts at row 60.
        clip = clip.Intersect({c.x, height_ - (c.y + c.height), c.width, c.height});
    }
    return clip;
}

// True means the quad is finished, including when nothing was visible or its picture failed to
// load. False means there is no target or no scaled copy; no pixel has been written by then, so
// the caller can draw the quad another way.
bool SoftwareRasterizer::DrawQuad(const DrawCommand& command) {
    if (!pixels_) return false;
    // Edges are rounded, not the size, so quads sharing an edge meet exactly: 0 to 10.4 and 10.4
    // to 20.8 become columns 0 to 10 and 10 to 21.
    const int x0 = static_cast<int>(std::lround(command.target.x));
    const int x1 = static_cast<int>(std::lround(command.target.XMax()));
    const int top = height_ - static_cast<int>(std::lround(command.target.YMax()));
    const int bottom = height_ - static_cast<int>(std::lround(command.target.y));
    const int w = x1 - x0;
    const int h = bottom - top;
    if (w <= 0 || h <= 0) return true;
    const IntRect clip = TargetClip(command);
    const int cx0 = std::max(x0, clip.x);
    const int cx1 = std::min(x1, clip.x + clip.width);
    const int cy0 = std::max(top, clip.y);
    const int cy1 = std::min(bottom, clip.y + clip.height);
    // Leaving before Base means a fully clipped quad neither loads its texture nor keeps it fresh
    // in the cache.
    if (cx0 >= cx1 || cy0 >= cy1) return true;
    const bool additive = command.blend == BlendMode::Additive;

    if (!command.texture) {
        const uint32_t color = PremultipliedColor(command.color);
        for (int y = cy0; y < cy1; ++y) {
            uint32_t* row = pixels_ + y * pitch_ + cx0;
            if (additive) {
                PixelBlend::FillAdd(row, color, cx1 - cx0);
            } else {
                PixelBlend::FillOver(row, color, cx1 - cx0);
            }
        }
        return true;
    }

    const Pixels& base = Base(*command.texture, command.variant);
    if (base.failed) return true;
    int sx = static_cast<int>(std::lround(command.source.x));
    int sy = static_cast<int>(std::lround(command.source.y));
    int sw = static_cast<int>(std::lround(command.source.width));
    int sh = static_cast<int>(std::lround(command.source.height));
    // A source rectangle beyond the picture is cut to it.
    sx = std::clamp(sx, 0, base.width);
    sy = std::clamp(sy, 0, base.height);
    // With a 64-pixel picture and sx 48, a width of 32 is cut to 16. The target keeps its size, so
    // those 16 columns are stretched over it.
    sw = std::clamp(sw, 0, base.width - sx);
    sh = std::clamp(sh, 0, base.height - sy);
    if (sw <= 0 || sh <= 0) return true;

    const Pixels* pixels = &base;
    int ox = sx;  // where the quad's first column and row lie in `pixels`
    int oy = sy;
    // Only an unflipped quad at its natural size reads the base picture directly. A scaled copy
    // holds just the source rectangle, so its origin is 0, 0.
    if (!(sw == w && sh == h && !command.flipX && !command.flipY)) {
        const Pixels* scaled = Scaled(base, {command.texture->Id(), command.variant, sx, sy, sw, sh, w, h,
                                             command.flipX, command.flipY});
        if (!scaled) return false;
        pixels = scaled;
        ox = 0;
        oy = 0;
    }
    const PixelTint tint = TintOf(command.color);
    for (int y = cy0; y < cy1; ++y) {
        const int py = oy + (y - top);
        // Only the part of the row that is not clear, inside the clip.
        const auto [first, last] = pixels->rows.empty() ? std::pair<uint16_t, uint16_t>{0, 65535}
                                                        : pixels->rows[static_cast<size_t>(py)];
        // Moves the row's span into target columns. With x0 100, ox 16 and first 20, drawing
        // starts at column 104; a first of 5 gives 89, which cx0 cuts back so pixels left of the
        // source rectangle stay out.
        const int from = std::max(cx0, x0 + (first - ox));
        const int to = std::min(cx1, x0 + (last - ox));
        if (from >= to) continue;
        uint32_t* row = pixels_ + y * pitch_ + from;
        // Rows of a small quad are far apart in memory: ask for the next one early.
        if (y + 1 < cy1) {
            for (int k = 0; k < to - from; k += 16)
                __builtin_prefetch(row + pitch_ + k, 1);
        }
        const uint32_t* source =
            pixels->data.data() + static_cast<size_t>(py) * pixels->width + ox + (from - x0);
        if (additive) {
            PixelBlend::Add(row, source, to - from, tint);
        } else {
            PixelBlend::Over(row, source, to - from, tint);
        }
    }
    return true;
}

void SoftwareRasterizer::DropUnused() {
    // Each textured draw refreshes the base entry before looking for a scaled copy, so a picture
    // is not dropped while its copies are still in use.
    std::erase_if(base_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    std::erase_if(scaled_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

void SoftwareRasterizer::DropAll() {
    base_.clear();
    scaled_.clear();
}

}  // namespace engine
