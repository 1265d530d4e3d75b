// UI::UIPopMergeLv: the pop label of a trap's merge level, shown on every activation and merge.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "battle/hud/UIPop.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

class UIPopMergeLv : public UIPop {
public:
    // Seconds of the rise and of the fade.
    static constexpr float kMoveTime = 1.0f;
    static constexpr float kFadeTime = 1.0f;

    UIPopMergeLv() = default;
    UIPopMergeLv(const UIPopMergeLv& other)
        : UIPop(other),
          moveYPos(other.moveYPos),
          holder(other.holder),
          cg(other.cg),
          icon(other.icon),
          txtLv(other.txtLv) {}

    float moveYPos = 100.0f;  // units the holder rises, set on the template
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtLv;

    // The pop of kind's template, set to mgLv and shown at the world position pos.
    static UIPopMergeLv* GenPop(PopKind kind, int32_t mgLv, glm::vec3 pos);

    // The level's icon; below 3 the text is transparent, at 3 the max-level text in its colour.
    void Init(int32_t mgLv);
    void Activate(glm::vec3 pos) override;
    void DeActivate() override { KillTweens(); }
};

}  // namespace UI
