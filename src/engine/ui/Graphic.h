// Graphic: the base of every drawn UI element (images, raw images, texts). It has a colour, a
// tint that buttons set for their states, and whether it is a target of pointer hits. Graphics
// draw in their RectTransform's rectangle; effects on the same object change how.
#pragma once

#include <array>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/ui/GraphicDrawContext.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // A colour multiplied in by selectables (normal, highlighted, pressed, disabled).
    const Color& StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas at or above the object, or null.
    Canvas* GetCanvas() const;
    // The matrix from the rectangle's local space to screen pixels (through the canvas's camera).
    glm::mat4 LocalToScreen() const;

    // Draws with the object's effects applied (the frame says when the object has none).
    void Draw(GraphicDrawContext& context, bool withEffects = true) const;
    // Whether a screen point (pixels, y up) hits this graphic, given its local-to-screen matrix.
    virtual bool HitTest(glm::vec2 screenPoint, const glm::mat4& localToScreen) const;
    // The size the element wants for layout along an axis, in local units; nullopt for none.
    virtual std::optional<float> PreferredSize(RectAxis axis) const;

    void OnCreate() override;

protected:
    // Adds the graphic's drawing; `context` already holds the effects.
    virtual void Populate(GraphicDrawContext& context) const = 0;
    // The colour to draw with: colour, tint and the groups' alpha.
    Color FinalColor(const GraphicDrawContext& context) const;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_ = true;
};

// Whether a point lies in the convex quad with corners in order (either winding).
bool QuadContains(const std::array<glm::vec2, 4>& corners, glm::vec2 point);

}  // namespace engine
