// UI::MergeArrowController: the pooled merge arrow at this transform.
#include "battle/hud/MergeArrowController.h"

#include "app/effects/AnimationObject.h"
#include "app/pools/PoolFactory.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
MergeArrowController::MergeArrowController(const MergeArrowController& other) : engine::Component(other) {}

void MergeArrowController::Toggle(bool isOn) {
    if (isOn) {
        if (!arrow) arrow = PoolFactory::GenerateAnimObject<>(kArrowTemplate, nullptr);
        if (AnimationObject* shown = arrow.Get()) {
            shown->SetPosition(Tf().Position());
            shown->Activate();
        }
        return;
    }
    if (AnimationObject* shown = arrow.Get()) shown->Recycle();
    arrow = nullptr;
}

}  // namespace UI
