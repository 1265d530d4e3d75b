// UI::UIResultStar: one star of the result popup: its lit image scales in after a delay, then its
// effect and sound play. It runs on unscaled time, so the game speed never holds it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace UI {

class UIResultStar : public engine::Component {
public:
    UIResultStar() = default;
    UIResultStar(const UIResultStar& other)
        : engine::Component(other), imgOn(other.imgOn), fx(other.fx), sfx(other.sfx) {}

    engine::Ref<engine::Image> imgOn;  // the lit star
    engine::Ref<engine::ParticleSystem> fx;
    std::string sfx;  // sound id (layout value); empty plays nothing

    // Hidden at scale 0 when it becomes active; its tweens and pending effect end when inactive.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the lit image scaling to 1 over `time` seconds after `delay` seconds, with the effect
    // at the end of the delay.
    void Show(float time, float delay);
    void PlayFx();
    void Toggle(bool isOn);

    bool IsFxPending() const { return pendingFx_.IsActive(); }

private:
    void Stop();

    engine::Tween scale_;
    engine::Tween pendingFx_;
};

}  // namespace UI
