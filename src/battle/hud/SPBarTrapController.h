// UI::SPBarTrapController: the owner of a trap's charge (use) bar, shown only for traps whose card
// gives them more than one use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

namespace UI {

class SPBarTrap;

class SPBarTrapController : public engine::Component {
public:
    SPBarTrapController() = default;
    SPBarTrapController(const SPBarTrapController& other);

    bool isShow = true;
    engine::Ref<SPBarTrap> bar;

    // Binds the trap; with MaxAp above 1 and MaxAp in the card's own stats, takes an "SPBarTrap"
    // (once) over this transform and marks it shown, else marks it not shown.
    virtual void Activate(Trap* trap);
    // cur of max uses; only while a bar exists and is shown.
    virtual void UpdateBar(float cur, float max);
    // Returns the bar to its pool.
    virtual void DeActivate();

    Trap* trap() const;

private:
    engine::Ref<Trap> trap_;
};

}  // namespace UI
