// UI::UISlotStageResultReward: the older gains slot of the result popup (an icon and "x n" that an
// ad could double). The popup lists its gains with reward slots now; this one stays for its layout.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/slot/UISlot.h"

namespace UI {

class UISlotStageResultReward : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotStageResultReward";
    static constexpr float kDoubleTime = 0.5f;  // seconds the doubled count types in over

    UISlotStageResultReward() = default;
    UISlotStageResultReward(const UISlotStageResultReward& other)
        : UISlot(other), icon(other.icon), txtCount(other.txtCount) {}

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtCount;
    engine::Tween txtTween;
    int32_t value = 0;

    // A slot from the pool under holder showing the sprite and "x{count}" in white; none when the
    // pool has none (logged there).
    static UISlotStageResultReward* Gen(const engine::SpritePtr& sprite, int32_t count, engine::Object* holder);
    void Set(const engine::SpritePtr& sprite, int32_t count);
    // Doubles the count and types the new one in green, numerals scrambled on the way.
    void ChangeValueDouble();
    void KillTxtTween();
    void Recycle() override;
};

}  // namespace UI
