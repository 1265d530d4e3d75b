// UI::HPBarTrap: a trap's hit-point bar: it fades out after a change only while the trap is above
// the design's show ratio, so a badly damaged trap keeps its bar in view.
#pragma once

#include "battle/hud/HPBar.h"

namespace UI {

class HPBarTrap : public HPBar {
public:
    static constexpr float kTrapFadeDuration = 0.5f;  // seconds

    HPBarTrap() = default;
    HPBarTrap(const HPBarTrap& other) : HPBar(other), hpShowingLeft_(other.hpShowingLeft_) {}

    // Reads the show ratio (Rules trapHpBarShowRatio, percent) and makes the tweens.
    void Init() override;
    void UpdateBar(float value) override;
    // Nothing while value is below the show ratio (a damaged trap keeps its bar).
    void CloseHpBar(float value) override;

    // The ratio (0 to 1) at or below which the bar stays shown.
    float hpShowingLeft() const { return hpShowingLeft_; }

protected:
    float FadeDuration() const override { return kTrapFadeDuration; }

private:
    float hpShowingLeft_ = 0.0f;
};

}  // namespace UI
