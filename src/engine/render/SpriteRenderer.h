// SpriteRenderer: draws a sprite in the world at its object's placement: tinted, with alpha,
// mirrored, at the sprite's own size (pixels / pixels per unit) or a given draw size, whole or
// nine-sliced, with an optional flash (the sprite's silhouette blended over it in a colour).
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced };

class SpriteRenderer : public Renderer {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    SpriteDrawMode DrawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // World units. Without a draw size the sprite's own size is used.
    glm::vec2 Size() const;
    void SetSize(glm::vec2 size) { size_ = size; }
    void ClearSize() { size_.reset(); }
    // The flash: a colour and how much of it covers the sprite (0..1).
    void SetFlash(Color color, float phase) {
        flashColor_ = color;
        flashPhase_ = phase;
    }
    float FlashPhase() const { return flashPhase_; }

    // The drawn rectangle in the object's local space (the pivot at the origin).
    Rect LocalRect() const;

    void Submit(WorldDrawContext& context) const override;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    std::optional<glm::vec2> size_;
    Color flashColor_ = Color::White();
    float flashPhase_ = 0.0f;
};

}  // namespace engine
