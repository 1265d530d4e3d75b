// UICloseArea: the hint's rewind, appearance and the button it unlocks.
#include "ui/behaviour/UICloseArea.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "ui/text/UIText.h"

namespace {
// Hides a hint and locks its button on enable, then pops the hint in and unlocks the button when
// the fade completes. With PlayWithAnimator the hiding and locking are skipped.
constexpr float kAppearTime = 0.5f;  // seconds
}

namespace UI {

void UICloseArea::OnEnable() {
    if (!PlayWithAnimator) {
        if (txt) {
            txt->Tf().SetLocalScale(glm::vec3(0.0f));
            txt->SetColor(engine::Color(1, 1, 1, 0));
        }
        if (btn) btn->SetInteractable(false);
    }
    if (AppearOnAwake) Appear();
}

void UICloseArea::Appear() {
    if (!txt) return;
    // Finishes a scale still running, so two tweens don't drive the same transform.
    engine::Tweens::Complete(&txt->Tf());
    engine::TransformTweens::Scale(txt->Tf(), 1.0f, kAppearTime).SetEase(engine::Ease::OutBounce);
    // The callback holds its own reference to the button and needs nothing from this component.
    engine::Ref<engine::Button> button = btn;
    txtFadeTween = txt->Fade(1.0f, kAppearTime).OnComplete([button] {
        if (button) button->SetInteractable(true);
    });
}

void UICloseArea::OnDisable() {
    if (txt) {
        engine::Tweens::Complete(&txt->Tf());
        engine::Tweens::Complete(txt.Get());
    }
    txtFadeTween.Kill(true);
}

}  // namespace UI
