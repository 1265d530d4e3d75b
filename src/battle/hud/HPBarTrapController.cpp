// UI::HPBarTrapController: a trap's bar taken and returned with the trap.
#include "battle/hud/HPBarTrapController.h"

#include "battle/hud/HPBarTrap.h"
#include "battle/hud/HUDTake.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
HPBarTrapController::HPBarTrapController(const HPBarTrapController& other) : engine::Component(other) {}

void HPBarTrapController::Activate(float /*value*/) {
    if (!bar) bar = TakeHUD<HPBarTrap>("HPBarTrap");
    if (HPBarTrap* taken = bar.Get()) taken->Activate(&Tf());
}

void HPBarTrapController::DeActivate() {
    if (HPBarTrap* taken = bar.Get()) taken->Recycle();
    bar = nullptr;
}

void HPBarTrapController::Fin() {
    if (HPBarTrap* taken = bar.Get()) taken->Fin();
    bar = nullptr;
}

void HPBarTrapController::UpdateBar(float value) {
    if (HPBarTrap* taken = bar.Get()) taken->UpdateBar(value);
}

void HPBarTrapController::ToggleHpBar(bool isOn, float value) {
    HPBarTrap* taken = bar.Get();
    if (taken == nullptr) return;
    if (isOn) {
        taken->ShowHpBar(value);
    } else {
        taken->CloseHpBar(value);
    }
}

}  // namespace UI
