// Graphics: colours, effects and hit tests.
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/render/QuadGeometry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEffect.h"

namespace engine {

// Holds what drawn UI elements share: finding their rectangle and canvas, mixing the colour,
// drawing with effects and testing hits. Draw lets the enabled effects change the context, has the
// subclass populate it, then lets the same effects add to the result. HitTest takes the
// rectangle's corners to the screen and asks for the point to lie on one side of all four edges.
bool QuadContains(const std::array<glm::vec2, 4>& c, glm::vec2 p) {
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < 4; ++i) {
        glm::vec2 a = c[i];
        glm::vec2 b = c[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A cross product of zero sets neither flag, so a point on an edge counts as inside.
        if (cross > 0) positive = true;
        if (cross < 0) negative = true;
        if (positive && negative) return false;
    }
    return true;
}

void Graphic::OnCreate() {
    Owner()->GetOrAddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return Owner() ? Owner()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    return Owner() ? Owner()->GetComponentInParent<Canvas>(true) : nullptr;
}

glm::mat4 Graphic::LocalToScreen() const {
    Canvas* canvas = GetCanvas();
    // Without a canvas, world coordinates are taken as screen pixels.
    glm::mat4 toScreen = canvas ? canvas->WorldToScreenMatrix() : glm::mat4(1.0f);
    if (RectTransform* rect = GetRectTransform()) rect->WorldCorners();  // brings the placement up to date
    return toScreen * Tf().LocalToWorld();
}

Color Graphic::FinalColor(const GraphicDrawContext& context) const {
    Color c = color_ * stateTint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::Draw(GraphicDrawContext& context, bool withEffects) const {
    if (!withEffects) {
        Populate(context);
        return;
    }
    std::vector<UiEffect*> effects;
    for (UiEffect* effect : Owner()->GetComponents<UiEffect>()) {
        if (effect->Enabled()) effects.push_back(effect);
    }
    // Effects work on a copy, so their changes to matrix, alpha and hue do not reach the caller's
    // context. The draw list is a reference and stays shared.
    GraphicDrawContext local = context;
    for (UiEffect* effect : effects)
        effect->Modify(*this, local);
    Populate(local);
    for (UiEffect* effect : effects)
        effect->AddAfter(*this, local);
}

bool Graphic::HitTest(glm::vec2 screenPoint, const glm::mat4& localToScreen) const {
    RectTransform* rect = GetRectTransform();
    if (!rect) return false;
    return QuadContains(ScreenCorners(localToScreen, rect->GetRect()), screenPoint);
}

std::optional<float> Graphic::PreferredSize(RectAxis) const {
    return std::nullopt;
}

}  // namespace engine
