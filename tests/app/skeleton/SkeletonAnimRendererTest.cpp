// The skeleton wrappers: completion actions of one-shot and looping plays, events that never
// double, a play fitted into a duration, fades that complete the running one, the reset look,
// bones, the outline and material swaps, and the UI wrapper's completion action that replaces
// instead of piling up.
#include "app/skeleton/SkeletonAnimRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/skeleton/SkeletonAnimGraphic.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/render/skeleton/SkeletonGraphic.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Color;
using engine::Object;

// Times in the tests rest on these durations: "attack" lasts 0.5 s with its event at 0.25 s, and
// one loop of "walk" or "idle" takes 1 s. Each call returns separate data with the same content.
engine::SkeletonDataPtr TestSkeleton() {
    const char* text = R"({
      "bones": [{"name": "root"}, {"name": "head", "parent": "root", "x": 0.5, "y": 1.5}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {"body": {"body": {"shape": "box"}}}, "gold": {"body": {"body": {"shape": "circle"}}}},
      "animations": {
        "attack": {"duration": 0.5, "events": [{"time": 0.25, "name": "attack_hit_01"}]},
        "walk": {"duration": 1.0},
        "cast": {"duration": 2.0},
        "start": {"duration": 0.5},
        "idle": {"duration": 1.0}
      }
    })";
    std::string error;
    auto data = engine::SkeletonData::FromJson(*engine::ParseJson(text), "wrapper", &error);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(data) << error;
    return data;
}

// The wrapper sits on the parent and the skeleton animation on its child "Body". The wrapper is
// never handed the child, so the tests also depend on it finding the animation below itself.
class SkeletonAnimRendererTest : public ::testing::Test {
protected:
    SkeletonAnimRendererTest() {
        object = Object::Create("Monster");
        // Moved off the origin so that a bone's world position differs from its position within
        // the skeleton.
        object->Tf().SetPosition({10.0f, 0.0f, 0.0f});
        Object* body = Object::Create("Body", object);
        body->AddComponent<engine::SkeletonAnimation>()->SetSkeletonData(TestSkeleton());
        renderer = object->AddComponent<SkeletonAnimRenderer>();
        renderer->Init([this](const std::string& name) { events.push_back(name); });
    }
    // Asks the wrapper each time instead of keeping a pointer, since new skeleton data may bring a
    // new skeleton.
    engine::Skeleton& Pose() { return *renderer->_skeleton(); }

    engine::testing::Harness harness;
    Object* object = nullptr;
    SkeletonAnimRenderer* renderer = nullptr;
    std::vector<std::string> events;
};

TEST_F(SkeletonAnimRendererTest, CompletionActionsOfOneShotAndLoopingPlays) {
    struct Case {
        const char* name;
        bool loop;
        double seconds;
        int runs;
    };
    // One pass of "attack" ends once however long the wait. "walk" ends at 1, 2 and 3 s, so 3.05 s
    // gives three runs with a little room for frame rounding.
    for (const Case& c : {Case{"attack", false, 2.0, 1}, Case{"walk", true, 3.05, 3}}) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        renderer->PlayAnimation(
            c.name, c.loop, [&runs] { ++runs; }, 1.0f);
        harness.StepSeconds(c.seconds);
        EXPECT_EQ(runs, c.runs);
        // A later play without an action runs none at its loop ends.
        renderer->PlayAnimation(c.name, true);
        // Covers two loop ends of "walk". If the earlier action were still attached, its count
        // would rise from 3 to 5.
        harness.StepSeconds(2.05);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST_F(SkeletonAnimRendererTest, ASecondInitDoesNotDoubleEventsOrCompletions) {
    int runs = 0;
    // The second Init replaces the event handler. The "again:" prefix tells the two apart, so an
    // entry without it would mean the first handler was still attached.
    renderer->Init([this](const std::string& name) { events.push_back("again:" + name); });
    renderer->PlayAnimation(
        "attack", false, [&runs] { ++runs; }, 1.0f);
    // Long enough to pass both the event at 0.25 s and the end of the animation at 0.5 s.
    harness.StepSeconds(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"again:attack_hit_01"}));
    EXPECT_EQ(runs, 1);
    // After Fin nothing reaches the wrapper any more.
    renderer->Fin();
    renderer->PlayAnimation(
        "attack", false, [&runs] { ++runs; }, 1.0f);
    // The play above came after the first Fin and brought a new action with it. Calling Fin again
    // before time moves must leave both counts as they were.
    renderer->Fin();
    harness.StepSeconds(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SkeletonAnimRendererTest, PlayInTimeFitsOnePassIntoTheDuration) {
    int runs = 0;
    renderer->PlayAnimationIntime("cast", 0.5f, [&runs] { ++runs; });
    // The 2 s animation has to fit into 0.5 s, so it plays at 2.0 / 0.5 = 4 times the speed.
    EXPECT_FLOAT_EQ(renderer->GetSkeletonAnimation()->GetState()->TimeScale(), 4.0f);
    EXPECT_EQ(renderer->GetCurrentTrack()->AnimationName(), "cast");
    // The two steps stop at 0.45 s and 0.55 s, one on each side of the expected end at 0.5 s.
    harness.StepSeconds(0.45);
    EXPECT_EQ(runs, 0);
    harness.StepSeconds(0.1);
    EXPECT_EQ(runs, 1);
    // The reported duration stays that of the animation itself and is not divided by the play
    // speed.
    EXPECT_FLOAT_EQ(renderer->GetAnimDuration("cast"), 2.0f);
}

TEST_F(SkeletonAnimRendererTest, AFadeDuringAFadeCompletesTheRunningOneFirst) {
    // Starts from zero so that the first fade has a way to go and is clearly unfinished at 0.3 s.
    renderer->SetAlpha(0.0f);
    int firstDone = 0;
    renderer->Fade(
        1.0f, 1.0f, [&firstDone] { ++firstDone; }, 0.0f);
    harness.StepSeconds(0.3);
    EXPECT_LT(Pose().color.a, 1.0f);
    // Starting the second fade ends the first within this call: alpha jumps to 1 and the first
    // action runs, before any further frame. The new fade therefore sets out from 1, not from the
    // alpha reached at 0.3 s.
    engine::Tween second = renderer->Fade(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(firstDone, 1);
    EXPECT_FLOAT_EQ(Pose().color.a, 1.0f);
    harness.StepSeconds(0.5);
    EXPECT_GT(Pose().color.a, 0.0f);
    EXPECT_LT(Pose().color.a, 1.0f);
    // Brings the second fade to 1.1 s in total, just past its duration of 1 s.
    harness.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(Pose().color.a, 0.0f);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SkeletonAnimRendererTest, ActivateResetsTheLookAfterAHitFlash) {
    renderer->SetColor(Color(1, 1, 1, 0.3f));
    renderer->FillColor(Color::Red(), 1.0f);
    renderer->DOColor(Color::Red(), 0.05f);
    harness.StepFrames(1);
    renderer->DeActivate();  // completes the tint
    // Red has no green, so exactly 0 shows that the tint was taken to its end and not stopped
    // halfway.
    EXPECT_EQ(Pose().color.g, 0.0f);
    renderer->Activate();
    // Undoes the alpha of 0.3 set above. The next two lines show that the red fill colour and its
    // full phase are gone as well.
    EXPECT_FLOAT_EQ(Pose().color.a, 1.0f);
    EXPECT_EQ(Pose().fillColor.g, 1.0f);
    EXPECT_EQ(Pose().fillPhase, 0.0f);
}

TEST_F(SkeletonAnimRendererTest, TheOutlineFillPaintsARimOfTheOutlineColourOnlyWhileOn) {
    engine::ViewOptions options;
    options.backend = engine::ViewBackend::Offscreen;
    options.width = 120;
    options.height = 120;
    auto view = engine::View::Create(harness.GetRuntime(), std::move(options));
    Object* eye = Object::Create("Main Camera");
    eye->Tf().SetPosition({10.0f, 0.5f, -10.0f});
    auto* camera = eye->AddComponent<engine::Camera>();
    // The view is 2 x 2.0 = 4 units high, and 120 pixels over 4 units give the scale.
    camera->SetOrthographicSize(2.0f);  // 30 pixels a unit
    camera->SetBackground(Color::Black());
    // Steps before capturing, so that a change made just before the call is in the picture. A
    // failed capture is reported and yields an empty bitmap.
    auto frame = [&] {
        harness.StepFrames(1);
        auto captured = view->CaptureFrame();
        EXPECT_TRUE(captured);
        return captured ? *captured : engine::Bitmap();
    };
    // The reference picture, taken before the outline is first switched on. Both later frames are
    // compared with it.
    const engine::Bitmap plain = frame();
    renderer->SetOutlineFill(true, Color::Green(), 0.1f, Color::White(), 0.0f);
    EXPECT_EQ(renderer->mat()->shader, renderer->ShaderFillOutline());
    const engine::Bitmap outlined = frame();
    int rim = 0;
    for (int y = 0; y < plain.Height(); ++y) {
        for (int x = 0; x < plain.Width(); ++x) {
            const Color before = plain.PixelFromBottom(x, y);
            const Color after = outlined.PixelFromBottom(x, y);
            // Pixels that did not change are skipped, so every check below concerns the rim alone.
            if (before.ToHex() == after.ToHex()) continue;
            // Only where the figure was not: the background turned the outline colour.
            ASSERT_EQ(before.ToHex(), Color::Black().ToHex()) << x << ", " << y;
            EXPECT_GT(after.g, 0.9f);
            EXPECT_LT(after.r + after.b, 0.1f);
            ++rim;
        }
    }
    // Without a minimum the loop would pass even if the outline painted nothing.
    EXPECT_GT(rim, 20);
    renderer->SetOutlineFill(false, Color::Green(), 0.1f, Color::White(), 0.0f);
    EXPECT_EQ(renderer->mat()->shader, renderer->ShaderFill());
    const engine::Bitmap off = frame();
    // Compares the raw bytes of both pictures, so switching the outline off must leave no trace at
    // all.
    EXPECT_EQ(std::vector<uint8_t>(off.Data(), off.Data() + off.Pitch() * off.Height()),
              std::vector<uint8_t>(plain.Data(), plain.Data() + plain.Pitch() * plain.Height()));
}

TEST_F(SkeletonAnimRendererTest, AMaterialChangeTakesTheNewMaterialOnlyWhenItDiffers) {
    engine::Material* own = renderer->mat();
    ASSERT_NE(own, nullptr);
    // A queue number that serves as a mark: it disappears if the material is replaced.
    own->renderQueue = 3100;
    renderer->_ChangeMaterial(*own);  // the same: nothing changes
    EXPECT_EQ(renderer->mat()->renderQueue, 3100);
    // A copy, so what is handed over is a different object from the one the wrapper keeps.
    engine::Material outline = renderer->matFillOutline();
    EXPECT_EQ(&renderer->matFillOutline(), &renderer->matFillOutline());  // made once
    renderer->_ChangeMaterial(outline);
    EXPECT_EQ(renderer->mat()->shader, renderer->ShaderFillOutline());
    // The mark of 3100 is gone, so the new material brings its own queue and does not inherit the
    // old one.
    EXPECT_EQ(renderer->mat()->renderQueue, engine::Material::kDefaultQueue);
}

TEST_F(SkeletonAnimRendererTest, BonesSkinsAndAttachments) {
    // The object stands at x = 10 and the head is offset by 0.5 and 1.5, which gives 10.5 and 1.5.
    EXPECT_EQ(renderer->GetBoneWorldPosition("head"), glm::vec3(10.5f, 1.5f, 0.0f));
    // An unknown bone gives the world origin, not the object's position, and logs one error.
    EXPECT_EQ(renderer->GetBoneWorldPosition("tail"), glm::vec3(0.0f));
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "해당하는 뼈가 없습니다 tail"), 1u);

    renderer->SetSkin("gold");
    EXPECT_EQ(Pose().Skin().name, "gold");
    renderer->SetSkin("none");  // logged, nothing changed
    EXPECT_EQ(Pose().Skin().name, "gold");
    // An empty attachment name clears the slot.
    renderer->ChangeAttatchment("body", "");
    EXPECT_EQ(Pose().FindSlot("body")->attachment, nullptr);
    renderer->Flip();
    EXPECT_TRUE(Pose().flipX);
    renderer->Toggle(false);
    // Toggle acts on the child that holds the skeleton, so the check looks at that object and not
    // at the wrapper's own.
    EXPECT_FALSE(renderer->GetSkeletonAnimation()->Owner()->ActiveSelf());
}

// New skeleton data must never meet names found in the old one.
TEST_F(SkeletonAnimRendererTest, NamesAreLookedUpAgainAfterTheDataChanges) {
    // Looked up before the swap, so that a remembered result would exist and could be returned
    // wrongly afterwards.
    ASSERT_NE(renderer->FindAnimation("walk"), nullptr);
    EXPECT_EQ(renderer->FindAnimation("missing"), nullptr);
    engine::SkeletonDataPtr next = TestSkeleton();
    renderer->SetSkeletonData(next, true);
    // Both data sets have a "walk", so only comparing addresses shows which one the wrapper
    // searched.
    EXPECT_EQ(renderer->FindAnimation("walk"), next->FindAnimation("walk"));
    int runs = 0;
    renderer->PlayAnimation(
        "attack", false, [&runs] { ++runs; }, 1.0f);
    harness.StepSeconds(1.0);
    EXPECT_EQ(runs, 1);  // still listening on the rebuilt state
}

// Here the wrapper and the skeleton graphic share one object, unlike the parent and child used
// above.
class SkeletonAnimGraphicTest : public ::testing::Test {
protected:
    SkeletonAnimGraphicTest() {
        Object* panel = Object::Create("Reward");
        panel->AddComponent<engine::SkeletonGraphic>()->SetSkeletonData(TestSkeleton());
        graphic = panel->AddComponent<SkeletonAnimGraphic>();
    }
    engine::testing::Harness harness;
    SkeletonAnimGraphic* graphic = nullptr;
};

TEST_F(SkeletonAnimGraphicTest, ACompletionActionReplacesTheLastAndStaysWithItsAnimation) {
    int first = 0;
    int second = 0;
    graphic->Set("start", false, 0, [&first] { ++first; });
    // Set again before any time passes, so the first action is dropped without running. Add queues
    // "idle" behind "start", and the action must not move on to it.
    graphic->Set("start", false, 0, [&second] { ++second; }).Add("idle", true, 0);
    // 0.5 s for "start" plus 3 x 1 s for "idle" is 3.5 s, with 0.05 s to spare.
    harness.StepSeconds(3.55);  // "start" once, then three loops of "idle"
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    // Opened again: the action of this play runs once, not once per earlier play.
    graphic->Set("start", false, 0, [&second] { ++second; }).Add("idle", true, 0);
    // Covers the new "start" and the first loop end of "idle" at 1.5 s, so an action left from an
    // earlier play or passed on to "idle" would push the count above 2.
    harness.StepSeconds(2.0);
    EXPECT_EQ(second, 2);
}

}  // namespace
