// Set-up and tear-down of the headless test runtime.
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/base/DataFolder.h"
#include "engine/core/Scene.h"

namespace engine::testing {
namespace {

std::filesystem::path MakeTempDir() {
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::string pattern = (base / "deepvault-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) return made;
    // Fall back to a random name; the folder is still private to this test.
    std::random_device device;
    std::filesystem::path path = base / ("deepvault-test-" + std::to_string(device()));
    std::filesystem::create_directories(path);
    return path;
}

}  // namespace

Harness::Harness() : Harness(HarnessOptions{}) {}

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    log_ = std::make_shared<CaptureLogSink>();
    previousSinks_ = Log::Sinks();
    Log::SetSinks({log_});
    dataDir_ = MakeTempDir();
    DataFolder::SetOverride(dataDir_);

    RuntimeOptions runtimeOptions;
    runtimeOptions.headless = true;
    auto clock = std::make_unique<FixedFrameClock>(options_.step);
    clock_ = clock.get();
    runtimeOptions.clock = std::move(clock);
    runtime_ = std::make_unique<Runtime>(std::move(runtimeOptions));
    runtime_->SetExceptionHandler([this](const std::string& where, const std::string& what) {
        exceptions_.push_back(where + ": " + what);
        if (!expectExceptions_) ADD_FAILURE() << "unexpected exception in " << where << ": " << what;
    });
    if (options_.scenes) options_.scenes(runtime_->Scenes());
    if (options_.start) runtime_->Start(options_.firstScene);
}

Harness::~Harness() {
    runtime_.reset();
    if (::testing::Test::HasFailure()) {
        for (const LogLine& line : log_->Lines()) {
            std::fprintf(stderr, "  log [%s] %s%s%s\n", ToString(line.level), line.message.c_str(),
                         line.context.empty() ? "" : " @ ", line.context.c_str());
        }
    }
    Log::SetSinks(previousSinks_);
    DataFolder::SetOverride(std::nullopt);
    std::error_code error;
    std::filesystem::remove_all(dataDir_, error);
}

void Harness::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) runtime_->Step();
}

void Harness::StepSeconds(double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / clock_->Step() - 1e-9));
    StepFrames(frames);
}

bool Harness::StepUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        runtime_->Step();
    }
    if (predicate()) return true;
    ADD_FAILURE() << "condition still false after " << maxFrames << " frames";
    return false;
}

}  // namespace engine::testing
