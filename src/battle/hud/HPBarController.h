// UI::HPBarController: the owner of a unit's pooled hit-point bar, which follows the unit it sits on.
#pragma once

#include "engine/core/Component.h"

namespace UI {

class HPBarController : public engine::Component {
public:
    // Takes the bar from its pool the first time, then reuses it.
    virtual void Activate() = 0;
    // Returns the bar to its pool.
    virtual void DeActivate() = 0;
    // Shows the bar filled to ratio (0 to 1); nothing before the bar exists.
    virtual void ShowHPBar(float ratio) = 0;
    virtual void HideHpBar() = 0;

protected:
    HPBarController() = default;
    HPBarController(const HPBarController& other) = default;
};

}  // namespace UI
