// UI::UIDropMana: the "+ n" mana text that rises from where mana was gained (a sold trap, a
// killed monster, an early wave start), green when a bonus raised it. Pooled as "UIDropMana" in
// the "HUD" pool; it recycles itself after its animation time.
#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/HUD.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace UI {

class UIDropMana : public HUD {
public:
    static constexpr const char* kTemplate = "UIDropMana";

    UIDropMana() = default;
    UIDropMana(const UIDropMana& other) : HUD(other), txtAmount(other.txtAmount), animTime(other.animTime) {}

    engine::Ref<engine::Text> txtAmount;  // set by the template; without it nothing is written
    float animTime = 1.5f;                // seconds of game time before it recycles itself

    // Takes a "UIDropMana" under the stage's HUD holder, follows followTarget and shows the amount,
    // green when hasBonus, white otherwise. None without the pool or the template (logged there).
    static UIDropMana* Gen(engine::Transform* followTarget, int32_t amount, bool hasBonus);

    // Follows the target and schedules its own recycle after animTime.
    void Activate(engine::Transform* target) override;
    // Cancels the scheduled recycle.
    void DeActivate() override;
    // "+ {amount}" in the colour.
    virtual void Show(int32_t amount, engine::Color color);

private:
    engine::Tween recycle_;
};

}  // namespace UI
