// UI::UITooltip: shows a tip object while the pointer hovers the widget or while it is selected.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace UI {

class UITooltip : public engine::Component,
                  public engine::IPointerEnterHandler,
                  public engine::IPointerExitHandler,
                  public engine::ISelectHandler,
                  public engine::IDeselectHandler {
public:
    engine::Ref<engine::Object> tips;
    // Placement settings kept for templates; the tip shows where its template put it.
    bool useMousePosition = false;
    glm::vec3 offset{0.0f};

    void StartHover(glm::vec3 position);
    void StopHover();

    void OnPointerEnter(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void OnSelect(engine::PointerEventData& data) override;
    void OnDeselect(engine::PointerEventData& data) override;
};

}  // namespace UI
