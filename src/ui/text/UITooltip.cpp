// Hover tip.
#include "ui/text/UITooltip.h"

#include "engine/ui/PointerEventData.h"

namespace UI {

// Pointer enter and select both switch the tip object on, and pointer exit and deselect both
// switch it off. No count of open reasons is kept, so the latest event decides. An empty tip
// reference is skipped.
void UITooltip::StartHover(glm::vec3 /*position*/) {
    if (engine::Object* tip = tips.Get()) tip->SetActive(true);
}

void UITooltip::StopHover() {
    if (engine::Object* tip = tips.Get()) tip->SetActive(false);
}

void UITooltip::OnPointerEnter(engine::PointerEventData& data) {
    StartHover(glm::vec3(data.position, 0.0f));
}

void UITooltip::OnPointerExit(engine::PointerEventData& /*data*/) {
    StopHover();
}

void UITooltip::OnSelect(engine::PointerEventData& /*data*/) {
    StartHover(Tf().Position());
}

void UITooltip::OnDeselect(engine::PointerEventData& /*data*/) {
    StopHover();
}

}  // namespace UI
