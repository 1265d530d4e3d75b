// Physics step cost on the battle's four-floor scene: 300 walking bodies and 100 trigger zones;
// and the trigger work of a full battle: 500 projectiles among 200 units, some of them recycled
// every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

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
    // Sets the walking direction only at the limits. Between them neither condition holds, so the
    // last input stays in force and the unit keeps going.
    void LateProcessAbility() override {
        engine::PlatformerBody* body = Body();
        // Looked up on first use and then kept, so later frames skip the search.
        if (!walk) walk = Owner()->GetComponent<engine::PlatformerWalk>();
        // The floor is worked out from the height of the feet, which only means something while
        // the unit stands on it; in the air the previous input is kept.
        if (!body || !walk || !body->State().grounded) return;
        const glm::vec2 feet(Tf().Position());
        const int floor = FloorOf(feet.y);
        // Floor 1 is one column shorter on the left and floor 2 one column shorter on the right,
        // so the limit moves inwards there. The 0.5 makes the unit turn before the edge.
        float left = kLeftEdge + (floor == 1 ? kColumnWidth : 0.0f) + 0.5f;
        float right = kRightEdge - (floor == 2 ? kColumnWidth : 0.0f) - 0.5f;
        if (feet.x < left || body->State().collidingLeft) walk->SetHorizontalInput(1.0f);
        // Tested after the left side and not as an alternative to it, so a unit blocked on both
        // sides ends up heading left.
        if (feet.x > right || body->State().collidingRight) walk->SetHorizontalInput(-1.0f);
    }
    engine::PlatformerWalk* walk = nullptr;
};

// Adds enters and exits to one tally that belongs to the scene. The pointer has to be set straight
// after AddComponent, because the callbacks write through it without a check.
struct Counter : engine::Component, engine::TriggerListener {
    int64_t* count = nullptr;
    void OnTriggerEnter(engine::Collider&) override { ++*count; }
    void OnTriggerExit(engine::Collider&) override { ++*count; }
};

// The counters keep the address of callbacks, so a BenchScene must stay where it was built. The
// runtime is held by pointer so that it can be created after the log has been silenced.
struct BenchScene {
    std::unique_ptr<engine::Runtime> runtime;
    int64_t callbacks = 0;

    BenchScene(int bodies, int zones) {
        // Done before the runtime exists, so that logging neither fills the output nor weighs on
        // the timings.
        engine::Log::SetSinks({});
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{});
        runtime->Start();
        Build();
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < zones; ++i) {
            // Deals the zones out to the floors in turn; with four floors, 100 zones make 25 on
            // each.
            const int floor = i % kFloors;
            const float x = kLeftEdge + 1.0f + unit(random) * (kRightEdge - kLeftEdge - 2.0f);
            engine::Object* zone = MakeBox("Zone" + std::to_string(i), nullptr, {x, FloorY(floor) + 1.0f},
                                           {1.5f, 2.0f}, kZoneLayer, true);
            zone->AddComponent<Counter>()->count = &callbacks;
        }
        for (int i = 0; i < bodies; ++i) {
            const int floor = i % kFloors;
            // The same shortening as in Patrol, but with a margin of 0.6 instead of 0.5, so a
            // walker starts inside its turning limits.
            const float left = kLeftEdge + (floor == 1 ? kColumnWidth : 0.0f) + 0.6f;
            const float right = kRightEdge - (floor == 2 ? kColumnWidth : 0.0f) - 0.6f;
            Walker walker =
                MakeWalker("Unit" + std::to_string(i), {left + unit(random) * (right - left), FloorY(floor)});
            walker.walk->SetWalkSpeed(1.5f + unit(random) * 1.5f);
            walker.walk->ResetHorizontalSpeed();
            // With four floors the parity of i follows the floor: units on floors 0 and 2 set off
            // to the right, those on 1 and 3 to the left.
            walker.walk->SetHorizontalInput(i % 2 == 0 ? 1.0f : -1.0f);
            walker.object->AddComponent<Patrol>();
        }
        for (int i = 0; i < 10; ++i)
            runtime->Step();  // everyone lands and starts walking
    }
    // Logs to stderr again for whatever runs next; the sinks that were set before the scene are
    // not remembered. This body runs before the members are destroyed, so the runtime is torn down
    // with logging on.
    ~BenchScene() { engine::Log::SetSinks({std::make_shared<engine::StderrLogSink>()}); }
};

// One physics step of a frame at 60 Hz (range 0) or 30 Hz (range 1, two sub-steps).
void BM_PhysicsStep(benchmark::State& state) {
    BenchScene scene(300, 100);
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    const double frame = state.range(0) == 0 ? 1.0 / 60.0 : 1.0 / 30.0;
    // The warm-up steps have already produced callbacks, so only the difference is reported. The
    // counter divides it by the iterations: 900 callbacks over 300 steps show as 3.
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
    // The same numbers as in BM_PhysicsStep, so the difference between the two is the rest of the
    // frame.
    BenchScene scene(300, 100);
    for (auto _ : state)
        scene.runtime->Step();
}
BENCHMARK(BM_PhysicsSceneFrame)->Unit(benchmark::kMicrosecond);

// Triggers at the battle's full load: 200 units, 24 trap zones and 500 flying projectiles that
// cross the scene; each frame 20 projectiles hit (back to the pool), 20 come out and 5 units die
// and are replaced.
void BM_PhysicsTriggerCrowd(benchmark::State& state) {
    // No walkers and no zones: only the geometry is wanted, as this benchmark adds its own crowd.
    BenchScene scene(0, 0);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto anywhere = [&] {
        // The outer % covers a draw that rounds up to exactly 1. With four floors 0.9 gives 3,
        // while 1.0 would give 4 and wraps to 0.
        const int floor = static_cast<int>(unit(random) * kFloors) % kFloors;
        return glm::vec2(kLeftEdge + unit(random) * (kRightEdge - kLeftEdge), FloorY(floor) + 0.3f + unit(random));
    };
    for (int i = 0; i < 24; ++i) {
        engine::Object* zone =
            MakeBox("Trap" + std::to_string(i), nullptr, anywhere(), {2.0f, 1.5f}, kZoneLayer, true);
        zone->AddComponent<Counter>()->count = &scene.callbacks;
    }
    std::vector<engine::Object*> units;
    auto addUnit = [&] {
        engine::Object* body = MakeBox("Unit", nullptr, anywhere(), {0.5f, 0.8f}, kMonsterLayer);
        body->AddComponent<Counter>()->count = &scene.callbacks;
        return body;
    };
    for (int i = 0; i < 200; ++i)
        units.push_back(addUnit());
    std::vector<engine::Object*> shots;
    // Runs parallel to shots by index. Recycled shots keep their slot, so the two stay matched. A
    // speed is 0.1 units per frame, to either side.
    std::vector<glm::vec2> speeds;
    for (int i = 0; i < 500; ++i) {
        engine::Object* shot = MakeBox("Shot", nullptr, anywhere(), {0.2f, 0.2f}, kZoneLayer, true);
        shot->AddComponent<Counter>()->count = &scene.callbacks;
        shots.push_back(shot);
        speeds.push_back(glm::vec2(unit(random) < 0.5f ? -0.1f : 0.1f, 0.0f));
    }
    scene.runtime->Step();
    size_t next = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < shots.size(); ++i) {
            glm::vec3 at = shots[i]->Tf().Position() + glm::vec3(speeds[i], 0.0f);
            // A shot that leaves the scene reappears at a random place, so the number in flight
            // stays at 500.
            if (at.x < kLeftEdge || at.x > kRightEdge) at = glm::vec3(anywhere(), 0.0f);
            shots[i]->Tf().SetPosition(at);
        }
        for (int k = 0; k < 20; ++k) {
            // A stride of 25 spreads the 20 shots over all 500: frame 0 takes 0, 25 up to 475,
            // frame 1 takes 1, 26 up to 476. After 25 frames each shot has been recycled once.
            engine::Object* shot = shots[(next + static_cast<size_t>(k) * 25) % shots.size()];
            shot->SetActive(false);
            // Moved while inactive, so the shot disappears in one place and appears in another
            // instead of jumping there while live.
            shot->Tf().SetPosition(glm::vec3(anywhere(), 0.0f));
            shot->SetActive(true);
        }
        for (int k = 0; k < 5; ++k) {
            // A reference to the slot, so the replacement lands where the victim was. Frame 0
            // takes 0, 40, 80, 120 and 160, frame 1 takes 5, 45 and so on; after eight frames the
            // pattern repeats, so 40 slots take all the turnover and the other 160 units live
            // throughout.
            engine::Object*& victim = units[(next * 5 + static_cast<size_t>(k) * 40) % units.size()];
            engine::Object::Destroy(victim);
            victim = addUnit();
        }
        ++next;
        scene.runtime->Step();
    }
    // Read after the loop, so these counters describe the last frame and are not averages.
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get();
    state.counters["colliders"] = static_cast<double>(world.ColliderCount());
    state.counters["overlaps"] = static_cast<double>(world.TriggerPairCount());
}
BENCHMARK(BM_PhysicsTriggerCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
