// MonsterActiveTimer: the wait of one active, counted in scaled game time.
#pragma once

#include "battle/world/GTimer.h"

class MonsterActiveTimer {
public:
    // Both set the delay (seconds) and start the wait from zero.
    void Activate(float delay) { SetTimer(delay); }
    void SetTimer(float delay) {
        _delay = delay;
        _tick = 0.0f;
    }
    void Deactivate() {}
    // Adds this frame's game time.
    void Process() { _tick += GTimer::dt(); }
    bool IsReady() const { return _delay <= _tick; }
    void Clear() { _tick = 0.0f; }

    float delay() const { return _delay; }
    float tick() const { return _tick; }

private:
    float _delay = 0.0f;  // seconds
    float _tick = 0.0f;   // seconds waited so far
};
