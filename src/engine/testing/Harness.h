// The headless test harness: a runtime with null backends and a fixed step, a seeded random
// generator, an injected device clock, a captured log and a temporary data folder. An exception from a hook, routine or callback fails the test unless the
// test says it expects one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"
#include "engine/render/View.h"

namespace engine::testing {

struct HarnessOptions {
    double step = 1.0 / 60.0;  // seconds per frame
    bool start = true;         // build the first scene at once
    int firstScene = 0;
    uint32_t seed = 12345;  // the global generator's seed and every clock-based seed
    // The injected device clock: 2024-03-06 03:00:00 UTC, in UTC; it moves with the frames.
    int64_t utcNowMs = 1709694000000;
    int64_t utcOffsetSeconds = 0;
    bool deviceClockFollowsFrames = true;
    // A view (screen, input, sorting layers, drawing) for UI tests; none when not set.
    std::optional<ViewOptions> view{};
    // Registers scenes before the first one is built.
    std::function<void(SceneManager&)> scenes{};
};

class Harness {
public:
    Harness();
    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& GetRuntime() { return *runtime_; }
    FixedFrameClock& Clock() { return *clock_; }
    FixedDeviceClock& Device() { return *device_; }
    // The view asked for in the options, or null.
    View* GetView() { return view_.get(); }
    CaptureLogSink& LogLines() { return *log_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    void StepFrames(int frames);
    // Steps the whole frames that make up this many seconds of unscaled time.
    void StepSeconds(double seconds);
    // Steps until the predicate holds (checked before each frame); fails the test and returns false
    // when it still does not hold after maxFrames frames.
    bool StepUntil(int maxFrames, const std::function<bool()>& predicate);

    // From now on exceptions are collected instead of failing the test.
    void ExpectExceptions() { expectExceptions_ = true; }
    const std::vector<std::string>& Exceptions() const { return exceptions_; }

private:
    HarnessOptions options_;
    FixedFrameClock* clock_ = nullptr;
    FixedDeviceClock* device_ = nullptr;
    std::unique_ptr<DeviceClock> previousDevice_;
    std::unique_ptr<RandomGenerator> previousRandom_;
    std::unique_ptr<FrameSystem> deviceAdvance_;
    std::shared_ptr<CaptureLogSink> log_;
    std::vector<std::shared_ptr<LogSink>> previousSinks_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<View> view_;
    bool expectExceptions_ = false;
    std::vector<std::string> exceptions_;
};

// The test fixtures folder of the source tree (tests/fixtures).
std::filesystem::path FixturesDir();

}  // namespace engine::testing
