// UICloseTimer: the close hint of result popups: a warning text first, the close text once the
// popup is done; the close button catches taps from the warning on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Image.h"
#include "ui/text/UIText.h"

namespace UI {

class UICloseTimer : public engine::Component {
public:
    enum class State { None = 0, Appear = 1, Complete = 2 };

    // Seconds of game time before the hint appears by itself.
    float appearTime = 2.0f;
    engine::Ref<UIText> txtDesc;
    engine::Ref<engine::Image> btnImage;
    engine::Ref<engine::Animator> anim;
    std::string langWarning = "common32";
    std::string langClose = "common20";
    bool isSelfAppear = true;

    void OnEnable() override;
    void OnDisable() override;

    void SetState(State state);
    State GetState() const { return state_; }
    void AppearWithDelay();
    void Appear() { SetState(State::Appear); }
    void AppearWithoutDelay() { SetState(State::Appear); }
    // Cancels a scheduled appear.
    void OnComplete();

private:
    State state_ = State::None;
};

}  // namespace UI
