// UICloseArea: the tap-to-close hint of reward popups: it pops in and only then lets the close
// button work.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "ui/text/UIText.h"

namespace UI {

class UICloseArea : public engine::Component {
public:
    engine::Ref<UIText> txt;
    engine::Ref<engine::Button> btn;
    bool AppearOnAwake = true;
    bool PlayWithAnimator = false;

    void OnEnable() override;
    void OnDisable() override;
    // Scales the hint in and fades it up over 0.5 s of game time; the button works once the fade ends.
    void Appear();

private:
    engine::Tween txtFadeTween;
};

}  // namespace UI
