// GlyphRun: a stretch of text in one face at one pixel size, the unit labels are drawn in. Runs are
// shared between labels with the same text and drawn white, tinted per label, so a static label
// costs one cached texture and nothing per frame.
#pragma once

#include <memory>
#include <string>

#include "engine/render/FontFace.h"
#include "engine/render/TextureSource.h"

namespace engine {

class GlyphRun final : public TextureSource {
public:
    GlyphRun(std::shared_ptr<FontFace> face, std::string text);

    const std::string& Text() const { return text_; }
    const FontFace& Face() const { return *face_; }
    // Rendered size in pixels.
    glm::ivec2 Size() const override { return size_; }
    std::optional<Bitmap> Load() const override { return face_->Render(text_); }
    std::string Describe() const override { return "text \"" + text_ + "\""; }

private:
    std::shared_ptr<FontFace> face_;
    std::string text_;
    glm::ivec2 size_;
};

}  // namespace engine
