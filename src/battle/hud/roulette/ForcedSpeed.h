// UI::ForcedSpeed: the battle speed the skill popups force while they are open, shared by all of
// them so that popups opened over one another give the player back the speed from before the first.
#pragma once

#include <cstdint>

#include "data/tables/SpeedMode.h"
#include "foundation/RunState.h"

namespace UI {

class ForcedSpeed {
public:
    // The first hold keeps the current speed (also in RuntimeCacheMan's spdMode) and forces `mode`;
    // a hold while others are held only counts, so it cannot overwrite the kept speed with the
    // forced one.
    static void Hold(SpeedMode mode);
    // One hold fewer; the last one restores the kept speed (forced). Without a hold, nothing.
    static void Release();
    static int32_t Holders() { return S().holders; }
    // The speed the last release will restore.
    static SpeedMode Kept() { return S().kept; }

private:
    // The holds of this run.
    struct State {
        int32_t holders = 0;
        SpeedMode kept = SpeedMode::x1;
    };
    static State& S() { return RunState<State>(); }
};

}  // namespace UI
