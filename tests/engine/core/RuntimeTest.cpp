// The frame loop: the order of a frame's phases, time keeping, the main-thread queue, pause and quit.
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Random.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

struct PhaseProbe : FrameSystem {
    void Step(FramePhase phase) override { Trace().push_back(std::string("system ") + ToString(phase)); }
};

struct Worker : Component {
    void OnStart() override { Trace().push_back("start"); }
    void OnUpdate() override { Trace().push_back("update"); }
    void OnLateUpdate() override { Trace().push_back("late update"); }
    void OnDestroy() override { Trace().push_back("destroy"); }
};

Routine Resumes(int* unused) {
    (void)unused;
    co_await wait::NextFrame();
    Trace().push_back("routine");
    co_await wait::FixedStep();
    Trace().push_back("after physics");
    co_await wait::EndOfFrame();
    Trace().push_back("end of frame");
}

TEST(RuntimeTest, EachPhaseHasItsPlaceInTheFrame) {
    testing::Harness harness{testing::HarnessOptions{.scenes = [](SceneManager& scenes) {
        scenes.Register(0, "First", [](Scene&) {});
        scenes.Register(1, "Second", [](Scene&) { Trace().push_back("scene built"); });
    }}};
    Runtime& runtime = harness.GetRuntime();
    PhaseProbe probe;
    for (int phase = 0; phase < kFramePhaseCount; ++phase) runtime.AddSystem(static_cast<FramePhase>(phase), &probe);

    Object* object = Object::Create("worker");
    object->AddComponent<Worker>();
    Routine::StartGlobal(Resumes(nullptr));
    runtime.Scenes().Load(1);  // the worker lives in the first scene: destroyed by the load
    Object::KeepAcrossLoads(object);
    Object* doomed = Object::Create("doomed", nullptr);
    doomed->AddComponent<Worker>();
    Object::KeepAcrossLoads(doomed);
    runtime.Post([] { Trace().push_back("posted"); });
    Trace().clear();

    Object::Destroy(doomed);
    runtime.Step();
    runtime.RemoveSystem(&probe);
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "system Clock", "system Events", "posted", "scene built", "system SceneLoad",
                           "system Pointer", "start", "update", "system Update", "routine", "system Routines",
                           "system Physics", "after physics", "system Animation", "late update",
                           "system LateUpdate", "system Draw", "end of frame", "system EndOfFrame", "destroy"}));
}

TEST(RuntimeTest, TimeKeepsScaledUnscaledAndRealClocks) {
    testing::Harness harness;
    harness.StepFrames(60);
    EXPECT_EQ(Time::Frame(), 60);
    EXPECT_NEAR(Time::Elapsed(), 1.0, 1e-9);
    Time::SetScale(2.0f);
    harness.StepFrames(30);
    EXPECT_NEAR(Time::Elapsed(), 2.0, 1e-9);
    EXPECT_NEAR(Time::UnscaledElapsed(), 1.5, 1e-9);
    EXPECT_NEAR(Time::Delta(), 2.0 / 60.0, 1e-6);
    Time::SetScale(0.0f);
    harness.StepFrames(30);
    EXPECT_NEAR(Time::Elapsed(), 2.0, 1e-9);
    EXPECT_NEAR(Time::RealSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(Time::Delta(), 0.0f);
    Time::SetScale(-1.0f);  // refused
    EXPECT_EQ(Time::Scale(), 0.0f);
}

TEST(RuntimeTest, StallIsClampedForScaledTimeOnly) {
    testing::Harness harness;
    Time::SetScale(3.0f);
    harness.Clock().AddStall(2.0);
    harness.StepFrames(1);
    EXPECT_NEAR(Time::Delta(), 0.3, 1e-6);
    EXPECT_NEAR(Time::UnscaledDelta(), 2.0 + 1.0 / 60.0, 1e-6);
    EXPECT_NEAR(Time::RealSinceStartup(), 2.0 + 1.0 / 60.0, 1e-9);
}

TEST(RuntimeTest, MainThreadQueueRunsPostsFromOtherThreadsInOrder) {
    testing::Harness harness;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) harness.GetRuntime().Post([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    harness.StepFrames(1);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

struct AppHooks : Component {
    int quits = 0;
    std::vector<bool> pauses;
    void OnQuit() override { ++quits; }
    void OnPause(bool paused) override { pauses.push_back(paused); }
};

TEST(RuntimeTest, PauseAndQuitReachEveryLiveComponentOnce) {
    testing::Harness harness;
    AppHooks* active = Object::Create("active")->AddComponent<AppHooks>();
    Object* hidden = Object::Create("hidden");
    AppHooks* inactive = hidden->AddComponent<AppHooks>();
    hidden->SetActive(false);
    Runtime& runtime = harness.GetRuntime();
    runtime.SetPaused(true);
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    EXPECT_EQ(active->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(inactive->pauses, (std::vector<bool>{true, false}));

    runtime.RequestQuit();
    EXPECT_EQ(active->quits, 0);  // at the end of the frame
    runtime.Step();
    EXPECT_TRUE(runtime.HasQuit());
    EXPECT_EQ(active->quits, 1);
    EXPECT_EQ(inactive->quits, 1);
    EXPECT_EQ(runtime.Run(5), 0);
}

TEST(RuntimeTest, RunStopsAfterTheGivenFramesAndQuits) {
    testing::Harness harness;
    AppHooks* hooks = Object::Create("hooks")->AddComponent<AppHooks>();
    EXPECT_EQ(harness.GetRuntime().Run(12), 12);
    EXPECT_EQ(Time::Frame(), 12);
    EXPECT_EQ(hooks->quits, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(HarnessTest, SeedAndDeviceClockAreFixedAndTheClockFollowsFrames) {
    float first, second;
    int64_t start;
    {
        testing::Harness harness;
        first = Random::Value();
        start = DeviceClock::Get().UtcNowMs();
        EXPECT_EQ(Random::ClockSeed(), 12345u);
        harness.StepFrames(60);
        EXPECT_NEAR(static_cast<double>(DeviceClock::Get().UtcNowMs() - start), 1000.0, 1.0);
    }
    {
        testing::Harness harness;
        second = Random::Value();
        EXPECT_EQ(DeviceClock::Get().UtcNowMs(), start);
    }
    EXPECT_EQ(first, second);
    EXPECT_FALSE(Random::FixedSeed().has_value());
}

}  // namespace
}  // namespace engine
