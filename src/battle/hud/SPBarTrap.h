// UI::SPBarTrap: a trap's charge bar: one segment per use and a fill at the uses left.
#pragma once

#include <vector>

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace UI {

class SPBarTrap : public HUD {
public:
    SPBarTrap() = default;
    SPBarTrap(const SPBarTrap& other)
        : HUD(other), bar(other.bar), holder(other.holder), pfSlot(other.pfSlot) {}

    engine::Ref<engine::Image> bar;
    engine::Ref<engine::Object> holder;
    // The template of one segment (an inactive object on the template).
    engine::Ref<engine::Object> pfSlot;
    std::vector<engine::Ref<engine::Object>> slots;

    // Nothing when max is below 1; else floor(max) new segments under holder and the fill at
    // cur / max.
    void UpdateBar(float cur, float max);
    void OnDestroy() override;

private:
    void ClearSlots();
};

}  // namespace UI
