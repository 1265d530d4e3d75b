// TrapHudEntity: the trap's HUD controllers driven with the trap's lifecycle.
#include "battle/traps/TrapHudEntity.h"

#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/hud/HUDMergeController.h"
#include "battle/hud/HUDTrapSellController.h"
#include "battle/hud/SPBarTrapController.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapSellChecker.h"

// Passes the trap's lifecycle calls on to its HUD controllers, testing each reference first so
// that a trap lacking one of them still works. OnCreate fills the empty slots, Init binds the
// trap, and Activate and DeActivate switch the elements on and off. Init has to come before
// Activate, which hands the trap stored there to the charge bar and the log. Copying takes over
// each reference as it stands.
TrapHudEntity::TrapHudEntity(const TrapHudEntity& other)
    : engine::Component(other),
      trap(other.trap),
      sellChecker(other.sellChecker),
      hpBar(other.hpBar),
      spBar(other.spBar),
      sellController(other.sellController),
      log(other.log),
      mergeController(other.mergeController),
      userSkillFxPivot(other.userSkillFxPivot),
      popMergePivot(other.popMergePivot),
      mgLvPivot(other.mgLvPivot),
      sellBtnPivot(other.sellBtnPivot),
      selector(other.selector) {}

namespace {
// A slot that is already set is never searched for, so the template's wiring wins over whatever
// else lies below. T is deduced from the slot, which decides what is looked for.
template <class T>
void FindMissing(const TrapHudEntity& self, engine::Ref<T>& slot) {
    if (!slot) slot = self.GetComponentInChildren<T>(true);
}
}  // namespace

void TrapHudEntity::OnCreate() {
    FindMissing(*this, sellChecker);
    FindMissing(*this, hpBar);
    FindMissing(*this, spBar);
    FindMissing(*this, sellController);
    FindMissing(*this, log);
    FindMissing(*this, mergeController);
}

// The result is never null, so callers can use it without a check; an anchor that is unset or gone
// falls back to the holder's own transform.
engine::Transform* TrapHudEntity::Anchor(const engine::Ref<engine::Object>& anchor) const {
    engine::Object* object = anchor.Get();
    return object != nullptr ? &object->Tf() : &Tf();
}

void TrapHudEntity::Init(Trap* owner) {
    trap = owner;
    if (TrapSellChecker* checker = sellChecker.Get()) checker->Init(owner);
    if (UI::HUDTrapSellController* sell = sellController.Get()) sell->Init(owner);
    if (UI::HUDMergeController* merge = mergeController.Get()) merge->Init(owner);
}

void TrapHudEntity::Activate() {
    // Null when Init has not run; the charge bar and the log then receive that null.
    Trap* owner = trap.Get();
    if (UI::HPBarTrapController* bar = hpBar.Get()) bar->Activate(1.0f);
    if (UI::SPBarTrapController* charge = spBar.Get()) charge->Activate(owner);
    if (UI::HUDTrapSellController* sell = sellController.Get()) sell->Activate();
    if (UI::HUDLogController* line = log.Get()) line->Activate(owner);
}

void TrapHudEntity::DeActivate() {
    if (UI::HPBarTrapController* bar = hpBar.Get()) bar->DeActivate();
    if (UI::SPBarTrapController* charge = spBar.Get()) charge->DeActivate();
    if (UI::HUDTrapSellController* sell = sellController.Get()) sell->DeActivate();
    if (UI::HUDLogController* line = log.Get()) line->DeActivate();
    // Activate does not start this control, but it is turned off here as well, so a badge shown in
    // the meantime does not stay on.
    if (UI::HUDMergeController* merge = mergeController.Get()) merge->DeActivate();
}

void TrapHudEntity::Fin() {
    if (UI::HUDTrapSellController* sell = sellController.Get()) sell->Fin();
    if (UI::HUDMergeController* merge = mergeController.Get()) merge->Fin();
}
