// Scene loading: synchronous and held-back asynchronous loads, events, objects kept across loads.
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

struct Marker : Component {};

class SceneTest : public ::testing::Test {
protected:
    testing::Harness harness{testing::HarnessOptions{.scenes = [](SceneManager& scenes) {
        scenes.Register(0, "Intro", [](Scene&) { Object::Create("intro-object"); });
        scenes.Register(1, "Title", [](Scene&) { Object::Create("title-object")->AddComponent<Marker>(); });
        scenes.Register(2, "Lobby", [](Scene&) { Object::Create("lobby-object"); });
    }}};
    SceneManager& scenes = harness.GetRuntime().Scenes();
    std::vector<std::string> events;

    void Watch() {
        scenes.onUnloaded.Add([this](const Scene& s) { events.push_back("unloaded " + std::to_string(s.BuildIndex())); });
        scenes.onLoaded.Add([this](const Scene& s) { events.push_back("loaded " + std::to_string(s.BuildIndex())); });
    }
};

TEST_F(SceneTest, FirstSceneIsBuiltAtStartWithoutEvents) {
    ASSERT_NE(scenes.Active(), nullptr);
    EXPECT_EQ(scenes.Active()->Name(), "Intro");
    EXPECT_EQ(scenes.Active()->Roots().size(), 1u);
}

TEST_F(SceneTest, AsyncLoadHeldBackStaysAtNinetyPercent) {
    Watch();
    auto load = scenes.LoadAsync(1);
    load->SetAllowActivation(false);
    EXPECT_EQ(load->Progress(), 0.0f);
    harness.StepFrames(10);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(scenes.Active()->BuildIndex(), 0);
    EXPECT_TRUE(events.empty());

    load->SetAllowActivation(true);
    harness.GetRuntime().Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(scenes.Active()->Name(), "Title");
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded 0", "loaded 1"}));
}

TEST_F(SceneTest, AsyncLoadAllowedActivatesInTheNextSceneStep) {
    auto load = scenes.LoadAsync(2);
    EXPECT_FALSE(load->IsDone());
    harness.GetRuntime().Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(scenes.Active()->Name(), "Lobby");
}

TEST_F(SceneTest, ObjectsKeptAcrossLoadsSurviveTwoLoadsAndOthersGo) {
    Ref<Object> kept(Object::Create("kept"));
    Object* child = Object::Create("child", kept.Get());
    Object::KeepAcrossLoads(child);  // keeps the whole root
    Ref<Object> dropped(Object::Create("dropped"));
    scenes.Load(1);
    harness.StepFrames(1);
    scenes.Load(2);
    harness.StepFrames(1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->IsKeptAcrossLoads());
    EXPECT_FALSE(dropped);
    EXPECT_EQ(scenes.Active()->Name(), "Lobby");
}

TEST_F(SceneTest, UnknownBuildIndexFailsWithoutChangingTheScene) {
    auto load = scenes.LoadAsync(9);
    harness.StepFrames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_EQ(scenes.Active()->BuildIndex(), 0);
    EXPECT_TRUE(harness.LogLines().Contains("not in the build"));
}

TEST_F(SceneTest, PlainLoadGoesAheadOfAPendingAsyncOne) {
    auto async = scenes.LoadAsync(1);
    async->SetAllowActivation(false);
    scenes.Load(2);
    harness.StepFrames(1);
    EXPECT_EQ(scenes.Active()->Name(), "Lobby");
    async->SetAllowActivation(true);
    harness.StepFrames(2);
    EXPECT_EQ(scenes.Active()->Name(), "Title");
}

TEST_F(SceneTest, FindOfTypeSkipsInactiveAndDestroyedObjects) {
    Object* inactive = Object::Create("inactive");
    inactive->AddComponent<Marker>();
    inactive->SetActive(false);
    Object* doomed = Object::Create("doomed");
    doomed->AddComponent<Marker>();
    Object::Destroy(doomed);
    EXPECT_EQ(Object::FindFirstOfType<Marker>(), nullptr);
    Marker* live = Object::Create("live")->AddComponent<Marker>();
    EXPECT_EQ(Object::FindFirstOfType<Marker>(), live);
    EXPECT_EQ(Object::FindAllOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, FindFirstSeesSceneObjectsBeforeTheirHooksRan) {
    // A hook of one object may look for another placed in the same scene before that one is created.
    struct Finder : Component {
        bool sawMarker = false;
        void OnCreate() override { sawMarker = Object::FindFirstOfType<Marker>() != nullptr; }
    };
    static Finder* finder = nullptr;
    scenes.Register(3, "Order", [](Scene&) {
        finder = Object::Create("finder")->AddComponent<Finder>();
        Object::Create("marked")->AddComponent<Marker>();
    });
    scenes.Load(3);
    harness.StepFrames(1);
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->sawMarker);
}

}  // namespace
}  // namespace engine
