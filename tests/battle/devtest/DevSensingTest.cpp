// The developer shot generator, laser and trigger probe: the generator's lone wait, the laser's
// line following its target, and the probe's one enter and one exit per monster.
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

TEST_F(DevSensingTest, TheGeneratorOnlyWaitsASecondWhenItsRoutineIsStarted) {
    auto* generator = At({0.0f, 0.0f, 0.0f}, "Generator")->AddComponent<TestBulletGenerator>();
    harness.StepSeconds(2.0);
    EXPECT_FALSE(generator->waited) << "nothing starts its routine by itself";

    generator->StartRoutine(generator->GenerateCo());
    // The two steps close in on the one-second wait from both sides: not over at 0.9 seconds, over
    // at 1.1.
    harness.StepSeconds(0.9);
    EXPECT_FALSE(generator->waited);
    harness.StepSeconds(0.2);
    EXPECT_TRUE(generator->waited);
    EXPECT_TRUE(Object::FindAllOfType<Bullet_Linear>().empty()) << "it fires nothing";
}

TEST_F(DevSensingTest, TheLaserLineEndsAtItsTargetEachFrame) {
    Object* object = At({0.0f, 0.0f, 0.0f}, "Laser");
    auto* laser = object->AddComponent<TestLaser>();
    auto* line = object->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, glm::vec3(-1.0f, 0.0f, 0.0f));
    laser->line = line;
    harness.StepFrames(1);
    // Point 1 was never set, so it still holds the zero it got from SetPositionCount.
    EXPECT_EQ(line->GetPosition(1), glm::vec3(0.0f)) << "no target: the line is left alone";

    Object* target = At({0.0f, 10.0f, 0.0f}, "Target");
    laser->target = target;
    // A body in the way does not stop the beam.
    Box(At({0.0f, 5.0f, 0.0f}, "Blocker"), {1.0f, 1.0f});
    // The blocker stands halfway to the first place. The second lies below and to the side, so the
    // end point has to follow the target and not just keep its first position.
    for (const glm::vec3 where : {glm::vec3(0.0f, 10.0f, 0.0f), glm::vec3(3.0f, -2.0f, 0.0f)}) {
        target->Tf().SetPosition(where);
        harness.StepFrames(1);
        EXPECT_EQ(line->GetPosition(1), where);
        EXPECT_EQ(line->GetPosition(0), glm::vec3(-1.0f, 0.0f, 0.0f)) << "the first point is the scene's";
    }
}

// Carries a tagged and an untagged box side by side through a trigger zone, comparing the list
// with the position at each step and the callbacks once at the end.
TEST_F(DevSensingTest, TheTriggerProbeListsAMonsterFromEntryToExitAndTellsEachOnce) {
    Object* zone = At({0.0f, 0.0f, 0.0f}, "Zone");
    Box(zone, {3.0f, 3.0f}, true);
    auto* checker = zone->AddComponent<TestTriggerChecker>();
    // The callbacks hold this vector by reference and add to it while the harness steps, so it has
    // to outlive the stepping.
    std::vector<std::string> told;
    checker->onEnter.Add([&told](Object* o) { told.push_back("enter " + o->Name()); });
    checker->onExit.Add([&told](Object* o) { told.push_back("exit " + o->Name()); });
    Object* monster = At({-5.0f, 0.0f, 0.0f}, "Monster");
    monster->SetTag(TestTriggerChecker::kMonsterTag);
    Box(monster, {0.6f, 0.6f});
    Object* rock = At({-5.0f, 0.5f, 0.0f}, "Rock");  // untagged: never listed
    Box(rock, {0.6f, 0.6f});

    std::vector<size_t> inside;
    // Steps of 0.25 are exact in floating point and far smaller than the zone, so the monster
    // cannot jump across it between two frames.
    for (float x = -5.0f; x <= 5.0f; x += 0.25f) {
        monster->Tf().SetPosition({x, 0.0f, 0.0f});
        rock->Tf().SetPosition({x, 0.5f, 0.0f});
        harness.StepFrames(1);
        inside.push_back(checker->objects.size());
        // The zone reaches 1.5 from its centre and the monster 0.3 from its own, so they overlap
        // up to |x| = 1.8. The checks keep to |x| below 1 and above 2, leaving the edge, where
        // contact may be noticed a little early or late, unchecked.
        if (std::abs(x) < 1.0f) {
            ASSERT_EQ(checker->objects.size(), 1u) << "at x " << x;
            EXPECT_EQ(checker->objects[0].Get(), monster);
        }
        if (std::abs(x) > 2.0f) {
            EXPECT_TRUE(checker->objects.empty()) << "at x " << x;
        }
    }
    // Comparing the whole list proves the order, that neither event came twice, and that the rock,
    // which took the same path, raised none.
    EXPECT_EQ(told, (std::vector<std::string>{"enter Monster", "exit Monster"}));
}

}  // namespace
