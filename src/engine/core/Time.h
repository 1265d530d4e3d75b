// Game time as the current runtime keeps it: scaled and unscaled frame deltas, the scaled clock,
// real time since start-up, the time scale and the frame count.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    double delta = 0;            // scaled seconds of this frame
    double unscaledDelta = 0;    // seconds of this frame, unaffected by the time scale
    double elapsed = 0;          // scaled seconds since start-up
    double unscaledElapsed = 0;  // unscaled seconds since start-up
    double real = 0;             // real seconds since start-up (runs through time scale 0)
    double scale = 1;
    double maxDelta = 0.1;       // a frame's raw time is clamped to this before scaling
    int64_t frame = 0;           // frames begun since start-up
};

// Static reads of the current runtime's time.
class Time {
public:
    static float Delta();
    static float UnscaledDelta();
    static double Elapsed();
    static double UnscaledElapsed();
    static double RealSinceStartup();
    static float Scale();
    // Negative scales are refused (0 is kept).
    static void SetScale(float scale);
    static int64_t Frame();
    static const TimeState& State();
};

}  // namespace engine
