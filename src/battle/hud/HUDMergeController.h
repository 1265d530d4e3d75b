// UI::HUDMergeController: the merge-level badge over a trap, shown while a dragged card that could
// merge into the trap hovers its tile.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

namespace UI {

class HUDMergeLv;

class HUDMergeController : public engine::Component {
public:
    HUDMergeController() = default;
    HUDMergeController(const HUDMergeController& other);

    engine::Ref<HUDMergeLv> mergeLv;

    virtual void Init(Trap* trap);
    virtual void Fin();
    // On: the badge (taken once) over the trap's mgLvPivot at its merge level, and its HP bar shown;
    // off: the badge recycled and the HP bar closed.
    virtual void Toggle(bool isOn);
    // Recycles the badge.
    virtual void DeActivate();

    Trap* trap() const;

private:
    engine::Ref<Trap> trap_;
};

}  // namespace UI
