// TrapHudEntity: the transform on a trap that holds its HUD: the controllers of its bars, sell
// control, log and merge badge, the sell checker, and the anchors those elements follow.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Trap;
class TrapSellChecker;

namespace UI {
class HPBarTrapController;
class SPBarTrapController;
class HUDTrapSellController;
class HUDLogController;
class HUDMergeController;
}  // namespace UI

class TrapHudEntity : public engine::Component {
public:
    TrapHudEntity() = default;
    TrapHudEntity(const TrapHudEntity& other);

    engine::Ref<Trap> trap;
    engine::Ref<TrapSellChecker> sellChecker;
    engine::Ref<UI::HPBarTrapController> hpBar;
    engine::Ref<UI::SPBarTrapController> spBar;
    engine::Ref<UI::HUDTrapSellController> sellController;
    engine::Ref<UI::HUDLogController> log;
    engine::Ref<UI::HUDMergeController> mergeController;
    // Anchors, set on the template: where perk effects play, the merge-level pop, the merge badge,
    // the sell button and the selection frame.
    engine::Ref<engine::Object> userSkillFxPivot;
    engine::Ref<engine::Object> popMergePivot;
    engine::Ref<engine::Object> mgLvPivot;
    engine::Ref<engine::Object> sellBtnPivot;
    engine::Ref<engine::Object> selector;

    // Finds every controller not yet set on this object or below it.
    void OnCreate() override;

    // Once per pooled trap: binds the trap here, in the sell checker, the sell control and the
    // merge control.
    void Init(Trap* owner);
    // HP bar taken full and hidden until its first change, charge bar bound to the trap, sell
    // control and log activated.
    void Activate();
    // HP bar, charge bar, sell control, log and merge badge off.
    void DeActivate();
    // Sell control and merge control finished.
    void Fin();

    // An anchor's transform, or this transform when the template set none.
    engine::Transform* Anchor(const engine::Ref<engine::Object>& anchor) const;
};
