// UI::UIResultOpenAnimationController: the result popup's opening on unscaled time: the progress
// bar fills to the share of waves cleared, the stars pop in one after another, and three stars
// light the rays.
#pragma once

#include <vector>

#include "battle/hud/Pop_StageResult.h"
#include "battle/hud/result/UIResultStar.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Slider.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

class UIResultOpenAnimationController : public engine::Component {
public:
    static constexpr float kStarTimeExtra = 0.2f;  // a star scales in over scaleOutTime plus this
    static constexpr float kStarStep = 1.5f;       // star i waits scaleOutTime x (i + 1) x this
    static constexpr float kRayDelay = 1.0f;       // seconds after the stars, for three stars

    UIResultOpenAnimationController() = default;
    UIResultOpenAnimationController(const UIResultOpenAnimationController& other)
        : engine::Component(other),
          progress(other.progress),
          stars(other.stars),
          bgRayFx(other.bgRayFx),
          winFxToggler(other.winFxToggler),
          scaleOutTime(other.scaleOutTime) {}

    engine::Ref<engine::Slider> progress;
    std::vector<engine::Ref<UIResultStar>> stars;
    engine::Ref<engine::ParticleSystem> bgRayFx;
    engine::Ref<ActiveToggler> winFxToggler;  // the win decoration
    engine::Sequence seq;
    float scaleOutTime = 0.2f;  // seconds of the progress bar

    void OnOpened() {}
    void OnClosed() { Rewind(); }

    void Play(const Pop_StageResult::Data& data);
    // Ends the sequence and the bar's tweens; the bar back to 0.
    void Rewind();

private:
    void ShowStars(int32_t starCount);
};

}  // namespace UI
