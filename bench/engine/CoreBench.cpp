// The frame's own overhead: many updating components, and many routines waiting on game time.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace {

struct Ticker : engine::Component {
    int ticks = 0;
    void OnUpdate() override { ++ticks; }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::Object::Create("ticker")->AddComponent<Ticker>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

engine::Routine Sleeper(float seconds) {
    while (true) co_await engine::wait::Seconds(seconds);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const int count = static_cast<int>(state.range(0));
    engine::Object* host = engine::Object::Create("host");
    auto* owner = host->AddComponent<Ticker>();
    // Long waits: the frame only checks deadlines.
    for (int i = 0; i < count; ++i) owner->StartRoutine(Sleeper(1000.0f + static_cast<float>(i)));
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesResumingEveryFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const int count = static_cast<int>(state.range(0));
    auto* owner = engine::Object::Create("host")->AddComponent<Ticker>();
    for (int i = 0; i < count; ++i) owner->StartRoutine(Sleeper(0.0f));
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRoutinesResumingEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
