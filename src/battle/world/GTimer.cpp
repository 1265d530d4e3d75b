// GTimer's speed steps, the wrap of the speed button and the "ChangeSpeed" announcement.
#include "battle/world/GTimer.h"

#include <cstdint>

#include "data/tables/Constant.h"
#include "data/tables/GameConfig.h"
#include "engine/core/Time.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

// Maps the battle's speed steps to time scales and applies them to the engine clock. A change runs
// through SetMode, which remembers the step it leaves, stores the new scale and has ChangeSpeed
// set the clock before listeners are told.
float GTimer::TimeScaleOf(SpeedMode mode) {
    switch (mode) {
        case SpeedMode::x0:
            return 0.0f;
        case SpeedMode::x1:
            return 1.0f;
        case SpeedMode::x2:
            return 1.5f;
        case SpeedMode::x3:
            return 2.0f;
        case SpeedMode::x4:
            return 3.0f;
    }
    return 1.0f;
}

float GTimer::dt() {
    return engine::Time::Delta();
}

void GTimer::OnAwake() {
    speed = TimeScaleOf(curMode);
}

void GTimer::SetMode(SpeedMode mode, bool force) {
    if (mode == curMode && !force) return;
    // The step being left is saved on each change, so SetBeforeMode swaps: from x1 to x3, one call
    // returns to x1 and a second goes to x3 again.
    beforeMode = curMode;
    curMode = mode;
    speed = TimeScaleOf(mode);
    ChangeSpeed();
}

void GTimer::SpeedUp() {
    const SpeedMode top = GameConfig::InOrDefault().MAX_SPEED_RELEASE;
    auto next = static_cast<SpeedMode>(static_cast<int32_t>(curMode) + 1);
    // With a top of x3, x4 wraps to x1.
    if (static_cast<int32_t>(next) > static_cast<int32_t>(top)) next = SpeedMode::x1;
    SetMode(next, false);
}

void GTimer::SetBeforeMode() {
    SetMode(beforeMode, false);
}

void GTimer::ChangeSpeed() {
    engine::Time::SetScale(speed);
    DevelopeCommon::Broadcaster<SpeedMode>::SendEvent(Constant::Event::ChangeSpeed, curMode,
                                                      DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}
