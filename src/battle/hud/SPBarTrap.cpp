// UI::SPBarTrap: the segments and the fill of a charge bar.
#include "battle/hud/SPBarTrap.h"

#include <cmath>

namespace UI {

// Slots whose object is already gone are skipped, but their entries are dropped too.
void SPBarTrap::ClearSlots() {
    for (engine::Ref<engine::Object>& slot : slots) {
        if (engine::Object* made = slot.Get()) engine::Object::Destroy(made);
    }
    slots.clear();
}

void SPBarTrap::UpdateBar(float cur, float max) {
    // Returns before ClearSlots, so the earlier segments and fill stay as they were; it also keeps
    // the division below away from zero.
    if (max < 1.0f) return;
    ClearSlots();
    engine::Object* segment = pfSlot.Get();
    engine::Object* parent = holder.Get();
    if (segment != nullptr && parent != nullptr) {
        // Only whole uses get a segment, while the fill divides by the unrounded max: cur 2 of max
        // 2.5 makes two segments and a fill of 0.8.
        const int count = static_cast<int>(std::floor(max));
        for (int i = 0; i < count; ++i) {
            engine::Object* made = engine::Object::Instantiate(*segment, parent);
            // The template is inactive, so its copy has to be switched on.
            made->SetActive(true);
            slots.emplace_back(made);
        }
    }
    if (engine::Image* fill = bar.Get()) fill->SetFillAmount(cur / max);
}

void SPBarTrap::OnDestroy() {
    slots.clear();
}

}  // namespace UI
