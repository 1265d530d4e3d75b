// The monster's drawing: the skeleton its animation row names (also after a respawn as another
// monster), the animation cache, the one reusable hit flash that restarts and always ends white,
// fades that complete when killed, the frozen tint, and the skeleton's own events reaching the
// event entity, and the flash seen on screen.
#include "battle/world/RenderEntity.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/world/render/RenderTestKit.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"

namespace {

using engine::Color;
using rendertest::Rig;

class MonsterRenderTest : public rendertest::RenderWorld {};

std::set<std::string> CacheNames(const RenderEntity& render) {
    std::set<std::string> names;
    for (const auto& [name, animation] : render.animCache()) {
        EXPECT_NE(animation, nullptr) << name;
        names.insert(name);
    }
    return names;
}

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
    EXPECT_NEAR(actual.a, expected.a, 0.02f);
}

TEST_F(MonsterRenderTest, TheRowsSkeletonAndItsAnimationsAreBoundAtInitAndAfterARespawn) {
    struct Case {
        const char* id;
        const char* skeleton;
        std::set<std::string> cached;  // the row's non-empty names the skeleton has, once each
    };
    const std::set<std::string> common = {"idle", "move", "attack", "jump", "knockback", "stun", "die"};
    std::set<std::string> withSkill = common;
    withSkill.insert("skill_A");
    for (const Case& c : {Case{"m101", "mon_m101", common}, Case{"m111", "mon_m111", withSkill}}) {
        SCOPED_TRACE(c.id);
        Rig rig = Make(c.id);
        ASSERT_NE(rig.skeleton->_skeletonDataAsset(), nullptr);
        EXPECT_EQ(rig.skeleton->_skeletonDataAsset()->Name(), c.skeleton);
        EXPECT_EQ(CacheNames(*rig.render), c.cached);
    }

    // A pooled instance spawned as another monster shows that monster from its activation on.
    Rig rig = Make("m101");
    rig.monster->id = "m111";
    rig.render->Activate();
    EXPECT_EQ(rig.skeleton->_skeletonDataAsset()->Name(), "mon_m111");
    EXPECT_EQ(CacheNames(*rig.render), withSkill);
    rig.render->DoHitAnim();
    harness.StepFrames(3);
    EXPECT_LT(rig.Pose().color.g, 0.5f) << "the flash drives the new pose";
}

TEST_F(MonsterRenderTest, TheHitFlashGoesRedThenWhiteAndRestartsOnEveryHit) {
    Rig rig = Make("m101");
    const auto flash = rig.render->hitSeq().Core();
    ASSERT_NE(flash, nullptr);
    harness.StepFrames(10);
    ExpectColor(rig.Pose().color, Color::White());  // built paused: no flash before a hit

    rig.render->DoHitAnim();
    harness.StepFrames(3);  // 0.05 s: red
    ExpectColor(rig.Pose().color, Color::Red());
    harness.StepFrames(2);  // on the way back
    EXPECT_GT(rig.Pose().color.g, 0.2f);

    // A second hit within 0.1 s starts the flash over from red.
    rig.render->DoHitAnim();
    harness.StepFrames(3);
    ExpectColor(rig.Pose().color, Color::Red());
    harness.StepFrames(4);
    ExpectColor(rig.Pose().color, Color::White());

    // Still the one sequence built at Init: a hit makes no tween.
    EXPECT_EQ(rig.render->hitSeq().Core(), flash);
    EXPECT_TRUE(rig.render->hitSeq().IsActive());

    // Fin kills the flash, completing it: the monster is left white.
    rig.render->DoHitAnim();
    harness.StepFrames(2);
    rig.render->Fin();
    EXPECT_FALSE(flash->Alive());
    ExpectColor(rig.Pose().color, Color::White());
}

// Pixels where two frames differ.
int Differing(const engine::Bitmap& a, const engine::Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelFromBottom(x, y).ToHex() != b.PixelFromBottom(x, y).ToHex()) ++count;
    return count;
}

TEST_F(MonsterRenderTest, TheHitFlashShowsOnScreenForItsDurationOnly) {
    engine::ViewOptions options;
    options.backend = engine::ViewBackend::Offscreen;
    options.width = 160;
    options.height = 160;
    auto view = engine::View::Create(harness.GetRuntime(), std::move(options));
    Rig rig = Make("m101");
    Object* eye = Object::Create("Main Camera");
    eye->Tf().SetPosition(rig.object->Tf().Position() + glm::vec3(0.0f, 0.6f, -10.0f));
    eye->AddComponent<engine::Camera>()->SetOrthographicSize(1.5f);
    rig.skeleton->ChangeAnimationSpeed(0.0f);  // a still pose: only the flash may change pixels
    auto frame = [&](int steps) {
        harness.StepFrames(steps);
        auto captured = view->CaptureFrame();
        EXPECT_TRUE(captured);
        return captured ? *captured : engine::Bitmap();
    };
    const engine::Bitmap before = frame(2);
    rig.render->DoHitAnim();
    const engine::Bitmap red = frame(3);  // 0.05 s in: at its reddest
    const engine::Bitmap after = frame(10);
    EXPECT_GT(Differing(before, red), 200);
    EXPECT_EQ(Differing(before, after), 0);
}

TEST_F(MonsterRenderTest, ADeadFlashIsRebuiltOnTheNextHit) {
    Rig rig = Make("m101");
    rig.render->ClearTween();  // as when every tween of a scene is cleared
    EXPECT_FALSE(rig.render->hitSeq().IsActive());
    rig.render->DoHitAnim();
    harness.StepFrames(3);
    ExpectColor(rig.Pose().color, Color::Red());
}

TEST_F(MonsterRenderTest, FadesRunOnGameTimeAndAKilledFadeCompletes) {
    Rig rig = Make("m101");
    int outDone = 0;
    rig.render->Fade(
        false, 0.5f, [&outDone] { ++outDone; }, 0.0f);
    harness.StepSeconds(0.25);
    EXPECT_GT(rig.Pose().color.a, 0.2f);
    EXPECT_LT(rig.Pose().color.a, 0.8f);
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(rig.Pose().color.a, 0.0f);
    EXPECT_EQ(outDone, 1);

    // A fade in after a delay, killed before it starts: at its end value, its completion run once.
    int inDone = 0;
    rig.render->Fade(
        true, 1.0f, [&inDone] { ++inDone; }, 0.5f);
    harness.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(rig.Pose().color.a, 0.0f);
    rig.render->KillFadeTween();
    EXPECT_FLOAT_EQ(rig.Pose().color.a, 1.0f);
    EXPECT_EQ(inDone, 1);
    rig.render->KillFadeTween();
    harness.StepSeconds(1.0);
    EXPECT_EQ(inDone, 1);

    // A new fade completes the running one first.
    int first = 0;
    rig.render->Fade(
        false, 1.0f, [&first] { ++first; }, 0.0f);
    rig.render->Fade(true, 1.0f, nullptr, 0.0f);
    EXPECT_EQ(first, 1);
}

TEST_F(MonsterRenderTest, TheFrozenTintHoldsUntilItIsSwitchedOff) {
    Rig rig = Make("m101");
    rig.fx->ToggleFrozen(true);
    harness.StepFrames(30);
    ExpectColor(rig.Pose().color, Color::FromRgba8(120, 172, 255, 255));
    rig.fx->ToggleFrozen(false);
    ExpectColor(rig.Pose().color, Color::White());
}

TEST_F(MonsterRenderTest, ActivationResetsTheLookAndPlaysAtTimeScaleOne) {
    Rig rig = Make("m101");
    rig.skeleton->SetAlpha(0.0f);
    rig.skeleton->FillColor(Color::Red(), 0.7f);
    rig.render->ChangeAnimationSpeed(0.0f);
    rig.render->Activate();
    EXPECT_FLOAT_EQ(rig.Pose().color.a, 1.0f);
    EXPECT_FLOAT_EQ(rig.Pose().fillPhase, 0.0f);

    rig.render->PlayAnimation("move", true, nullptr);
    EXPECT_EQ(rig.skeleton->GetCurrentTrack()->AnimationName(), "move");
    EXPECT_FLOAT_EQ(rig.skeleton->GetSkeletonAnimation()->GetState()->TimeScale(), 1.0f);
    // A name the skeleton lacks plays nothing (logged) and keeps the current animation.
    rig.render->PlayAnimation("skill_B", false, nullptr);
    EXPECT_EQ(rig.skeleton->GetCurrentTrack()->AnimationName(), "move");
}

TEST_F(MonsterRenderTest, TheSkeletonsEventsDriveTheMonsterAndEveryPassRunsTheCompletion) {
    Rig rig = Make("m101");
    int passes = 0;
    // The melee attack animation keys its sound cue, its hit and its swipe effect.
    rig.render->PlayAnimation("attack", true, [&passes] { ++passes; });
    harness.StepSeconds(0.5);
    EXPECT_EQ(rig.events->melee, 1);
    EXPECT_EQ(Shown("fx_mon_attack_swipe").size(), 1u);
    EXPECT_TRUE(rig.events->sounds.empty()) << "attack_sfx_01 plays nothing";
    harness.StepSeconds(0.7);
    EXPECT_EQ(rig.events->melee, 2);
    EXPECT_EQ(passes, 1);

    // The die animation's sound event plays the monster's death sound.
    rig.render->PlayAnimation("die", false, nullptr);
    harness.StepFrames(2);
    EXPECT_EQ(rig.events->sounds, std::vector<std::string>{"41101"});

    // After Fin nothing reaches the monster any more.
    rig.render->Fin();
    rig.render->PlayAnimation("attack", false, nullptr);
    harness.StepSeconds(1.0);
    EXPECT_EQ(rig.events->melee, 2);
}

}  // namespace
