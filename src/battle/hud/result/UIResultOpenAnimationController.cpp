// UI::UIResultOpenAnimationController: the result's opening sequence.
#include "battle/hud/result/UIResultOpenAnimationController.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"

namespace UI {

// Runs the opening as one sequence: the bar fills, ShowStars starts the stars with staggered
// delays, and a full score adds the rays. Play rewinds first, so a replay starts from an empty bar
// without leftovers of the previous run, and OnClosed uses the same Rewind.
void UIResultOpenAnimationController::Play(const Pop_StageResult::Data& data) {
    Rewind();
    if (ActiveToggler* decoration = winFxToggler.Get()) {
        decoration->SetToggle(data.isWin);
        decoration->Apply();
    }
    const int32_t starCount = data.starCount;
    seq = engine::Sequence::Create().SetUpdate(true);
    if (engine::Slider* bar = progress.Get()) {
        seq.Append(engine::WidgetTweens::Value(*bar, data.GetProgress(), scaleOutTime));
    } else {
        // Without a bar the same time passes, so the stars keep their timing.
        seq.AppendInterval(scaleOutTime);
    }
    engine::Ref<UIResultOpenAnimationController> self(this);
    seq.AppendCallback([self, starCount] {
        if (UIResultOpenAnimationController* controller = self.Get()) controller->ShowStars(starCount);
    });
    // The wait counts from the stars' start, not their end. By default the third star scales in
    // from 0.9 to 1.3 seconds after that moment, and the rays begin at 1.0.
    if (starCount > 2) {
        seq.AppendInterval(kRayDelay);
        seq.AppendCallback([self] {
            UIResultOpenAnimationController* controller = self.Get();
            engine::ParticleSystem* rays = controller != nullptr ? controller->bgRayFx.Get() : nullptr;
            if (rays != nullptr) rays->Play();
        });
    }
}

void UIResultOpenAnimationController::ShowStars(int32_t starCount) {
    // Capped by the stars present; a zero or negative count shows none.
    const int32_t shown = std::min<int32_t>(starCount, static_cast<int32_t>(stars.size()));
    for (int32_t i = 0; i < shown; ++i) {
        if (UIResultStar* star = stars[static_cast<size_t>(i)].Get())
            star->Show(scaleOutTime + kStarTimeExtra, scaleOutTime * static_cast<float>(i + 1) * kStarStep);
    }
}

void UIResultOpenAnimationController::Rewind() {
    // The sequence and the bar's tweens end before the reset, so neither can move the bar off 0
    // afterwards.
    seq.Kill();
    if (engine::Slider* bar = progress.Get()) {
        engine::Tweens::Kill(bar);
        bar->SetValue(0.0f);
    }
}

}  // namespace UI
