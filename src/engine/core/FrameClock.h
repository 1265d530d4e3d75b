// Where each frame's raw duration comes from: a fixed step for headless runs and tests, or the
// steady clock with frame pacing for a window.
#pragma once

#include <chrono>

namespace engine {

class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous call (the first call gives the first frame's length).
    virtual double Advance() = 0;
    // Real seconds since the clock was made.
    virtual double RealSinceStart() const = 0;
    // Called after a frame; a paced clock sleeps out the rest of the frame's budget.
    virtual void EndFrame() {}
};

// Every frame lasts exactly one step; a stall can be injected to test clamping.
class FixedFrameClock : public FrameClock {
public:
    explicit FixedFrameClock(double step = 1.0 / 60.0) : step_(step) {}
    double Advance() override;
    double RealSinceStart() const override { return real_; }
    double Step() const { return step_; }
    void SetStep(double step) { step_ = step; }
    // The next frame lasts this many seconds longer (real time moves with it).
    void AddStall(double seconds) { stall_ += seconds; }

private:
    double step_;
    double stall_ = 0;
    double real_ = 0;
};

// Real time; EndFrame sleeps so that frames start no faster than the target rate.
class SteadyFrameClock : public FrameClock {
public:
    explicit SteadyFrameClock(int targetFps = 60);
    double Advance() override;
    double RealSinceStart() const override;
    void EndFrame() override;

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    Clock::time_point last_;
    Clock::duration budget_;
    Clock::time_point frameStart_;
};

}  // namespace engine
