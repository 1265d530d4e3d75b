// S_EffectButton: a button that, while not selected, is greyed by a colour effect and takes no taps.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/HueEffect.h"

class S_EffectButton : public engine::Component {
public:
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::HueEffect> effect;
    std::vector<engine::Ref<engine::Object>> toggleTargets;

    // Takes the button and the effect of its own object, adding them when missing.
    void OnCreate() override;
    // Targets shown, button interactable, effect off; DeActivateButton does the opposite.
    void ActivateButton() { SetActivate(true); }
    void DeActivateButton() { SetActivate(false); }
    void SetActivate(bool IsActive);
};
