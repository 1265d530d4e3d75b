// UI::ForcedSpeed: the count of open speed-forcing popups and the speed kept for the last one.
#include "battle/hud/roulette/ForcedSpeed.h"

#include "battle/world/GTimer.h"
#include "data/rules/RuntimeCacheMan.h"

namespace UI {

// Counts overlapping holds on the battle speed and restores the earlier mode when the count
// returns to 0, so each Hold needs its own Release. With two holds, the first Release only lowers
// the count to 1.
void ForcedSpeed::Hold(SpeedMode mode) {
    State& state = S();
    int32_t& holders = state.holders;
    SpeedMode& kept = state.kept;
    GTimer* timer = GTimer::In();
    if (holders == 0) {
        kept = timer != nullptr ? timer->GetMode() : SpeedMode::x1;
        if (RuntimeCacheMan* cache = RuntimeCacheMan::In()) cache->spdMode = kept;
    }
    ++holders;
    // Each hold applies its own mode, even over an earlier one.
    if (timer != nullptr) timer->SetMode(mode, true);
}

void ForcedSpeed::Release() {
    State& state = S();
    int32_t& holders = state.holders;
    const SpeedMode kept = state.kept;
    if (holders <= 0) return;
    if (--holders > 0) return;
    if (RuntimeCacheMan* cache = RuntimeCacheMan::In()) cache->spdMode = kept;
    if (GTimer* timer = GTimer::In()) timer->SetMode(kept, true);
}

}  // namespace UI
