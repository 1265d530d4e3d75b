// SetCanvasBounds: safe area to panel anchors.
#include "ui/behaviour/SetCanvasBounds.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace {
// The share of the way from the full screen to the safe area the panel goes.
constexpr float kSafeShare = 0.8f;
}  // namespace

namespace UI {

void SetCanvasBounds::OnStart() {
    if (panel) Refresh();
}

void SetCanvasBounds::Refresh() {
    Refresh(engine::Screen::Current());
}

void SetCanvasBounds::Refresh(const engine::Screen& screen) {
    if (!panel) return;
    const glm::vec2 size = screen.Size();
    const engine::Rect safe = screen.SafeArea();
    const engine::Rect full{0.0f, 0.0f, size.x, size.y};
    const glm::vec2 upper = glm::vec2(1.0f) - minAnchorMargin;
    if (safe.x == full.x && safe.y == full.y && safe.width == full.width && safe.height == full.height) {
        panel->SetAnchors(minAnchorMargin, upper);
        return;
    }
    auto towards = [](float fullEdge, float safeEdge) {
        return fullEdge + kSafeShare * (safeEdge - fullEdge);
    };
    const glm::vec2 lo{towards(full.x, safe.x), towards(full.y, safe.y)};
    const glm::vec2 hi{towards(full.XMax(), safe.XMax()), towards(full.YMax(), safe.YMax())};
    panel->SetAnchors(glm::max(lo / size, minAnchorMargin), glm::min(hi / size, upper));
}

}  // namespace UI
