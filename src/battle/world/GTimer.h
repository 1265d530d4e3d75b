// GTimer: the battle's speed steps x0 to x4 and the engine time scale each one sets, so that all
// behaviour on scaled game time speeds up, slows down or stops together.
#pragma once

#include "data/tables/SpeedMode.h"
#include "foundation/RunState.h"
#include "foundation/SingletonMonoN.h"

// Found or created on first use and kept for the whole run; the step it holds carries over
// between battles.
class GTimer : public SingletonMonoN<GTimer> {
public:
    SpeedMode curMode = SpeedMode::x1;
    SpeedMode beforeMode = SpeedMode::x1;  // the step before the last change
    // The time scale of curMode (0 stopped, 1 normal speed), kept for the run.
    struct SpeedSlot {
        float value = 1.0f;
    };
    static inline RunField<SpeedSlot> speed;

    // The time scale of a step; a value outside x0..x4 runs at 1.
    static float TimeScaleOf(SpeedMode mode);
    // The scaled frame time in seconds of game time, a direct read of the engine's clock.
    static float dt();

    // Takes the step and applies its time scale; the current step again is ignored unless forced.
    void SetMode(SpeedMode mode, bool force = false);
    // The next step, back to x1 past GameConfig's MAX_SPEED_RELEASE.
    void SpeedUp();
    // Back to the step before the last change.
    void SetBeforeMode();
    float GetSpeed() const { return speed; }
    SpeedMode GetMode() const { return curMode; }
    // Sets the engine's time scale to `speed` and sends "ChangeSpeed" with curMode.
    void ChangeSpeed();

protected:
    // A new instance starts at x1, so the time scale it announces matches its step.
    void OnAwake() override;
};
