// FontFace: one font file opened at one pixel size, with its metrics, measuring and rendering.
// Faces keep the font library initialised for as long as any of them lives, so a text run cached
// by a label may outlive the view that made it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/FontFinder.h"

struct _TTF_Font;

namespace engine {

class FontFace {
public:
    // Opens the face; throws std::runtime_error naming the file when it cannot be opened.
    FontFace(const FontFile& file, int pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int PixelSize() const { return pixelSize_; }
    // Pixels above and below the baseline, the height of a rendered line and the distance
    // between baselines.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Height() const { return height_; }
    int LineSkip() const { return lineSkip_; }

    bool HasGlyph(char32_t codePoint) const;
    // Width and height of a rendered line of text, in pixels.
    glm::ivec2 Measure(std::string_view utf8) const;
    // The text drawn white with its alpha; nullopt (logged) when the renderer fails.
    std::optional<Bitmap> Render(std::string_view utf8) const;

private:
    std::shared_ptr<void> library_;
    _TTF_Font* font_ = nullptr;
    int pixelSize_;
    int ascent_ = 0;
    int descent_ = 0;
    int height_ = 0;
    int lineSkip_ = 0;
};

}  // namespace engine
