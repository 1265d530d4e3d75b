// Skeleton files: the sample loads with its bones, slots, skins and animations; set-up pose and
// world placements, flips, skins and attachments; unusable files are refused and small faults
// skipped with warnings.
#include "engine/render/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/Resources.h"
#include "engine/render/skeleton/Skeleton.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks how skeleton JSON becomes shared, read-only data and how a Skeleton built on it poses
// itself. The file tests load fixtures by name through the cache and watch the log, while the
// fault tests pass JSON text straight to FromJson and read the error and warnings it hands back.
// Faults fall into two kinds: those that make the file unusable give null and a reason, and
// smaller ones cost only the faulty part. The fixture redirects the resource root and empties the
// cache around each test.
class SkeletonDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRootOverride(engine::testing::FixturesDir() / "skeletons");
        SkeletonData::ClearCache();
    }
    void TearDown() override {
        Resources::SetRootOverride(std::nullopt);
        SkeletonData::ClearCache();
    }
    testing::Harness harness;
};

TEST_F(SkeletonDataTest, TheSampleLoadsWholeAndIsKeptOnce) {
    SkeletonDataPtr data = SkeletonData::Load("walker");
    ASSERT_TRUE(data);
    // Comparing the pointers shows that the second load returns the same object instead of parsing
    // again.
    EXPECT_EQ(SkeletonData::Load("walker"), data);
    EXPECT_EQ(data->Bones().size(), 7u);
    EXPECT_EQ(data->Slots().size(), 3u);
    EXPECT_EQ(data->Skins().front().name, "default");
    EXPECT_NE(data->FindSkin("angry"), nullptr);
    EXPECT_EQ(data->Size(), glm::vec2(1.0f, 1.6f));
    const AnimationData* attack = data->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->events.size(), 3u);
    EXPECT_EQ(attack->events[1].data.name, "attack_hit_01");
    EXPECT_EQ(attack->events[1].data.intValue, 1);  // from the event defaults
    EXPECT_EQ(attack->events[1].data.stringValue, "melee");
    EXPECT_EQ(attack->events[2].data.stringValue, "end");
    // The sample must load without any warning, so a new check in the loader that complains about
    // it shows up here.
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning), 0u);
}

TEST_F(SkeletonDataTest, WorldPlacementsFollowTheHierarchyAndTheFlip) {
    Skeleton skeleton(SkeletonData::Load("walker"));
    const Skeleton::Bone* head = skeleton.FindBone("head");
    ASSERT_NE(head, nullptr);
    // hip at y 0.6, body turned up by 90 degrees, head 0.55 along the body.
    EXPECT_NEAR(head->worldX, 0.0f, 1e-5f);
    EXPECT_NEAR(head->worldY, 1.15f, 1e-5f);
    EXPECT_NEAR(head->WorldRotation(), 90.0f, 1e-3f);
    const Skeleton::Bone* arm = skeleton.FindBone("arm");
    // The point lies 0.4 along the arm. The arm's -90 degrees cancel the body's 90, so it points
    // along world x and the tip lands at (0.4, 1.0).
    const glm::vec2 tip = arm->LocalToWorld({0.4f, 0.0f});
    EXPECT_NEAR(tip.x, 0.4f, 1e-5f);
    EXPECT_NEAR(tip.y, 1.0f, 1e-5f);

    skeleton.flipX = true;
    // Setting the flip alone moves nothing; the world placements change when they are worked out
    // again.
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(arm->LocalToWorld({0.4f, 0.0f}).x, -0.4f, 1e-5f);
}

TEST_F(SkeletonDataTest, SkinsAndAttachments) {
    Skeleton skeleton(SkeletonData::Load("walker"));
    Skeleton::Slot* head = skeleton.FindSlot("head");
    ASSERT_NE(head->attachment, nullptr);
    // Kept as a number, because the slot will point to another attachment once the skin changes.
    const float plain = head->attachment->width;
    EXPECT_TRUE(skeleton.SetSkin("angry"));
    EXPECT_GT(head->attachment->width, plain);
    // The weapon is not in the skin: the default skin's is used.
    EXPECT_NE(skeleton.FindSlot("weapon")->attachment, nullptr);
    // A refused skin leaves the current one in place.
    EXPECT_FALSE(skeleton.SetSkin("rank_9"));
    EXPECT_EQ(skeleton.Skin().name, "angry");

    EXPECT_TRUE(skeleton.SetAttachment("weapon", "club_swing"));
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment->shape, AttachmentShape::Triangle);
    EXPECT_FALSE(skeleton.SetAttachment("weapon", "sword"));
    // "club" is a known attachment, so it is the missing slot that makes this fail. An empty name,
    // by contrast, is a valid request that clears the slot.
    EXPECT_FALSE(skeleton.SetAttachment("shield", "club"));
    EXPECT_TRUE(skeleton.SetAttachment("weapon", ""));
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachment, nullptr);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("weapon")->attachmentName, "club");
}

TEST_F(SkeletonDataTest, UnusableFilesAreRefusedWithTheReason) {
    EXPECT_EQ(SkeletonData::Load("broken"), nullptr);
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Error, "parents form a loop"), 1u);
    EXPECT_EQ(SkeletonData::Load("missing"), nullptr);
    // A name that climbs out of the folder gives null, just as a missing file does.
    EXPECT_EQ(SkeletonData::Load("../walker"), nullptr);

    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is valid JSON, since the parse result is used without a check; the fault lies in
    // the content. The second string is only a part of the expected message.
    const Case cases[] = {
        {R"([1, 2])", "not a JSON object"},
        {R"({"bones": []})", "non-empty array"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "appears twice"},
        {R"({"bones": [{"name": "a", "parent": "z"}]})", "no bone \"z\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}]})", "no bone \"b\""},
        {R"({"bones": [{"x": 1}]})", "has no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // New for each case, so a message from the case before cannot satisfy the check.
        std::string error;
        EXPECT_EQ(SkeletonData::FromJson(*ParseJson(c.json), "case", &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(SkeletonDataTest, SmallFaultsAreSkippedWithWarnings) {
    const char* text = R"({
      "bones": [{"name": "child", "parent": "root", "x": "far"}, {"name": "root"}],
      "slots": [{"name": "s", "bone": "child", "color": "no-such-colour"}],
      "skins": {"default": {"nowhere": {"a": {}}}},
      "animations": {
        "walk": {"bones": {"ghost": {"rotate": []}, "child": {"rotate": [{"time": 0.4, "angle": 10},
                 {"angle": 5}, {"time": -1, "angle": 1}]}},
                 "events": [{"time": 0.2}, {"time": 0.1, "name": "step"}]},
        "broken": 5
      }
    })";
    std::string error;
    std::vector<std::string> warnings;
    SkeletonDataPtr data = SkeletonData::FromJson(*ParseJson(text), "faults", &error, &warnings);
    ASSERT_TRUE(data) << error;
    // The file lists "child" first. With parents in front, world placements can be worked out in a
    // single pass over the list, so index 1 below is "child", whose unreadable x became 0.
    EXPECT_EQ(data->Bones()[0].name, "root");  // parents first, whatever the file order
    EXPECT_EQ(data->Bones()[1].x, 0.0f);
    const AnimationData* walk = data->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->duration, 0.4f);  // the last key
    // "ghost" names no bone and is dropped.
    ASSERT_EQ(walk->bones.size(), 1u);
    // Three keys go in and two remain, in order of time although the file lists 0.4 first.
    ASSERT_EQ(walk->bones[0].rotate.size(), 2u);
    EXPECT_EQ(walk->bones[0].rotate[0].time, 0.0f);  // a negative time counts as 0
    // The event without a name is gone and "step" stays.
    ASSERT_EQ(walk->events.size(), 1u);
    EXPECT_EQ(data->FindAnimation("broken"), nullptr);
    // One each for the x, the colour, the unknown slot, the unknown bone, the negative time, the
    // nameless event and the broken animation.
    EXPECT_GE(warnings.size(), 7u);
}

}  // namespace
}  // namespace engine
