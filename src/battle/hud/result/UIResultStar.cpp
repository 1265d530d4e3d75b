// UI::UIResultStar: a star popping in.
#include "battle/hud/result/UIResultStar.h"

#include "app/sound/SoundMan.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"

namespace UI {

// Runs a star's entrance on two tweens with the same delay: one scales the lit image, the other
// fires the effect and sound. Enabling resets the image to inactive at scale 0, Show restarts both
// tweens, and disabling kills both so that nothing plays later.
void UIResultStar::OnEnable() {
    if (engine::Image* image = imgOn.Get()) {
        image->Owner()->SetActive(false);
        image->Owner()->Tf().SetLocalScale(glm::vec3(0.0f));
    }
}

void UIResultStar::OnDisable() {
    Stop();
}

void UIResultStar::Stop() {
    scale_.Kill();
    pendingFx_.Kill();
}

void UIResultStar::Show(float time, float delay) {
    Stop();
    if (engine::Image* image = imgOn.Get()) {
        engine::Object* lit = image->Owner();
        lit->SetActive(true);
        lit->Tf().SetLocalScale(glm::vec3(0.0f));
        scale_ = engine::TransformTweens::Scale(lit->Tf(), 1.0f, time)
                     .SetEase(engine::Ease::OutBack)
                     .SetDelay(delay)
                     .SetUpdate(true);
    }
    // The delayed call holds a Ref instead of a raw pointer, so a star that is gone by the end of
    // the delay is skipped.
    engine::Ref<UIResultStar> self(this);
    pendingFx_ = engine::Tween::DelayedCall(
        delay,
        [self] {
            if (UIResultStar* star = self.Get()) star->PlayFx();
        },
        true);
}

void UIResultStar::PlayFx() {
    if (engine::ParticleSystem* system = fx.Get()) system->Play();
    if (!sfx.empty()) {
        if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(sfx, 0, false);
    }
}

void UIResultStar::Toggle(bool isOn) {
    if (engine::Image* image = imgOn.Get()) image->Owner()->SetActive(isOn);
}

}  // namespace UI
