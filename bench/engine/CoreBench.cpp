// The frame's own overhead: many updating and many idle components, many routines waiting on game
// time, and component look-ups that pass over components of other classes.
#include <benchmark/benchmark.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/routine/Routine.h"

namespace {

// Measures what one Runtime::Step costs with many components or routines alive, and separately
// what typed component look-ups cost. The frame benchmarks share one pattern: start a local
// Runtime, create the objects, take one Step outside the timed loop so that first-frame work is
// not counted, then time one Step per iteration. Items processed is iterations times the count, so
// the reported rate is per component or routine while the reported time is per frame.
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

// Components that override no per-frame hook cost the frame nothing.
struct Idle : engine::Component {
    int value = 0;
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine::Object::Create("idle")->AddComponent<Idle>();
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A plain interface, not a component, so a look-up for it has to match on a base class and not on
// the component's own class. Found is the one component here that implements it.
struct Wanted {
    virtual ~Wanted() = default;
};
// Each N makes a separate type, so Filler<0> to Filler<7> are eight unrelated component classes
// with the same empty body.
template <int N>
struct Filler : engine::Component {};
struct Found : engine::Component, Wanted {};

// Eight components of other classes before the one asked for, and a class that is not there.
void BM_ComponentLookups(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    engine::Object* root = engine::Object::Create("root");
    // The inner Create runs first, which gives the chain root, middle, leaf. Nothing is added to
    // middle, so an upward search from leaf also crosses an object without any of these
    // components.
    engine::Object* leaf = engine::Object::Create("leaf", engine::Object::Create("middle", root));
    for (engine::Object* object : {root, leaf}) {
        object->AddComponent<Filler<0>>();
        object->AddComponent<Filler<1>>();
        object->AddComponent<Filler<2>>();
        object->AddComponent<Filler<3>>();
        object->AddComponent<Filler<4>>();
        object->AddComponent<Filler<5>>();
        object->AddComponent<Filler<6>>();
        object->AddComponent<Filler<7>>();
    }
    // Found goes on root alone, after its fillers. The search for Wanted from leaf therefore has
    // to climb to root, and GetComponent<Found> on leaf is the look-up that misses.
    root->AddComponent<Found>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(leaf->GetComponentInParent<Wanted>());
        benchmark::DoNotOptimize(leaf->GetComponent<Found>());
        // Filler<3> is on both root and leaf, so this search cannot stop at its first match.
        benchmark::DoNotOptimize(root->GetComponentsInChildren<Filler<3>>());
    }
    // One iteration does three look-ups: the time shown is for all three together, the item rate
    // is per look-up.
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_ComponentLookups)->Unit(benchmark::kNanosecond);

// Never finishes by itself: each time a wait ends it starts the next. The parameter is taken by
// value, so it lives in the coroutine frame and stays valid after the caller's argument is gone.
engine::Routine Sleeper(float seconds) {
    while (true) co_await engine::wait::Seconds(seconds);
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const int count = static_cast<int>(state.range(0));
    engine::Object* host = engine::Object::Create("host");
    // A single Ticker owns all the routines, so its own OnUpdate adds just one call per frame.
    // With a count of 10,000 the waits run from 1,000 to 10,999 seconds.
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
    // A wait of zero seconds is over by the next frame, so each Step pays for a resume, a loop and
    // a new suspension per routine.
    for (int i = 0; i < count; ++i) owner->StartRoutine(Sleeper(0.0f));
    runtime.Step();
    for (auto _ : state) runtime.Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRoutinesResumingEveryFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
