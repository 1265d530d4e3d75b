// Bitmap: an RGBA picture in memory (8 bits a channel, rows top to bottom), as loaded from a file,
// painted for placeholder art, rendered from text or read back from a frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Color.h"

struct SDL_Surface;

namespace engine {

class Bitmap {
public:
    Bitmap() = default;
    // A transparent black picture; sizes below 0 count as 0.
    Bitmap(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // Bytes R, G, B, A per pixel, rows top to bottom, no padding.
    const uint8_t* Data() const { return pixels_.data(); }
    uint8_t* Data() { return pixels_.data(); }
    size_t Pitch() const { return static_cast<size_t>(width_) * 4; }

    // Pixel (x, y) with y counted from the top row; outside the picture reads as clear.
    Color Pixel(int x, int y) const;
    // The same with y counted from the bottom row, the way screen positions are measured.
    Color PixelFromBottom(int x, int y) const { return Pixel(x, height_ - 1 - y); }
    void SetPixel(int x, int y, const Color& color);
    // Blends a colour over a pixel by its alpha times the coverage (0..1).
    void BlendPixel(int x, int y, const Color& color, float coverage);
    void Fill(const Color& color);

    // A PNG, JPEG or other picture SDL_image reads; the error text names the file and the cause.
    static std::optional<Bitmap> Load(const std::filesystem::path& path, std::string* error = nullptr);
    // A copy of an SDL surface of any pixel format (the surface stays the caller's); nullopt when
    // SDL cannot convert it, with the cause in SDL_GetError().
    static std::optional<Bitmap> FromSurface(SDL_Surface* surface);
    // False with a logged error when the file cannot be written.
    bool SavePng(const std::filesystem::path& path) const;

    // The looks drawn from one picture: luminance grey, a white silhouette that keeps the alpha
    // (tinted to draw outlines and flashes), and a hue turned by some degrees.
    Bitmap Greyscale() const;
    Bitmap Silhouette() const;
    Bitmap HueShifted(float degrees) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
