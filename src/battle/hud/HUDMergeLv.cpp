// UI::HUDMergeLv: the merge badge's look and its punch on showing.
#include "battle/hud/HUDMergeLv.h"

#include <algorithm>

#include "data/tables/DisplaySettings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace UI {

namespace {
// The badge's punch: scale offset, seconds, vibrato, elasticity.
constexpr glm::vec3 kPunch(0.3f, 0.3f, 0.0f);
constexpr float kPunchTime = 0.2f;
constexpr int kVibrato = 5;
constexpr float kElasticity = 0.4f;
}  // namespace

void HUDMergeLv::Activate(engine::Transform* target) {
    HUD::Activate(target);
    engine::Object* box = holder.Get();
    if (box == nullptr) return;
    // A reused badge, or one activated again in mid-punch, may have a tween running and a scale
    // off 1. The tween is killed first so that it can't write over the reset, and the new punch
    // then starts from scale 1.
    engine::Tweens::Kill(&box->Tf());
    box->Tf().SetLocalScale(glm::vec3(1.0f));
    engine::TransformTweens::PunchScale(box->Tf(), kPunch, kPunchTime, kVibrato, kElasticity);
}

void HUDMergeLv::DeActivate() {
    if (engine::Object* box = holder.Get()) {
        // Stops the punch before the badge goes back to the pool, as HUD::Recycle calls this
        // first.
        engine::Tweens::Kill(&box->Tf());
        box->Tf().SetLocalScale(glm::vec3(1.0f));
    }
}

void HUDMergeLv::SetLv(int32_t mgLv) {
    // Level 3 shows the max text; level 1 shows icons 1 and 2, level 2 icons 2 and 3.
    const bool isMax = mgLv > 2;
    if (Toggler* toggle = toggleMaxLv.Get()) toggle->SetToggle(isMax);
    const DisplaySettings& display = DisplaySettings::InOrDefault();
    if (isMax) {
        if (engine::Text* text = txtMaxLv.Get()) {
            text->SetText(display.GetMgLvStr(mgLv));
            text->SetColor(display.GetMgLvCol(mgLv));
        }
        // The icons keep their earlier sprites here.
        return;
    }
    if (engine::Image* before = iconBefore.Get()) before->SetSprite(display.GetMgLvIcon(mgLv));
    if (engine::Image* after = iconAfter.Get()) after->SetSprite(display.GetMgLvIcon(std::min(3, mgLv + 1)));
}

}  // namespace UI
