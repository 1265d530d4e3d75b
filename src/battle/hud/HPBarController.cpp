// UI::HPBarController: a monster's bar taken and returned with the monster.
#include "battle/hud/HPBarController.h"

#include "battle/hud/HPBar.h"
#include "battle/hud/HUDTake.h"

namespace UI {

// A copy holds no element of its own: it takes one when its unit activates.
HPBarController::HPBarController(const HPBarController& other) : engine::Component(other) {}

void HPBarController::Activate() {
    if (!hpBar_) hpBar_ = TakeHUD<HPBar>("HPBar");
    if (HPBar* bar = hpBar_.Get()) bar->Activate(&Tf());
}

void HPBarController::DeActivate() {
    if (HPBar* bar = hpBar_.Get()) bar->Recycle();
    hpBar_ = nullptr;
}

void HPBarController::ShowHPBar(float ratio) {
    if (HPBar* bar = hpBar_.Get()) bar->UpdateBar(ratio);
}

void HPBarController::CloseHpBar(float ratio) {
    if (HPBar* bar = hpBar_.Get()) bar->CloseHpBar(ratio);
}

void HPBarController::HideHpBar() {
    if (HPBar* bar = hpBar_.Get()) bar->HideHpBar();
}

}  // namespace UI
