// UI::HPBarController: the owner of a monster's pooled hit-point bar, which follows the unit it
// sits on. Its calls are virtual so that battle tests can watch them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace UI {

class HPBar;

class HPBarController : public engine::Component {
public:
    HPBarController() = default;
    HPBarController(const HPBarController& other);

    // Takes an "HPBar" from the pool under the HUD holder (once per activation) and puts it over
    // this controller's transform.
    virtual void Activate();
    // Returns the bar to its pool.
    virtual void DeActivate();
    // The bar's UpdateBar(ratio), ratio 0 to 1; nothing without a bar.
    virtual void ShowHPBar(float ratio);
    virtual void CloseHpBar(float ratio);
    virtual void HideHpBar();

    HPBar* bar() const { return hpBar_.Get(); }

private:
    engine::Ref<HPBar> hpBar_;
};

}  // namespace UI
