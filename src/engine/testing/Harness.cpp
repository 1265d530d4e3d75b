// Set-up and tear-down of the headless test runtime.
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/base/DataFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

std::filesystem::path MakeTempDir() {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "deepvault-test-XXXXXX").string();
    // mkdtemp creates the folder and writes its final name over the X's in the pattern itself, so
    // the returned pointer points into that string and is turned into a path before the string
    // goes away. On failure it returns null and the code below runs.
    if (char* made = ::mkdtemp(pattern.data())) return made;
    // Fall back to a random name; the folder is still private to this test.
    std::random_device device;
    std::filesystem::path path = base / ("deepvault-test-" + std::to_string(device()));
    std::filesystem::create_directories(path);
    return path;
}

// Lets the injected device clock follow the frames, so that wall-clock driven code sees time pass.
class DeviceClockAdvance : public FrameSystem {
public:
    explicit DeviceClockAdvance(FixedDeviceClock& device) : device_(device) {}
    void Step(FramePhase) override {
        // The clock moves in whole milliseconds, so the fraction is carried to the next frame
        // instead of being lost. With a step of 1/60 s, the first frame advances 16 ms and keeps
        // about 0.67, and the second reaches 17.33 and advances 17.
        carryMs_ += Time::UnscaledDelta() * 1000.0;
        const auto whole = static_cast<int64_t>(carryMs_);
        carryMs_ -= static_cast<double>(whole);
        if (whole > 0) device_.AdvanceMs(whole);
    }

private:
    FixedDeviceClock& device_;
    double carryMs_ = 0;
};

}  // namespace

std::filesystem::path FixturesDir() {
    return DEEPVAULT_FIXTURES;
}

Harness::Harness() : Harness(HarnessOptions{}) {}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    // The log, data folder, random generator and device clock are swapped before the runtime is
    // built, so that whatever it does while being constructed or started already meets the
    // replacements.
    log_ = std::make_shared<CaptureLogSink>();
    previousSinks_ = Log::Sinks();
    Log::SetSinks({log_});
    dataDir_ = MakeTempDir();
    DataFolder::SetOverride(dataDir_);
    previousRandom_ = Random::SetGlobal(std::make_unique<RandomGenerator>(options_.seed));
    Random::FixSeeds(options_.seed);
    auto device = std::make_unique<FixedDeviceClock>(options_.utcNowMs, options_.utcOffsetSeconds);
    // The raw pointer is taken before the move, because DeviceClock then owns the object. It stays
    // usable until the destructor puts the previous clock back.
    device_ = device.get();
    previousDevice_ = DeviceClock::Set(std::move(device));

    RuntimeOptions runtimeOptions;
    runtimeOptions.headless = true;
    auto clock = std::make_unique<FixedFrameClock>(options_.step);
    clock_ = clock.get();
    runtimeOptions.clock = std::move(clock);
    runtime_ = std::make_unique<Runtime>(std::move(runtimeOptions));
    runtime_->SetExceptionHandler([this](const std::string& where, const std::string& what) {
        // The text is recorded whether or not it was expected. An exception reported by Start
        // below arrives before a test can call ExpectExceptions, so a test that wants one sets
        // start to false and starts the runtime itself.
        exceptions_.push_back(where + ": " + what);
        if (!expectExceptions_) ADD_FAILURE() << "unexpected exception in " << where << ": " << what;
    });
    if (options_.deviceClockFollowsFrames) {
        deviceAdvance_ = std::make_unique<DeviceClockAdvance>(*device_);
        runtime_->AddSystem(FramePhase::Clock, deviceAdvance_.get());
    }
    if (options_.view) view_ = View::Create(*runtime_, *options_.view);
    if (options_.scenes) options_.scenes(runtime_->Scenes());
    if (options_.start) runtime_->Start(options_.firstScene);
}

Harness::~Harness() {
    // The view was created on the runtime and the runtime was given a raw pointer to the clock
    // system, so they go in this order, before the globals are restored.
    view_.reset();
    runtime_.reset();
    deviceAdvance_.reset();
    DeviceClock::Set(std::move(previousDevice_));
    Random::SetGlobal(std::move(previousRandom_));
    Random::UnfixSeeds();
    // The log is printed after the runtime is gone, so lines and failures from its teardown are
    // included.
    if (::testing::Test::HasFailure()) {
        for (const LogLine& line : log_->Lines()) {
            std::fprintf(stderr, "  log [%s] %s%s%s\n", ToString(line.level), line.message.c_str(),
                         line.context.empty() ? "" : " @ ", line.context.c_str());
        }
    }
    Log::SetSinks(previousSinks_);
    DataFolder::SetOverride(std::nullopt);
    // With an error code, remove_all reports a failed deletion without a filesystem exception,
    // which would end the process if it left a destructor.
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step();
}

void Harness::StepSeconds(double seconds) {
    // Part frames round up: 0.02 s at 1/60 is 1.2 frames, so 2 are run. The small subtraction
    // keeps a quotient a hair above a whole number, from floating-point error, from adding a
    // frame.
    const int frames = static_cast<int>(std::ceil(seconds / clock_->Step() - 1e-9));
    StepFrames(frames);
}

bool Harness::StepUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        runtime_->Step();
    }
    // The state after the last frame is tested too, so with maxFrames 0 the predicate is still
    // checked once.
    if (predicate()) return true;
    ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
    return false;
}

}  // namespace engine::testing
