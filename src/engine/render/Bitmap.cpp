// Pictures in memory: file loading and PNG writing through SDL_image, and the derived looks.
#include "engine/render/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

// Holds a picture as one tightly packed buffer, four bytes a pixel with straight (not
// premultiplied) alpha, which loading fills, the pixel methods edit and PNG writing hands to SDL.
// A file goes through Load into FromSurface, which converts whatever format SDL decoded into this
// layout. The derived looks work on a copy, so the source picture stays as it was. Width, height
// and buffer size must stay in step, because offsets are computed from the width and checked only
// against the two sizes.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // The cast comes before the multiplication, so the offset is computed in size_t and a large
    // picture cannot overflow int. In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3)
    // * 4 = 92.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = color.R8();
    p[1] = color.G8();
    p[2] = color.B8();
    p[3] = color.A8();
}

// Source-over blending for straight alpha: the colours are weighted by their alphas, then divided
// by the resulting alpha. White at alpha 0.5 over opaque black gives outA 1 and channels of 0.5,
// stored as 128. Over a fully clear pixel the old colour has no weight, so the new colour is
// stored unchanged with its own alpha.
void Bitmap::BlendPixel(int x, int y, const Color& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float alpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
    // Leaving here also keeps outA above zero, which the division in channel() relies on.
    if (alpha <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    float dstA = p[3] / 255.0f;
    float outA = alpha + dstA * (1.0f - alpha);
    auto channel = [&](float src, uint8_t dst) {
        float value = (src * alpha + (dst / 255.0f) * dstA * (1.0f - alpha)) / outA;
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    p[0] = channel(color.r, p[0]);
    p[1] = channel(color.g, p[1]);
    p[2] = channel(color.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

void Bitmap::Fill(const Color& color) {
    const uint8_t rgba[4] = {color.R8(), color.G8(), color.B8(), color.A8()};
    for (size_t i = 0; i < pixels_.size(); i += 4)
        std::memcpy(&pixels_[i], rgba, 4);
}

// On failure the result is nullopt and the text goes to error if one was given; on success error
// is left untouched.
std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = path.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // FromSurface makes its own copy of the pixels, so the decoded surface can be freed right
    // after, whether or not the conversion worked.
    std::optional<Bitmap> image = FromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (!image && error) *error = path.string() + ": " + SDL_GetError();
    return image;
}

std::optional<Bitmap> Bitmap::FromSurface(SDL_Surface* surface) {
    // RGBA32 means the byte order R, G, B, A in memory on any endianness, which is the layout of
    // the buffer.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return std::nullopt;
    Bitmap image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because SDL may pad its rows: the source steps by the
    // surface's pitch, the target by width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Data() + y * image.Pitch(),
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, image.Pitch());
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool Bitmap::SavePng(const std::filesystem::path& path) const {
    if (Empty()) {
        Log::Error("cannot write an empty picture to " + path.string());
        return false;
    }
    // The surface borrows the pixel buffer instead of copying it, so the buffer must outlive it,
    // and freeing the surface leaves the pixels alone. The const_cast is only there because SDL
    // takes a non-const pointer; saving just reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_, 32,
                                           static_cast<int>(Pitch()), SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("cannot write " + path.string() + ": " + SDL_GetError());
        return false;
    }
    int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error("cannot write " + path.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Bitmap Bitmap::Greyscale() const {
    Bitmap out = *this;
    for (size_t i = 0; i < out.pixels_.size(); i += 4) {
        uint8_t* p = &out.pixels_[i];
        // Rec. 601 luma, what players read as "the same picture, greyed".
        auto luma = static_cast<uint8_t>(std::lround(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]));
        // Alpha is left as it is. The weights add up to 1, so the grey stays within a byte; pure
        // red (255, 0, 0) becomes 76.
        p[0] = p[1] = p[2] = luma;
    }
    return out;
}

Bitmap Bitmap::Silhouette() const {
    Bitmap out = *this;
    for (size_t i = 0; i < out.pixels_.size(); i += 4) {
        // Only the colour bytes turn white, in fully clear pixels too; the fourth byte keeps the
        // shape.
        out.pixels_[i] = out.pixels_[i + 1] = out.pixels_[i + 2] = 255;
    }
    return out;
}

Bitmap Bitmap::HueShifted(float degrees) const {
    // Rotation of the colour about the grey axis in RGB space: keeps luminance roughly and needs no
    // conversion to HSV per pixel.
    const float angle = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float k = 1.0f / 3.0f;
    const float q = std::sqrt(k);
    // Each row adds up to 1, so greys map to themselves. At 120 degrees c is -0.5 and q * s is
    // 0.5, which makes the rows (0, 0, 1), (1, 0, 0) and (0, 1, 0): red turns to green, green to
    // blue and blue to red.
    const float m[3][3] = {
        {c + (1 - c) * k, k * (1 - c) - q * s, k * (1 - c) + q * s},
        {k * (1 - c) + q * s, c + k * (1 - c), k * (1 - c) - q * s},
        {k * (1 - c) - q * s, k * (1 - c) + q * s, c + k * (1 - c)},
    };
    Bitmap out = *this;
    for (size_t i = 0; i < out.pixels_.size(); i += 4) {
        uint8_t* p = &out.pixels_[i];
        // The three inputs are read before the loop overwrites p, since each output row needs the
        // old values of all three channels.
        float rgb[3] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
        for (int row = 0; row < 3; ++row) {
            float v = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
            // A rotated saturated colour can leave the 0..1 cube, so it is clamped before it
            // becomes a byte.
            p[row] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
    }
    return out;
}

}  // namespace engine
