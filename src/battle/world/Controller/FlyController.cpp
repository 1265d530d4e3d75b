// FlyController: flying monsters take off when they first start.
#include "battle/world/Controller/FlyController.h"

#include "battle/world/ControlEntity.h"
#include "battle/world/Monster.h"
#include "engine/physics/PlatformerBody.h"

namespace {
constexpr float kStartFlySpeed = 4.0f;  // units per second, until the first stat computation
}

FlyController::FlyController(const FlyController& other) = default;

void FlyController::Init(ControlEntity* control) {
    _control = control;
    const Monster* monster = control != nullptr ? control->monster() : nullptr;
    isFly = monster != nullptr && monster->GetLocate() == LocateType::sky;
    if (isFly) {
        SetPermitted(true);
        SetFlySpeed(kStartFlySpeed);
    }
}

void FlyController::OnStart() {
    PlatformerFly::OnStart();
    if (isFly) StartFlying();
}
