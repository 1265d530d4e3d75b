// The blur material modifier.
#include "ui/fader/UIBlur.h"

#include <algorithm>

#include "engine/render/QuadGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"

// Swaps in a blur material for the graphic and queues a blur of the screen area it covers.
// OnEnable makes the material, OnUpdate copies blurSize into it so that changes at run time show,
// and Modify reads the radius back from it when drawing. While there is no material, the base one
// is returned and Modify adds nothing.
UIBlur::MaterialPtr UIBlur::GetModifiedMaterial(const MaterialPtr& baseMaterial) const {
    return myMaterial ? myMaterial : baseMaterial;
}

void UIBlur::OnEnable() {
    engine::ShaderPtr shader = engine::Shader::Find(ShaderName);
    if (!shader) LogEx::logE(Owner(), "UIBlur: no shader {0}", ShaderName);
    myMaterial = std::make_shared<Material>(Material{"UIBlur", engine::Color::White(), shader});
    myMaterial->SetFloat(BlurSizeProperty, blurSize);
}

void UIBlur::OnUpdate() {
    if (myMaterial) myMaterial->SetFloat(BlurSizeProperty, blurSize);
}

void UIBlur::Modify(const engine::Graphic& graphic, engine::GraphicDrawContext& context) const {
    if (!myMaterial || myMaterial->Effect() != engine::ShaderEffect::Blur) return;
    engine::RectTransform* rect = graphic.GetRectTransform();
    if (rect == nullptr) return;
    const float radius = myMaterial->GetFloat(BlurSizeProperty) * context.PixelScale();
    // The screen box of the graphic's rectangle: only what lies behind it is blurred.
    const auto corners = engine::ScreenCorners(context.localToScreen, rect->GetRect());
    // A rotated rectangle has slanted sides, so the smallest and largest corner coordinates give
    // the upright box that encloses it.
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const glm::vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    // Works on a copy, so clearing the texture leaves the state for the graphic's own drawing as
    // it was.
    engine::DrawState state = context.state;
    state.texture = nullptr;
    context.list.AddBlur(state, {x0, y0, x1 - x0, y1 - y0}, radius);
}
