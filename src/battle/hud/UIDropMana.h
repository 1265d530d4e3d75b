// UI::UIDropMana: the "+ n" mana text that rises from where mana was gained (a sold trap, a
// killed monster, an early wave start, a merge bonus), green when a bonus raised it. Pooled as
// "UIDropMana" in the "HUD" pool; it recycles itself after its animation time.
#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/HUD.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

class UIDropMana : public HUD {
public:
    static constexpr const char* kTemplate = "UIDropMana";
    static constexpr float kRise = 80.0f;         // canvas units the text rises by
    static constexpr float kIconPunch = 0.5f;     // of the icon's scale
    static constexpr float kIconPunchTime = 0.5f;  // seconds
    static constexpr float kIconPunchDelay = 0.1f;

    UIDropMana() = default;
    UIDropMana(const UIDropMana& other)
        : HUD(other),
          txtAmount(other.txtAmount),
          holder(other.holder),
          cg(other.cg),
          icon(other.icon),
          animTime(other.animTime) {}

    // Set by the template; a missing part is simply not animated.
    engine::Ref<engine::Text> txtAmount;
    engine::Ref<engine::Object> holder;  // the part that rises, text and icon
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Image> icon;
    float animTime = 1.5f;  // seconds of game time before it recycles itself

    // Takes a "UIDropMana" under the stage's HUD holder, follows followTarget and shows the amount,
    // green when hasBonus, white otherwise. None without the pool or the template (logged there).
    static UIDropMana* Gen(engine::Transform* followTarget, int32_t amount, bool hasBonus);
    // baseAmount + addAmount in green when addAmount is above 0, else baseAmount in white.
    static UIDropMana* Gen(engine::Transform* followTarget, int32_t baseAmount, int32_t addAmount);

    // Once, when the pool makes it: the rise, the fade and the icon punch, paused and kept for reuse.
    void Init() override;
    // Follows the target and schedules its own recycle after animTime.
    void Activate(engine::Transform* target) override;
    // Cancels the scheduled recycle.
    void DeActivate() override;
    // "+ {amount}" in the colour, then the rise, the fade and the punch from their beginnings.
    virtual void Show(int32_t amount, engine::Color color);

    const engine::Tween& holderTweener() const { return holderTweener_; }
    const engine::Tween& cgTweener() const { return cgTweener_; }
    const engine::Tween& iconTweener() const { return iconTweener_; }

private:
    // Builds again any of the three that is gone (never built, or killed with all tweens at a
    // stage's end).
    void BuildTweens();

    engine::Tween holderTweener_;
    engine::Tween cgTweener_;
    engine::Tween iconTweener_;
    engine::Tween recycle_;
};

}  // namespace UI
