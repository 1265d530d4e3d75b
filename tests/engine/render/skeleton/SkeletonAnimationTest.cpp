// World and UI skeleton components on the frame clock: they advance in the animation step on
// scaled (or unscaled) time only while enabled and alive, poses follow the animation, bones are
// found in the world (a missing one logs and gives the origin), copies start fresh, a swap of the
// data keeps the handlers, bone followers follow, and the figure is drawn.
#include "engine/render/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/skeleton/BoneFollower.h"
#include "engine/render/skeleton/SkeletonGraphic.h"
#include "engine/render/skeleton/SkeletonSystem.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Plays the "walker" fixture on real components and lets the harness step whole frames instead of
// calling Update. The fixture puts a SkeletonAnimation on an object and hooks its state, so each
// event or completion lands in the trace with the frame it came in. Tests change the time scale,
// the enabled and active flags, the skin or the data between steps and read the trace, the pose or
// the draw list. The expected frame numbers follow from 60 frames per second, so the number of
// frames stepped before a change matters.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRootOverride(engine::testing::FixturesDir() / "skeletons");
        // Loaded skeletons are cached, so one from an earlier test could otherwise be handed out
        // here. TearDown clears the cache again together with the folder override, so neither
        // reaches the next test.
        SkeletonData::ClearCache();
        object = Object::Create("monster");
        // Away from the origin, so a bone position that skipped the object's placement would not
        // match.
        object->Tf().SetPosition({10.0f, 2.0f, 0.0f});
        skeleton = object->AddComponent<SkeletonAnimation>();
        ASSERT_TRUE(skeleton->SetSkeletonData("walker"));
        skeleton->GetState()->onEvent.Add([this](TrackEntry&, const SkeletonEvent& e) {
            trace.push_back(e.name + "@" + std::to_string(Time::Frame()));
        });
        skeleton->GetState()->onComplete.Add([this](TrackEntry& e) {
            trace.push_back("complete " + e.AnimationName() + "@" + std::to_string(Time::Frame()));
        });
    }
    void TearDown() override {
        Resources::SetRootOverride(std::nullopt);
        SkeletonData::ClearCache();
    }

    testing::Harness harness;  // 60 frames per second
    Object* object = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> trace;
};

TEST_F(SkeletonAnimationTest, AdvancesInTheFrameOnScaledTime) {
    skeleton->GetState()->SetAnimation(0, "attack", false);
    // 18 frames play 0.3 s, up to the hit. The next 30 stand still at scale 0, and then 6 frames
    // at scale 2 add 0.2 s, which brings "attack" to its end at 0.5 s on frame 18 + 30 + 6 = 54.
    harness.StepFrames(18);
    EXPECT_EQ(trace, (std::vector<std::string>{"attack_sfx_01@6", "attack_hit_01@18"}));
    Time::SetScale(0.0f);
    harness.StepFrames(30);
    EXPECT_EQ(trace.size(), 2u);
    Time::SetScale(2.0f);
    harness.StepFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"attack_sfx_01@6", "attack_hit_01@18", "fx_dust@54",
                                               "complete attack@54"}));
}

TEST_F(SkeletonAnimationTest, UnscaledSkeletonsMoveAtTimeScaleZero) {
    skeleton->SetUnscaledTime(true);
    Time::SetScale(0.0f);
    skeleton->GetState()->SetAnimation(0, "attack", false);
    // Half a second of real time, the whole length of "attack", although scaled time does not move
    // at all.
    harness.StepFrames(30);
    EXPECT_EQ(trace.back(), "complete attack@30");
}

TEST_F(SkeletonAnimationTest, BonePositionsDifferBetweenIdleAndAttack) {
    skeleton->GetState()->SetAnimation(0, "idle", true);
    // "idle" and "attack" are both sampled 18 frames in, so the difference comes from the
    // animation and not from the time played.
    harness.StepFrames(18);
    const glm::vec3 idleHand = skeleton->BoneWorldPosition("arm");
    const float idleArm = skeleton->GetSkeleton()->FindBone("arm")->WorldRotation();
    skeleton->GetState()->SetAnimation(0, "attack", false);
    harness.StepFrames(18);  // the swing at its widest
    const float attackArm = skeleton->GetSkeleton()->FindBone("arm")->WorldRotation();
    EXPECT_GT(std::abs(attackArm - idleArm), 60.0f);
    EXPECT_GT(glm::length(skeleton->BoneWorldPosition("arm") - idleHand), 0.05f);
    // World positions go through the object's placement.
    EXPECT_NEAR(skeleton->BoneWorldPosition("root").x, 10.0f, 1e-4f);
    // The hip sits 0.6 above the skeleton's origin and the object stands at y 2.
    EXPECT_NEAR(skeleton->BoneWorldPosition("hip").y, 2.6f, 1e-3f);
    // Keyed attachments follow too.
    EXPECT_EQ(skeleton->GetSkeleton()->FindSlot("weapon")->attachmentName, "club_swing");
}

TEST_F(SkeletonAnimationTest, ASkinChangeResetsTheSlotsAndKeepsThePose) {
    skeleton->GetState()->SetAnimation(0, "attack", false);
    harness.StepFrames(15);  // the weapon swung: its slot shows "club_swing"
    // Empties the head slot by hand, so that the skin change has something to put back.
    skeleton->GetSkeleton()->SetAttachment("head", "");
    const float arm = skeleton->GetSkeleton()->FindBone("arm")->rotation;
    ASSERT_TRUE(skeleton->SetSkin("angry"));
    const Skeleton& pose = *skeleton->GetSkeleton();
    EXPECT_EQ(pose.Skin().name, "angry");
    ASSERT_NE(pose.Slots()[1].attachment, nullptr);  // the head is back, from the new skin
    EXPECT_FLOAT_EQ(pose.Slots()[1].attachment->width, 0.35f);
    EXPECT_EQ(pose.Slots()[2].attachmentName, "club_swing");  // keyed by the animation, applied again
    // The arm was in mid-swing. Its angle must come through the skin change untouched, because
    // only the slots are reset.
    EXPECT_FLOAT_EQ(pose.Bones()[4].rotation, arm);
    // An unknown skin is refused with a warning that names it.
    EXPECT_FALSE(skeleton->SetSkin("golden"));
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "golden"), 1u);
}

TEST_F(SkeletonAnimationTest, AMissingBoneLogsAndGivesTheOrigin) {
    // The result is the world origin, not the object's own position of (10, 2, 0).
    EXPECT_EQ(skeleton->BoneWorldPosition("tail"), glm::vec3(0.0f));
    EXPECT_EQ(harness.LogLines().Count(LogLevel::Warning, "tail"), 1u);
}

TEST_F(SkeletonAnimationTest, DisabledInactiveAndDestroyedSkeletonsHold) {
    skeleton->GetState()->SetAnimation(0, "loop", true);  // unknown: logged, nothing plays
    skeleton->GetState()->SetAnimation(0, "move", true);
    harness.StepFrames(1);
    ASSERT_EQ(trace, (std::vector<std::string>{"move_play_01@1"}));
    skeleton->SetEnabled(false);
    // Frames 2 to 61 pass disabled and frames 62 to 121 inactive, and neither stretch may move the
    // animation. Enabling before deactivating tests the two switches one at a time.
    harness.StepFrames(60);
    EXPECT_EQ(trace.size(), 1u);
    skeleton->SetEnabled(true);
    object->SetActive(false);
    harness.StepFrames(60);
    EXPECT_EQ(trace.size(), 1u);
    object->SetActive(true);
    // One frame was played before the breaks, so "move_stop_01" on frame 144 comes on the 24th
    // played frame, or 0.4 s. Had time run on during the breaks, it would have come much earlier.
    harness.StepFrames(24);
    EXPECT_EQ(trace.back(), "move_stop_01@144");
    Object::Destroy(object);
    EXPECT_EQ(SkeletonSystem::Get().Count(), 1u);  // until the end of the frame...
    harness.StepFrames(60);                        // ...but it no longer advances
    EXPECT_EQ(trace.back(), "move_stop_01@144");
    EXPECT_EQ(SkeletonSystem::Get().Count(), 0u);
}

TEST_F(SkeletonAnimationTest, ClearStateOnDisableReturnsToTheSetUpPose) {
    skeleton->SetClearStateOnDisable(true);
    skeleton->GetState()->SetAnimation(0, "attack", false);
    harness.StepFrames(10);
    skeleton->SetEnabled(false);
    EXPECT_EQ(skeleton->GetState()->GetCurrent(0), nullptr);
    // Clearing the track alone would leave the arm in mid-swing; -90 is its angle in the set-up
    // pose.
    EXPECT_FLOAT_EQ(skeleton->GetSkeleton()->FindBone("arm")->rotation, -90.0f);
}

TEST_F(SkeletonAnimationTest, CopiesStartFreshWithTheSameDataAndSettings) {
    skeleton->SetInitialAnimation("idle", true);
    // The original plays "attack" while its initial animation is "idle". The copy must begin with
    // "idle": it takes over the settings, not what is playing.
    skeleton->GetState()->SetAnimation(0, "attack", false);
    Object* copy = Object::Instantiate(*object);
    auto* other = copy->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(other->IsValid());
    EXPECT_EQ(other->SkeletonDataAsset(), skeleton->SkeletonDataAsset());
    EXPECT_EQ(other->GetState()->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_NE(other->GetState(), skeleton->GetState());
    // The handlers belong to the original's state and are not copied, so the trace holds one run
    // of "attack" and nothing from the copy.
    harness.StepFrames(30);
    // Only the original's handlers heard the original.
    EXPECT_EQ(trace, (std::vector<std::string>{"attack_sfx_01@6", "attack_hit_01@18", "fx_dust@30",
                                               "complete attack@30"}));
}

TEST_F(SkeletonAnimationTest, SwappingTheDataKeepsTheStateHandlers) {
    const char* other = R"({"bones": [{"name": "root"}], "animations": {"spin": {"duration": 0.1,
                         "events": [{"time": 0.05, "name": "spin_hit"}]}}})";
    // The handlers were added in SetUp while "walker" was loaded. Hearing "spin_hit" at 0.05 s,
    // frame 3, and the end at 0.1 s, frame 6, shows that they were carried over.
    skeleton->SetSkeletonData(SkeletonData::FromJson(*ParseJson(other), "spinner"));
    ASSERT_TRUE(skeleton->IsValid());
    skeleton->GetState()->SetAnimation(0, "spin", false);
    harness.StepFrames(6);
    EXPECT_EQ(trace, (std::vector<std::string>{"spin_hit@3", "complete spin@6"}));
}

TEST_F(SkeletonAnimationTest, AHandlerMayRebuildTheSkeletonWhileItIsAdvanced) {
    // The rebuild happens inside the notice, while the state that sent it is still being advanced.
    skeleton->GetState()->onComplete.Add([this](TrackEntry&) { skeleton->Initialize(true); });
    skeleton->GetState()->SetAnimation(0, "attack", false);
    harness.StepFrames(40);
    EXPECT_TRUE(skeleton->IsValid());
    // The rebuild empties the track, and this test sets no initial animation to fill it again.
    EXPECT_EQ(skeleton->GetState()->GetCurrent(0), nullptr);
}

TEST_F(SkeletonAnimationTest, ABoneFollowerStaysOnItsBone) {
    Object* marker = Object::Create("stun mark");
    auto* follower = marker->AddComponent<BoneFollower>();
    follower->SetSkeleton(skeleton);
    EXPECT_FALSE(follower->SetBone("tail"));
    ASSERT_TRUE(follower->SetBone("head"));
    skeleton->GetState()->SetAnimation(0, "die", false);
    // Checked after each single frame of the fall, since a follower one frame behind would still
    // look right once the figure lies still.
    for (int i = 0; i < 40; ++i) {
        harness.StepFrames(1);
        ASSERT_LT(glm::length(marker->Tf().Position() - skeleton->BoneWorldPosition("head")), 1e-4f) << i;
    }
}

TEST_F(SkeletonAnimationTest, TheFigureIsDrawnWithTintFlipAndFill) {
    DrawList list;
    WorldDrawContext context{list, glm::mat4(1.0f), DrawState{}};
    skeleton->Submit(context);
    ASSERT_EQ(list.Commands().size(), 1u);
    const size_t vertices = list.Vertices().size();
    EXPECT_GT(vertices, 20u);
    // The fill washes every part towards the fill colour.
    Skeleton& pose = *skeleton->GetSkeleton();
    pose.fillColor = Color::Red();
    pose.fillPhase = 1.0f;
    // Emptied before each Submit, or vertices from the earlier draw would be checked as well.
    list.Clear();
    skeleton->Submit(context);
    for (const DrawVertex& v : list.Vertices()) {
        ASSERT_FLOAT_EQ(v.color.r, 1.0f);
        ASSERT_FLOAT_EQ(v.color.g, 0.0f);
    }
    // Invisible: nothing drawn.
    pose.color.a = 0.0f;
    list.Clear();
    skeleton->Submit(context);
    EXPECT_TRUE(list.Commands().empty());
}

TEST_F(SkeletonAnimationTest, TheUiVariantPlaysToo) {
    Object* panel = Object::Create("reward");
    auto* graphic = panel->AddComponent<SkeletonGraphic>();
    ASSERT_TRUE(graphic->SetSkeletonData("walker"));
    int completes = 0;
    graphic->GetState()->onComplete.Add([&](TrackEntry&) { ++completes; });
    graphic->GetState()->SetAnimation(0, "attack", false);
    graphic->GetState()->AddAnimation(0, "idle", true);
    // 2.5 s in all: 0.5 s of "attack" leaves 2 s, enough for two passes of "idle" at 1 s each.
    harness.StepFrames(30 + 120);
    EXPECT_EQ(completes, 3);  // "attack" once, then two loops of "idle"
    // The skeleton is 1.6 units high, times 100.
    EXPECT_EQ(graphic->PreferredSize(RectAxis::Vertical), 160.0f);

    // Drawn at 100 rectangle units per skeleton unit, in the graphic's colour.
    graphic->SetColor(Color(1, 1, 1, 0.5f));
    DrawList list;
    GraphicDrawContext context{list, {}};
    graphic->Draw(context);
    ASSERT_FALSE(list.Vertices().empty());
    float top = 0;
    for (const DrawVertex& v : list.Vertices()) {
        top = std::max(top, v.position.y);
        // The graphic's alpha of 0.5 multiplies into each part, so no vertex may be more opaque
        // than that.
        ASSERT_LE(v.color.a, 0.5f);
    }
    // The figure is 1.6 units high, so drawn without the factor of 100 its top would stay far
    // below this.
    EXPECT_GT(top, 100.0f);
}

}  // namespace
}  // namespace engine
