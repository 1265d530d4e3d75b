// The developer shot generator, laser and trigger probe: the generator's interval, the laser's
// first hit along its ray, and the probe's one enter and one exit per monster.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/devtest/Bullet_Linear.h"
#include "battle/devtest/DevTestObjects.h"
#include "battle/devtest/TestBulletGenerator.h"
#include "battle/devtest/TestLaser.h"
#include "battle/devtest/TestTriggerChecker.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/testing/Harness.h"

namespace {

using devtesttest::At;
using devtesttest::Box;
using devtesttest::Xy;
using engine::Object;

class DevSensingTest : public ::testing::Test {
protected:
    engine::testing::Harness harness;
};

TEST_F(DevSensingTest, TheGeneratorFiresOnceEachIntervalOnlyOnceStarted) {
    Object* target = At({0.0f, 2.0f, 0.0f});
    auto* generator = At({0.0f, 0.0f, 0.0f}, "Generator")->AddComponent<TestBulletGenerator>();
    generator->target = target;
    generator->interval = 1.0f;
    harness.StepSeconds(2.5);
    EXPECT_EQ(generator->fired, 0) << "nothing starts its routine by itself";

    generator->StartGenerate();
    harness.StepSeconds(0.9);
    EXPECT_EQ(generator->fired, 0);
    harness.StepSeconds(0.2);
    EXPECT_EQ(generator->fired, 1);
    // The shot flies at the target; 2 units at 10 per second arrive well inside the next second.
    harness.StepSeconds(0.5);
    EXPECT_TRUE(Object::FindAllOfType<Bullet_Linear>().empty()) << "an arrived shot is removed";
    harness.StepSeconds(2.0);
    EXPECT_EQ(generator->fired, 3);
}

TEST_F(DevSensingTest, TheLaserEndsAtTheFirstBodyAlongItsRay) {
    Object* object = At({0.0f, 0.0f, 0.0f}, "Laser");
    auto* laser = object->AddComponent<TestLaser>();
    auto* line = object->AddComponent<engine::LineRenderer>();
    laser->line = line;
    Object* target = At({0.0f, 10.0f, 0.0f}, "Target");
    engine::BoxCollider* targetBox = Box(target, {0.5f, 0.5f});
    laser->target = target;
    Object* far = At({0.0f, 7.0f, 0.0f}, "Far");
    Box(far, {1.0f, 1.0f});
    Object* near = At({0.0f, 5.0f, 0.0f}, "Near");
    // Registered after the far one, so only the distance can put it first.
    Box(near, {1.0f, 1.0f}, true);
    Object* aside = At({3.0f, 2.0f, 0.0f}, "Aside");
    Box(aside, {1.0f, 1.0f});

    struct Step {
        const char* what;
        std::function<void()> change;
        const Object* hit;  // null: nothing in the way
        float endY;
    };
    const std::vector<Step> steps = {
        {"the nearer of two blockers, a trigger too", [] {}, near, 4.5f},
        {"the next once the first steps aside",
         [near] {
             near->Tf().SetPosition({-3.0f, 5.0f, 0.0f});
         },
         far, 6.5f},
        {"the target's own body with the way clear", [far] { far->SetActive(false); }, target, 9.75f},
        {"the target's position when it has no body", [targetBox] { targetBox->SetEnabled(false); }, nullptr,
         10.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        harness.StepFrames(1);
        const engine::Collider* hit = laser->hit.Get();
        EXPECT_EQ(hit != nullptr ? hit->Owner() : nullptr, step.hit);
        ASSERT_EQ(line->PositionCount(), 2u);
        EXPECT_EQ(line->GetPosition(0), glm::vec3(0.0f));
        EXPECT_NEAR(line->GetPosition(1).x, 0.0f, 1e-4f);
        EXPECT_NEAR(line->GetPosition(1).y, step.endY, 1e-4f);
    }
}

TEST_F(DevSensingTest, TheTriggerProbeListsAMonsterFromEntryToExitAndTellsEachOnce) {
    Object* zone = At({0.0f, 0.0f, 0.0f}, "Zone");
    Box(zone, {3.0f, 3.0f}, true);
    auto* checker = zone->AddComponent<TestTriggerChecker>();
    std::vector<std::string> told;
    checker->onEnter.Add([&told](Object* o) { told.push_back("enter " + o->Name()); });
    checker->onExit.Add([&told](Object* o) { told.push_back("exit " + o->Name()); });
    Object* monster = At({-5.0f, 0.0f, 0.0f}, "Monster");
    monster->SetTag(TestTriggerChecker::kMonsterTag);
    Box(monster, {0.6f, 0.6f});
    Object* rock = At({-5.0f, 0.5f, 0.0f}, "Rock");  // untagged: never listed
    Box(rock, {0.6f, 0.6f});

    std::vector<size_t> inside;
    for (float x = -5.0f; x <= 5.0f; x += 0.25f) {
        monster->Tf().SetPosition({x, 0.0f, 0.0f});
        rock->Tf().SetPosition({x, 0.5f, 0.0f});
        harness.StepFrames(1);
        inside.push_back(checker->objects.size());
        if (std::abs(x) < 1.0f) {
            ASSERT_EQ(checker->objects.size(), 1u) << "at x " << x;
            EXPECT_EQ(checker->objects[0].Get(), monster);
        }
        if (std::abs(x) > 2.0f) {
            EXPECT_TRUE(checker->objects.empty()) << "at x " << x;
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"enter Monster", "exit Monster"}));
}

}  // namespace
