// The developer test scenes behind the developer flag: a run that asks for one shows it in place of
// the configuration panel only when the flag Config is on; without it the run ends and says why.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/boot/BootWorld.h"
#include "app/run/RunPlan.h"
#include "battle/devtest/DevTestScenes.h"
#include "battle/devtest/TestLaser.h"
#include "data/tables/GlobalData.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "ui/UIIDEx.h"

namespace {

// One run of the parameterized test; the name becomes the suffix of the test's name.
struct FlagCase {
    const char* name;
    bool config;  // the developer flag
};

class DevScenesTest : public boottest::BootWorld, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(DevScenesTest, AnAskedSceneIsShownOnlyUnderTheDeveloperFlag) {
    PrepareSave(AgreeTerms);
    ScriptableGlobalData* flags = GlobalData::Data();
    ASSERT_NE(flags, nullptr);
    // The flag and the plan are both set before Start, because the boot decides from them whether
    // to show the scene.
    flags->Config = GetParam().config;
    RunPlan& plan = RunPlan::Current();
    plan.devScene = "TestLaser";
    bool quit = false;
    // Replaces the quit action with one that only notes the call, so the test goes on after the
    // run has ended and can inspect it. The local it captures lives until the test returns.
    plan.quit = [&quit] { quit = true; };
    Start();

    if (GetParam().config) {
        ASSERT_TRUE(StepUntilScene(GameScene::Config));
        harness.StepFrames(2);
        EXPECT_TRUE(plan.error.empty()) << plan.error;
        EXPECT_FALSE(quit);
        EXPECT_FALSE(UIIDEx::IsOpened(UIID::Pan_Config)) << "the scene takes the panel's place";
        EXPECT_NE(engine::Object::FindFirstOfType<TestLaser>(), nullptr);
        EXPECT_NE(engine::Camera::Main(), nullptr);
    } else {
        ASSERT_TRUE(harness.StepUntil(120, [&quit] { return quit; }));
        EXPECT_EQ(plan.error, "the developer scene TestLaser needs the developer flag Config");
        // The extra frames give a boot that wrongly continued time to reach Config or Title, so
        // that the checks below would notice it.
        harness.StepFrames(60);
        EXPECT_NE(Scene(), GameScene::Config);
        EXPECT_NE(Scene(), GameScene::Title) << "the boot does not go on either";
        EXPECT_EQ(engine::Object::FindFirstOfType<TestLaser>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, DevScenesTest,
                         ::testing::Values(FlagCase{"FlagOn", true}, FlagCase{"FlagOff", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DevScenesList, EverySceneBuildsItsPrototypeUnderACamera) {
    engine::testing::Harness harness;
    // The insert into this set fails on a repeated name, which exposes a duplicate in the list.
    std::set<std::string> seen;
    for (const std::string& name : devtest::DevTestScenes::Names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(seen.insert(name).second) << "listed twice";
        engine::Object* root = devtest::DevTestScenes::Build(name);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), name);
        harness.StepFrames(3);
        bool found = false;
        // Searches the root and its children for a component whose type name equals the scene's
        // name, so a scene's listed name must match its prototype's type.
        for (engine::Component* component : root->GetComponentsInChildren<engine::Component>())
            found = found || component->TypeName() == name;
        EXPECT_TRUE(found) << "the scene holds its prototype";
        EXPECT_NE(engine::Camera::Main(), nullptr);
        // Destroyed and stepped one frame before the next build, so that a camera left from this
        // scene does not satisfy the next scene's check.
        engine::Object::Destroy(root);
        harness.StepFrames(1);
    }
    // An unknown name gives null, not an empty scene.
    EXPECT_EQ(devtest::DevTestScenes::Build("NoSuchScene"), nullptr);
}

}  // namespace
