// UI::UIDamage: a damage text that rises and fades over its target, then recycles itself.
#pragma once

#include <string>

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace UI {

class UIDamage : public HUD {
public:
    static constexpr const char* kTemplate = "UIDamage";
    static constexpr float kRise = 60.0f;  // units of the HUD holder

    UIDamage() = default;
    UIDamage(const UIDamage& other)
        : HUD(other), txtDmg(other.txtDmg), holder(other.holder), animTime_(other.animTime_) {}

    engine::Ref<engine::Text> txtDmg;
    engine::Ref<engine::Object> holder;

    // Takes a "UIDamage" under the HUD holder over followTarget and shows text; none without a pool
    // or template.
    static UIDamage* Gen(engine::Transform* followTarget, const std::string& text, engine::Color color);
    void Show(const std::string& text, engine::Color color);
    // Kills the tweens and the pending recycle.
    void DeActivate() override;
    float animTime() const { return animTime_; }

private:
    float animTime_ = 1.0f;  // seconds of game time
    engine::Tween move_;
    engine::Tween fade_;
    engine::Tween recycle_;
};

}  // namespace UI
