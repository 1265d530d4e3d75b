// UIDoPop: the rise and the delayed fade.
#include "ui/behaviour/UIDoPop.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace UI {

// Plays a one-shot rise and fade on two independent targets, skipping whichever is missing. With
// the defaults the rise ends at 1 s and the fade runs from 0.5 s to 1.5 s.
void UIDoPop::OnCreate() {
    if (!cg) cg = GetComponent<engine::CanvasGroup>();
    if (!trf) trf = &Tf();
}

void UIDoPop::OnEnable() {
    if (isPlayOnEnable) Play();
}

void UIDoPop::OnDisable() {
    if (cg) engine::Tweens::Complete(cg.Get());
    if (trf) engine::Tweens::Complete(trf);
}

void UIDoPop::Play() {
    if (cg) {
        // Completed before the alpha is reset: finishing an old fade leaves the alpha at 0, which
        // would undo the reset if done afterwards.
        engine::Tweens::Complete(cg.Get());
        cg->SetAlpha(1.0f);
        engine::WidgetTweens::Alpha(*cg, 0.0f, AnimTime).SetDelay(fadeStartTime);
    }
    if (trf) {
        engine::Tweens::Complete(trf);
        engine::TransformTweens::LocalMoveY(*trf, height, AnimTime).SetEase(engine::Ease::OutCirc);
    }
}

}  // namespace UI
