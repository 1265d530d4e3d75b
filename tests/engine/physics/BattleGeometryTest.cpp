// The battle's moves on the four-floor scene: each scripted the way the monster states drive the
// body, stepped at 60 and at 30 frames per second, must reach the same floor.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "BattleGeometry.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

using battle_geometry::ColumnX;
using battle_geometry::FloorOf;
using battle_geometry::FloorY;
using battle_geometry::Walker;

// Runs the moves' routines, as the game's jump and body controllers do.
struct Mover : Component {};

Routine JumpUpSmoothCo(PlatformerBody* body, float dir) {
    co_await wait::Seconds(0.1f);
    body->AddVerticalForce(14.0f);
    body->AddHorizontalForce(dir * 0.5f);
    co_await wait::Seconds(0.1f);
    body->AddVerticalForce(2.5f);
    co_await wait::Seconds(0.1f);
    body->AddVerticalForce(1.5f);
    co_await wait::Seconds(0.2f);
    body->AddHorizontalForce(dir * 3.5f);
    body->AddVerticalForce(1.0f);
}

// The spring: vertical velocity 17, no sideways motion.
void JumpSpring(Walker& w) {
    ASSERT_TRUE(w.jump->JumpStart(17.0f));
    w.body->SetHorizontalForce(0.0f);
}

// Down into the next floor: up 8, sideways 4, through the platform stood on for 1 s.
void JumpDown(Walker& w, float dir) {
    w.body->SetHorizontalForce(0.0f);
    w.body->SetVerticalForce(8.0f);
    w.body->AddHorizontalForce(4.0f * dir);
    w.jump->SetOneWayPassDuration(1.0f);
    ASSERT_TRUE(w.jump->JumpDownFromOneWayPlatform());
}

// Up a floor: four pushes spread over half a second.
void JumpUpSmooth(Walker& w, float dir) {
    ASSERT_TRUE(w.jump->JumpAllowed());
    w.body->ResetColliderSize();
    w.body->Movement().ChangeState(MovementState::Jumping);
    w.jump->SetJumpsLeft(w.jump->JumpsLeft() - 1);
    w.body->SetGravityActive(true);
    w.body->CollisionsOn();
    w.body->SetHorizontalForce(0.0f);
    w.object->GetOrAddComponent<Mover>()->StartRoutine(JumpUpSmoothCo(w.body, dir));
    w.body->MarkJumped();
}

struct GeometryCase {
    const char* name;
    int floor;       // start floor
    float x;         // start position (feet)
    float height;    // start height above the floor's surface
    glm::vec2 size;  // body size
    std::function<void(Walker&)> start;
    // Flights end when they reach their height; everything else ends on landing.
    std::function<bool(Walker&)> done;
    int expectedFloor;
    float expectedHeight;  // above the expected floor's surface
};

// Flight between floors through one-way slabs, as a flyer rides a transporter.
std::function<void(Walker&)> FlyBetweenFloors(float dir) {
    return [dir](Walker& w) {
        w.fly->SetPermitted(true);
        w.fly->SetFlySpeed(4.0f);
        w.fly->StartFlying();
        w.fly->SetHorizontalInput(0.0f);
        w.fly->SetVerticalInput(dir);
        w.body->SetOneWayCollisions(false);
    };
}

std::function<bool(Walker&)> ReachedHeight(float targetY, float dir) {
    return [targetY, dir](Walker& w) {
        const float y = w.Feet().y;
        if ((dir < 0 && y > targetY) || (dir > 0 && y < targetY)) return false;
        w.fly->SetVerticalInput(0.0f);
        w.body->CollisionsOn();
        return true;
    };
}

std::vector<GeometryCase> Cases() {
    const glm::vec2 monster(0.6f, 1.0f);
    const glm::vec2 token(0.3f, 0.3f);
    return {
        {"spring of 17 from B1 lands on the ground floor", 1, ColumnX(2), 0, monster,
         [](Walker& w) { JumpSpring(w); }, nullptr, 0, 0},
        {"jump-down through the B1 slab lands on B2, not B3", 1, ColumnX(1), 0, monster,
         [](Walker& w) { JumpDown(w, +1.0f); }, nullptr, 2, 0},
        {"jump-down at B1's left end, into the shaft, lands on B2", 1, -3.85f, 0, monster,
         [](Walker& w) { JumpDown(w, -1.0f); }, nullptr, 2, 0},
        {"smooth jump-up from B2's left end climbs to B1", 2, -5.6f, 0, monster,
         [](Walker& w) { JumpUpSmooth(w, +1.0f); }, nullptr, 1, 0},
        {"smooth jump-up through the B1 slab climbs exactly one floor", 2, ColumnX(2), 0, monster,
         [](Walker& w) { JumpUpSmooth(w, +1.0f); }, nullptr, 1, 0},
        {"smooth jump-up from B3's right end climbs to B2", 3, 5.6f, 0, monster,
         [](Walker& w) { JumpUpSmooth(w, -1.0f); }, nullptr, 2, 0},
        {"dig: through the slab stood on and one unit down lands on the next floor", 1, ColumnX(3), 0,
         monster,
         [](Walker& w) {
             ASSERT_TRUE(w.jump->JumpDownFromOneWayPlatform());
             w.object->Tf().Translate(glm::vec3(0.0f, -1.0f, 0.0f));
         },
         nullptr, 2, 0},
        {"a flyer passing through crosses the B1 slab down to B2's fly height", 1, ColumnX(2), 1.75f, monster,
         FlyBetweenFloors(-1.0f), ReachedHeight(FloorY(2) + 1.75f, -1.0f), 2, 1.75f},
        {"a flyer passing through crosses the B1 slab up to B1's fly height", 2, ColumnX(2), 1.75f, monster,
         FlyBetweenFloors(+1.0f), ReachedHeight(FloorY(1) + 1.75f, +1.0f), 1, 1.75f},
        {"a token tossed at (1.5, 10) on B1 comes to rest on B1", 1, ColumnX(2), 0.5f, token,
         [](Walker& w) { w.body->SetForce(glm::vec2(1.5f, 10.0f)); }, nullptr, 1, 0},
        {"a token tossed at (-1.5, 10) on the ground comes to rest on the ground", 0, ColumnX(1), 0.5f, token,
         [](Walker& w) { w.body->SetForce(glm::vec2(-1.5f, 10.0f)); }, nullptr, 0, 0},
        {"a token tossed at (1.5, 10) over the B2 shaft falls to B3", 2, 4.0f, 0.5f, token,
         [](Walker& w) { w.body->SetForce(glm::vec2(1.5f, 10.0f)); }, nullptr, 3, 0},
    };
}

struct GeometryParam {
    GeometryCase test;
    int fps;
};

std::vector<GeometryParam> Params() {
    std::vector<GeometryParam> params;
    for (const GeometryCase& test : Cases()) {
        for (int fps : {60, 30})
            params.push_back({test, fps});
    }
    return params;
}

class BattleGeometry : public ::testing::TestWithParam<GeometryParam> {};

TEST_P(BattleGeometry, ReachesTheFloor) {
    const GeometryCase& test = GetParam().test;
    const int fps = GetParam().fps;
    SCOPED_TRACE(std::string(test.name) + " at " + std::to_string(fps) + " Hz");
    testing::HarnessOptions options;
    options.step = 1.0 / fps;
    testing::Harness h(options);
    const battle_geometry::Scene scene = battle_geometry::Build();
    Walker w =
        battle_geometry::MakeWalker("Unit", glm::vec2(test.x, FloorY(test.floor) + test.height), test.size);
    const bool flight = static_cast<bool>(test.done);
    if (!flight && test.height == 0.0f) {
        h.StepFrames(2);
        ASSERT_TRUE(w.body->State().grounded);
        ASSERT_EQ(FloorOf(w.Feet().y), test.floor);
    } else if (flight) {
        w.fly->SetPermitted(true);
        w.fly->StartFlying();
        h.StepFrames(2);
    }

    test.start(w);
    bool left = false;
    const bool finished = h.StepUntil(fps * 5, [&] {
        if (flight) return test.done(w);
        left = left || !w.body->State().grounded;
        return left && w.body->State().grounded;
    });
    ASSERT_TRUE(finished);
    h.StepFrames(fps / 2);  // settles, and must stay

    EXPECT_EQ(FloorOf(w.Feet().y), test.expectedFloor) << "feet at y " << w.Feet().y;
    // A flight stops in the first frame past its height: at most one frame of flight beyond it.
    const float tolerance = flight ? 4.0f / static_cast<float>(fps) + 0.01f : 0.03f;
    EXPECT_NEAR(w.Feet().y, FloorY(test.expectedFloor) + test.expectedHeight, tolerance);
    if (!flight) {
        EXPECT_TRUE(w.body->State().grounded);
        EXPECT_EQ(w.body->Velocity().x, 0.0f) << "comes to rest";
        EXPECT_EQ(w.body->State().standingOn.Get(),
                  scene.slabs[static_cast<size_t>(test.expectedFloor)]->GetComponent<BoxCollider>());
    } else {
        EXPECT_TRUE(w.body->CollisionsActive());
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, BattleGeometry, ::testing::ValuesIn(Params()));

// Ignoring every one-way platform for the whole second of a jump-down, instead of only the one
// stood on, passes two floors: this is why the pass-through remembers its platform.
TEST(BattleGeometryContrast, AllOneWayOffForTheJumpDownPassesTwoFloors) {
    testing::Harness h;
    battle_geometry::Build();
    Walker w = battle_geometry::MakeWalker("Unit", glm::vec2(ColumnX(1), FloorY(1)));
    h.StepFrames(2);
    w.body->SetHorizontalForce(0.0f);
    w.body->SetVerticalForce(8.0f);
    w.body->AddHorizontalForce(4.0f);
    w.body->SetOneWayCollisions(false);
    h.StepSeconds(1.0);
    w.body->SetOneWayCollisions(true);
    ASSERT_TRUE(h.StepUntil(300, [&] { return w.body->State().grounded; }));
    EXPECT_EQ(FloorOf(w.Feet().y), 3);
}

// A knock-back of power p in 30 steps over d seconds: horizontal force p/30 * 1.1 for the first
// 15 steps and p/30 * 0.9 for the last 15, each held for d/30 seconds; walking with no input and
// staying grounded must leave every push its full effect.
Routine KnockbackSmoothCo(PlatformerBody* body, float power, float duration, int steps,
                          std::vector<std::pair<double, float>>* marks) {
    co_await wait::NextFrame();  // from here on every mark falls in a frame's routine step, before its
                                 // physics
    for (int i = 0; i < steps; ++i) {
        body->SetHorizontalForce(power / static_cast<float>(steps) * (i < steps / 2 ? 1.1f : 0.9f));
        marks->push_back({Time::Elapsed(), body->Tf().Position().x});
        co_await wait::Seconds(duration / static_cast<float>(steps));
    }
    body->SetHorizontalForce(0.0f);
    marks->push_back({Time::Elapsed(), body->Tf().Position().x});
}

class Knockback : public ::testing::TestWithParam<int> {};

TEST_P(Knockback, PushesEachStepByItsShare) {
    const int fps = GetParam();
    testing::HarnessOptions options;
    options.step = 1.0 / fps;
    testing::Harness h(options);
    battle_geometry::Build();
    Walker w = battle_geometry::MakeWalker("Unit", glm::vec2(ColumnX(2), FloorY(2)));
    h.StepFrames(2);
    const float power = 6.0f;
    const float duration = 1.0f;
    std::vector<std::pair<double, float>> marks;
    Routine knockback =
        w.object->AddComponent<Mover>()->StartRoutine(KnockbackSmoothCo(w.body, power, duration, 30, &marks));
    ASSERT_TRUE(h.StepUntil(fps * 3, [&] { return knockback.IsCompleted(); }));

    ASSERT_EQ(marks.size(), 31u);
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const float force = power / 30.0f * (i < 15 ? 1.1f : 0.9f);
        const double held = marks[i + 1].first - marks[i].first;
        EXPECT_NEAR(marks[i + 1].second - marks[i].second, force * held, 1e-4);
    }
    // 0.22 and 0.18 units per second for half a second each, give or take a frame of waiting.
    const float first = marks[15].second - marks[0].second;
    const float second = marks[30].second - marks[15].second;
    const float frame = 1.0f / static_cast<float>(fps);
    EXPECT_NEAR(first, 0.22f * 0.5f, 0.22f * frame);
    EXPECT_NEAR(second, 0.18f * 0.5f, 0.18f * frame);
    EXPECT_TRUE(w.body->State().grounded);
    EXPECT_EQ(FloorOf(w.Feet().y), 2);
}

INSTANTIATE_TEST_SUITE_P(Rates, Knockback, ::testing::Values(60, 30));

}  // namespace
}  // namespace engine
