// SetCanvasBounds: fits a panel most of the way (0.8) from the full screen into the device's safe
// area, once, on its first frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Screen;
}  // namespace engine

namespace UI {

class SetCanvasBounds : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    // The least anchor inset kept on each side (0..1 of the screen).
    glm::vec2 minAnchorMargin{0.0f, 0.0f};

    void OnStart() override;
    // Against the current screen, or a given one.
    void Refresh();
    void Refresh(const engine::Screen& screen);
};

}  // namespace UI
