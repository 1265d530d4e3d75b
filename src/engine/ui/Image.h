// Image: a UI graphic showing a sprite (or a plain colour without one): simple, nine-sliced or
// filled (horizontally, vertically or radially, from an origin, by an amount), with the looks the
// screens use: greyscale, an outline around the picture, and a cut-out hole where another
// rectangle shows through (the hole lets taps through as well).
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 (from a corner)
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180 (from an edge) 0 bottom,
// 1 left, 2 top, 3 right; radial 360 (from the centre) 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class ImageLook { Normal, Greyscale };

class Image : public Graphic {
public:
    const SpritePtr& GetSprite() const { return sprite_; }
    void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    ImageLook Look() const { return look_; }
    void SetLook(ImageLook look) { look_ = look; }
    // A material in place of the default one: its shader sets the look (greyscale or normal);
    // null goes back to the default material.
    const std::shared_ptr<const Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> material) {
        look_ = material && material->Effect() == ShaderEffect::Greyscale ? ImageLook::Greyscale
                                                                          : ImageLook::Normal;
        material_ = std::move(material);
    }
    // An outline of a width in screen pixels around the picture's shape; 0 for none.
    void SetOutline(Color color, float widthPixels) {
        outlineColor_ = color;
        outlineWidth_ = widthPixels;
    }
    float OutlineWidth() const { return outlineWidth_; }
    // The rectangle cut out of the image (null for none).
    RectTransform* CutOutHole() const { return hole_.Get(); }
    void SetCutOutHole(RectTransform* hole) { hole_ = hole; }

    // Sizes the rectangle to the sprite's native size (pixels at 100 pixels per unit).
    void SetNativeSize();
    // The sprite's native size in UI units, or (0, 0) without a sprite.
    glm::vec2 NativeSize() const;

    bool HitTest(glm::vec2 screenPoint, const glm::mat4& localToScreen) const override;
    std::optional<float> PreferredSize(RectAxis axis) const override;

protected:
    void Populate(GraphicDrawContext& context) const override;

private:
    engine::Rect DrawRect() const;
    void AddShape(GraphicDrawContext& context, const DrawState& state, const engine::Rect& rect,
                  glm::vec2 offset, const Color& color) const;
    std::optional<engine::Rect> HoleInLocal() const;

    SpritePtr sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    ImageLook look_ = ImageLook::Normal;
    std::shared_ptr<const Material> material_;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 0.0f;
    Ref<RectTransform> hole_;
};

}  // namespace engine
