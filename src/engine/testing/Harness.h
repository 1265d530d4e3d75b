// The headless test harness: a runtime with null backends and a fixed step, a captured log and a
// temporary data folder. An exception from a hook, routine or callback fails the test unless the
// test says it expects one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Runtime.h"

namespace engine::testing {

struct HarnessOptions {
    double step = 1.0 / 60.0;  // seconds per frame
    bool start = true;         // build the first scene at once
    int firstScene = 0;
    // Registers scenes before the first one is built.
    std::function<void(SceneManager&)> scenes;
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
    std::shared_ptr<CaptureLogSink> log_;
    std::vector<std::shared_ptr<LogSink>> previousSinks_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Runtime> runtime_;
    bool expectExceptions_ = false;
    std::vector<std::string> exceptions_;
};

}  // namespace engine::testing
