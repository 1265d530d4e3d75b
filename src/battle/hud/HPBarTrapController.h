// UI::HPBarTrapController: the owner of a trap's pooled hit-point bar, which shows while the trap
// is damaged below the design's threshold, selected or hovered for a merge.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class HPBarTrap;

class HPBarTrapController : public engine::Component {
public:
    HPBarTrapController() = default;
    HPBarTrapController(const HPBarTrapController& other);

    engine::Ref<HPBarTrap> bar;

    virtual void Init() {}
    // Takes an "HPBarTrap" (once) and puts it over this transform, full and hidden; value unused.
    virtual void Activate(float value);
    // Returns the bar to its pool.
    virtual void DeActivate();
    // Finishes the bar and forgets it.
    virtual void Fin();
    // The bar's UpdateBar(ratio): shows it, and fades it out again while above the threshold.
    virtual void UpdateBar(float value);
    // On: shows the bar at value at once; off: hides it unless the trap is below the threshold.
    virtual void ToggleHpBar(bool isOn, float value);
};

}  // namespace UI
