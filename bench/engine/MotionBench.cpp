// The animation step's cost: 5,000 running tweens and 500 animated skeletons per frame, apart and
// together (the target is under 1 ms of update per frame together). Each iteration is one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/io/Json.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"

namespace {

// A monster-sized skeleton: seven bones, keyed on four of them, with events on every pass.
const char* kSkeleton = R"({
  "bones": [
    {"name": "root"}, {"name": "hip", "parent": "root", "y": 0.6}, {"name": "body", "parent": "hip", "rotation": 90, "length": 0.5},
    {"name": "head", "parent": "body", "x": 0.55}, {"name": "arm", "parent": "body", "x": 0.4, "rotation": -90, "length": 0.4},
    {"name": "leg_l", "parent": "hip", "rotation": -100, "length": 0.6}, {"name": "leg_r", "parent": "hip", "rotation": -80, "length": 0.6}
  ],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
  "skins": {"default": {"body": {"body": {"shape": "capsule", "width": 0.6, "height": 0.4}}}},
  "animations": {
    "move": {
      "duration": 0.8,
      "bones": {
        "hip": {"translate": [{"time": 0, "y": 0}, {"time": 0.4, "y": 0.05, "curve": "InOutSine"}, {"time": 0.8, "y": 0}]},
        "leg_l": {"rotate": [{"time": 0, "angle": -20}, {"time": 0.4, "angle": 20}, {"time": 0.8, "angle": -20}]},
        "leg_r": {"rotate": [{"time": 0, "angle": 20}, {"time": 0.4, "angle": -20}, {"time": 0.8, "angle": 20}]},
        "arm": {"rotate": [{"time": 0, "angle": 10}, {"time": 0.4, "angle": -10}, {"time": 0.8, "angle": 10}]}
      },
      "events": [{"time": 0, "name": "move_play_01"}, {"time": 0.4, "name": "move_stop_01"}]
    }
  }
})";

// Holds the runtime and whatever is animated in it. The constructor starts the runtime, creates
// the movers and the skeletons and takes one Step, so the timed frames begin with everything
// running. The event handlers capture this, so a Scene has to stay at its address once it is
// built.
struct Scene {
    engine::Runtime runtime;
    // Incremented by the skeletons' event handlers, which gives each event a real, if tiny, piece
    // of work.
    int events = 0;

    Scene(int tweens, int skeletons) {
        runtime.Start();
        for (int i = 0; i < tweens; ++i) {
            engine::Object* object = engine::Object::Create("mover");
            // The loop count of -1 keeps a tween running for ever, so the load does not shrink
            // during the run. Durations go from 0.5 to 0.999 seconds (i = 250 gives 0.75), which
            // keeps the tweens from all turning round on the same frame.
            engine::TransformTweens::LocalMove(object->Tf(), {1.0f + static_cast<float>(i % 7), 2.0f, 0.0f},
                                               0.5f + 0.001f * static_cast<float>(i % 500))
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine);
        }
        // Parsed once and shared by all the skeletons, so they differ only in their playback
        // state.
        engine::SkeletonDataPtr data = engine::SkeletonData::FromJson(*engine::ParseJson(kSkeleton), "bench");
        for (int i = 0; i < skeletons; ++i) {
            auto* skeleton = engine::Object::Create("monster")->AddComponent<engine::SkeletonAnimation>();
            skeleton->SetSkeletonData(data);
            // Subscribed before the animation is set, so the event keyed at time 0 already has a
            // listener on the first pass.
            skeleton->GetState()->onEvent.Add(
                [this](engine::TrackEntry&, const engine::SkeletonEvent&) { ++events; });
            engine::TrackEntryPtr entry = skeleton->GetState()->SetAnimation(0, "move", true);
            // With 500 skeletons the scale runs from 0.8 to 0.9996, so a pass of the 0.8 second
            // clip takes between 1.0 and about 0.8 seconds and the loops drift apart.
            entry->SetTimeScale(0.8f + 0.0004f * static_cast<float>(i));  // not all in step
        }
        runtime.Step();
    }
};

// The shared body of the three animated benchmarks. The scene is built before the loop and torn
// down after it, so neither is timed; the two counters only record the load beside the result.
void Frames(benchmark::State& state, int tweens, int skeletons) {
    Scene scene(tweens, skeletons);
    for (auto _ : state)
        scene.runtime.Step();
    state.counters["tweens"] = tweens;
    state.counters["skeletons"] = skeletons;
}

void BM_Frame5000Tweens(benchmark::State& state) {
    Frames(state, 5000, 0);
}
void BM_Frame500Skeletons(benchmark::State& state) {
    Frames(state, 0, 500);
}
// Compared with the sum of the two separate runs, this shows whether the loads cost more together
// than apart.
void BM_Frame5000TweensAnd500Skeletons(benchmark::State& state) {
    Frames(state, 5000, 500);
}
// The same frame with nothing animating: what the frame costs on its own with these objects.
void BM_FrameWithTheSameObjectsIdle(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    // 5,500 matches the 5,000 movers and 500 monsters of the combined benchmark, so the difference
    // between the two is the cost of the animation.
    for (int i = 0; i < 5500; ++i)
        engine::Object::Create("idle");
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
}

BENCHMARK(BM_Frame5000Tweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame500Skeletons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame5000TweensAnd500Skeletons)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTheSameObjectsIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
