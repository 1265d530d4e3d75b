// The fly-to-target prototype: placed in a scene it goes straight from appearing to being drawn
// in, and moves from where it stands to (0, 10, 0) over one second without ever calling its end.
#include "app/visual/Olvenkit/AbsorbObjectStraight.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

using Olvenkit::AbsorbObjectStraight;

TEST(AbsorbObjectStraightTest, ItMovesFromWhereItStandsToTheEndPointInOneSecond) {
    engine::testing::Harness harness;
    engine::Object* object = engine::Object::Create("Absorb");
    object->Tf().SetPosition({3.0f, -2.0f, 0.0f});
    auto* absorb = object->AddComponent<AbsorbObjectStraight>();
    ASSERT_NE(absorb->temp(), nullptr);
    EXPECT_EQ(absorb->temp()->a, 10);

    harness.StepFrames(1);
    EXPECT_EQ(absorb->temp()->a, 20);
    EXPECT_EQ(absorb->endPos, glm::vec3(0.0f, 10.0f, 0.0f));
    harness.StepSeconds(0.5);
    const glm::vec3 halfway = object->Tf().Position();
    EXPECT_GT(halfway.y, -2.0f);
    EXPECT_LT(halfway.y, 10.0f);
    EXPECT_LT(halfway.x, 3.0f);
    harness.StepSeconds(0.6);
    EXPECT_EQ(object->Tf().Position(), glm::vec3(0.0f, 10.0f, 0.0f));

    // A later play with an end action moves again; nothing calls End, so the action never runs.
    bool ended = false;
    absorb->Play(glm::vec3(0.0f), glm::vec3(1.0f, 1.0f, 0.0f), [&ended] { ended = true; });
    harness.StepSeconds(2.0);
    EXPECT_EQ(object->Tf().Position(), glm::vec3(1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(ended);
    absorb->End();
    EXPECT_TRUE(ended);
}

}  // namespace
