// RawImage: a UI graphic showing a picture through a UV rectangle (0..1 of the picture, y up);
// values outside 0..1 repeat the picture, which scrolling backgrounds use.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    // The picture: the whole rectangle of a sprite.
    const SpritePtr& Texture() const { return texture_; }
    void SetTexture(SpritePtr texture) { texture_ = std::move(texture); }
    const engine::Rect& UvRect() const { return uvRect_; }
    // Widths and heights of 0 or below are refused (kept).
    void SetUvRect(engine::Rect uv);

protected:
    void Populate(GraphicDrawContext& context) const override;

private:
    SpritePtr texture_;
    engine::Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
