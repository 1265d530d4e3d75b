// Physics step cost on the battle's four-floor scene: 300 walking bodies and 100 trigger zones.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "../../tests/engine/physics/BattleGeometry.h"
#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformerAbility.h"
#include "engine/physics/TriggerListener.h"

namespace {

using namespace battle_geometry;

// Walks its floor end to end: turns at walls and before the end of the land.
struct Patrol : engine::PlatformerAbility {
    void LateProcessAbility() override {
        engine::PlatformerBody* body = Body();
        if (!walk) walk = Owner()->GetComponent<engine::PlatformerWalk>();
        if (!body || !walk || !body->State().grounded) return;
        const glm::vec2 feet(Tf().Position());
        const int floor = FloorOf(feet.y);
        float left = kLeftEdge + (floor == 1 ? kColumnWidth : 0.0f) + 0.5f;
        float right = kRightEdge - (floor == 2 ? kColumnWidth : 0.0f) - 0.5f;
        if (feet.x < left || body->State().collidingLeft) walk->SetHorizontalInput(1.0f);
        if (feet.x > right || body->State().collidingRight) walk->SetHorizontalInput(-1.0f);
    }
    engine::PlatformerWalk* walk = nullptr;
};

struct Counter : engine::Component, engine::TriggerListener {
    int64_t* count = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++*count; }
    void OnTriggerExit(engine::Collider&) override { ++*count; }
};

struct BenchScene {
    std::unique_ptr<engine::Runtime> runtime;
    int64_t callbacks = 0;

    BenchScene(int bodies, int zones) {
        engine::Log::SetSinks({});
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
        runtime->Start();
        Build();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < zones; ++i) {
            const int floor = i % kFloors;
            const float x = kLeftEdge + 1.0f + unit(random) * (kRightEdge - kLeftEdge - 2.0f);
            engine::Object* zone = MakeBox("Zone" + std::to_string(i), nullptr, {x, FloorY(floor) + 1.0f},
                                           {1.5f, 2.0f}, kZoneLayer, true);
            zone->AddComponent<Counter>()->count = &callbacks;
        }
        for (int i = 0; i < bodies; ++i) {
            const int floor = i % kFloors;
            const float left = kLeftEdge + (floor == 1 ? kColumnWidth : 0.0f) + 0.6f;
            const float right = kRightEdge - (floor == 2 ? kColumnWidth : 0.0f) - 0.6f;
            Walker walker =
                MakeWalker("Unit" + std::to_string(i), {left + unit(random) * (right - left), FloorY(floor)});
            walker.walk->SetWalkSpeed(1.5f + unit(random) * 1.5f);
            walker.walk->ResetHorizontalSpeed();
            walker.walk->SetHorizontalInput(i % 2 == 0 ? 1.0f : -1.0f);
            walker.object->AddComponent<Patrol>();
        }
        for (int i = 0; i < 10; ++i)
            runtime->Step();  // everyone lands and starts walking
    }
    ~BenchScene() { engine::Log::SetSinks({std::make_shared<engine::StderrLogSink>()}); }
};

// One physics step of a frame at 60 Hz (range 0) or 30 Hz (range 1, two sub-steps).
void BM_PhysicsStep(benchmark::State& state) {
    BenchScene scene(300, 100);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const double frame = state.range(0) == 0 ? 1.0 / 60.0 : 1.0 / 30.0;
    const int64_t before = scene.callbacks;
    for (auto _ : state)
        world.Simulate(frame);
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["overlaps"] = static_cast<double>(world.TriggerPairCount());
    state.counters["callbacks/step"] =
        benchmark::Counter(static_cast<double>(scene.callbacks - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole headless frame of the same scene, for comparison with the physics step alone.
void BM_PhysicsSceneFrame(benchmark::State& state) {
    BenchScene scene(300, 100);
    for (auto _ : state)
        scene.runtime->Step();
}
BENCHMARK(BM_PhysicsSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
