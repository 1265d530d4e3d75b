// UI::UIDropGold: the gold twin of the rising mana text ("+ n" that rises and fades), pooled as
// "UIDropGold" in the "HUD" pool. Nothing in the battle shows gold this way yet.
#pragma once

#include <cstdint>

#include "battle/hud/HUD.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace UI {

class UIDropGold : public HUD {
public:
    static constexpr const char* kTemplate = "UIDropGold";
    static constexpr float kRise = 120.0f;  // canvas units

    UIDropGold() = default;
    UIDropGold(const UIDropGold& other)
        : HUD(other), txtAmount(other.txtAmount), holder(other.holder), cg(other.cg), animTime(other.animTime) {}

    engine::Ref<engine::Text> txtAmount;
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::CanvasGroup> cg;
    float animTime = 1.5f;  // seconds of game time before it recycles itself

    // Takes a "UIDropGold" under the stage's HUD holder, follows the target and shows the amount.
    static UIDropGold* Gen(engine::Transform* followTarget, int32_t amount);

    // Follows the target and schedules its own recycle after animTime.
    void Activate(engine::Transform* target) override;
    // Kills the rise and the fade and cancels the scheduled recycle.
    void DeActivate() override;
    // "+ {amount}", then the rise and the fade from the bottom, fully shown.
    void Show(int32_t amount);

private:
    engine::Tween move_;
    engine::Tween fade_;
    engine::Tween recycle_;
};

}  // namespace UI
