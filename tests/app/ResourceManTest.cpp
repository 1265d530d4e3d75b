// Templates by object name from the "Prefabs" registrations, the load-once caches of GetPrefabSafe,
// skeleton data and video clips, and the factories that instantiate templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/CardFactory.h"
#include "app/GameFactory.h"
#include "app/PoolObjectFactory.h"
#include "app/ResourceMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/testing/Harness.h"

namespace ResourceManCases {

// Registers small templates whose root carries a number, so that a lookup shows which registration
// it found. One fixture covers templates and the factories built on them, and a second one adds
// files on disk under a resource root of its own. GetPrefab answers only for names that an earlier
// load has kept, so the tests load first and then ask. Counts of error lines show whether a
// repeated request was answered from a cache or tried again.
struct Marker : engine::Component {
    int value = 0;
};
struct Card : engine::Component {};

}  // namespace ResourceManCases

namespace {

using engine::Object;
using ResourceManCases::Marker;

class ResourceManTest : public ::testing::Test {
protected:
    // The harness member is already built when this body runs, so the registrations fall inside
    // the test's own run. The last two lie outside the Prefabs folder and must not be picked up by
    // a load of it.
    ResourceManTest() {
        Register("Prefabs/Battle/Treasure", 1);
        Register("Prefabs/UI/Slots/UISlotReward", 2);
        Register("UI/Common/UIFader", 3);    // another folder
        Register("PrefabsOld/Treasure", 4);  // a folder whose name only starts the same
    }
    void Register(const std::string& name, int value) {
        // The value is captured by copy because the function runs later, when the template is
        // built. The position is not zero, so that a factory which reset it would be noticed.
        engine::Templates::Get().Register(name, [value](Object& root) {
            root.AddComponent<Marker>()->value = value;
            root.Tf().SetLocalPosition({1.0f, 2.0f, 0.0f});
        });
    }
    size_t Errors(std::string_view text) { return harness.LogLines().Count(engine::LogLevel::Error, text); }

    engine::testing::Harness harness;
};

TEST_F(ResourceManTest, LoadAllKeepsThePrefabsTemplatesByObjectName) {
    ResourceMan* resources = ResourceMan::In();
    // Two of the four registrations count. PrefabsOld shares the leading letters but is another
    // folder.
    EXPECT_EQ(resources->LoadAllPrefabs("Prefabs"), 2);
    Object* treasure = resources->GetPrefab("Treasure");
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->GetComponent<Marker>()->value, 1);
    EXPECT_EQ(resources->GetPrefab("UISlotReward")->GetComponent<Marker>()->value, 2);
    EXPECT_EQ(Errors(""), 0u);
    // Loading again adds nothing and reports nothing.
    EXPECT_EQ(resources->LoadAllPrefabs("Prefabs/"), 0);
    EXPECT_EQ(Errors(""), 0u);
    // The count covers what is kept and stays at 2, whereas the second load returned only what it
    // had added, 0.
    EXPECT_EQ(resources->GetResPrefabsCount("Prefabs"), 2);
}

TEST_F(ResourceManTest, GetPrefabOfANameNotKeptLogsEachTimeAndLoadsNothing) {
    ResourceMan* resources = ResourceMan::In();
    resources->LoadAll();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(resources->GetPrefab("UIFader"), nullptr);
    EXPECT_EQ(Errors("리소스 로드가 아직 안된 프리팹입니다 UIFader"), 2u);
    // No such line means that GetPrefab never went on to look for a template.
    EXPECT_EQ(Errors("no template named"), 0u);
    EXPECT_EQ(resources->GetPrefab("treasure"), nullptr);  // names are exact keys
}

TEST_F(ResourceManTest, GetPrefabSafeLoadsOnceAndKeepsEvenNone) {
    ResourceMan* resources = ResourceMan::In();
    Object* fader = resources->GetPrefabSafe("UIFader", "UI/Common");
    ASSERT_NE(fader, nullptr);
    EXPECT_EQ(fader->GetComponent<Marker>()->value, 3);
    // A load through GetPrefabSafe also makes the name known to GetPrefab, which gives the same
    // object.
    EXPECT_EQ(resources->GetPrefab("UIFader"), fader);

    // The folder may end in a slash or not: both forms lead to UI/Common/Blur.
    EXPECT_EQ(resources->GetPrefabSafe("Blur", "UI/Common/"), nullptr);
    EXPECT_EQ(Errors("no template named UI/Common/Blur"), 1u);
    // Registered afterwards: the kept none stands, and nothing is loaded again.
    Register("UI/Common/Blur", 5);
    EXPECT_EQ(resources->GetPrefabSafe("Blur", "UI/Common"), nullptr);
    EXPECT_EQ(Errors("no template named"), 1u);
    EXPECT_EQ(resources->GetPrefab("Blur"), nullptr);
    // A kept none counts as loaded, so GetPrefab returned it without its message about a prefab
    // not loaded yet.
    EXPECT_EQ(Errors("리소스 로드가"), 0u);
}

TEST_F(ResourceManTest, TwoTemplatesWithOneObjectNameKeepTheFirst) {
    // Shares its last name part with Prefabs/Battle/Treasure. A value of 9 below would mean that
    // the later one had replaced the first.
    Register("Prefabs/Lobby/Treasure", 9);
    ResourceMan* resources = ResourceMan::In();
    resources->LoadAll();
    EXPECT_EQ(resources->GetPrefab("Treasure")->GetComponent<Marker>()->value, 1);
    EXPECT_EQ(Errors("two templates are named Treasure"), 1u);
}

TEST_F(ResourceManTest, ATemplateThatCannotBeBuiltIsReported) {
    // Comes before the load because the template's function throws during it. The last check finds
    // that throw recorded.
    harness.ExpectExceptions();
    engine::Templates::Get().Register("Prefabs/Broken", [](Object&) { throw std::runtime_error("no art"); });
    // The failing template neither counts nor stops the other two from loading.
    EXPECT_EQ(ResourceMan::In()->LoadAllPrefabs("Prefabs"), 2);
    EXPECT_EQ(Errors("[Resources] Check Resource Folder Name : Prefabs"), 1u);
    EXPECT_EQ(harness.Exceptions().size(), 1u);
}

TEST_F(ResourceManTest, GameFactoryPlacesAnInstanceUnderTheHolder) {
    ResourceMan::In()->LoadAll();
    Object* holder = Object::Create("Skills");
    // Moved off the origin so that local and world positions differ: the instance keeps (1, 2, 0)
    // relative to the holder and is not shifted to hold a world position.
    holder->Tf().SetPosition({10.0f, 0.0f, 0.0f});
    Object* made = GameFactory::Create("Treasure", holder);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name(), "Treasure");
    EXPECT_EQ(made->Parent(), holder);
    EXPECT_EQ(made->Tf().LocalPosition(), glm::vec3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(made->ActiveInHierarchy());
    EXPECT_EQ(GameFactory::Create("Nothing", holder), nullptr);
    // Still one child, so the failed create left nothing behind.
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(ResourceManTest, CreateFunctionsGiveTheRootComponentAndIgnoreTheParameter) {
    engine::Templates::Get().Register("Prefabs/UI/CardTrap",
                                      [](Object& root) { root.AddComponent<ResourceManCases::Card>(); });
    ResourceMan::In()->LoadAll();
    Marker* treasure = PoolObjectFactory::Create<Marker>("Treasure", std::string("ignored"));
    ASSERT_NE(treasure, nullptr);
    EXPECT_EQ(treasure->Owner()->Parent(), nullptr);
    EXPECT_EQ(treasure->value, 1);
    EXPECT_NE(CardFactory::Create<ResourceManCases::Card>("CardTrap", std::nullopt), nullptr);

    // A root without the component: none, logged, and the instance does not linger.
    EXPECT_EQ(CardFactory::Create<ResourceManCases::Card>("Treasure", std::nullopt), nullptr);
    EXPECT_EQ(Errors("the template Treasure has no"), 1u);
    // Destroyed objects are freed at the end of a frame, so one frame has to pass before counting.
    harness.StepFrames(1);
    // The one left is the treasure made above. The kept templates carry a Marker too but are not
    // found by this search.
    EXPECT_EQ(Object::FindAllOfType<Marker>().size(), 1u);
}

// A resource root of the test's own: skeleton data and video clips.
class ResourceManFilesTest : public ResourceManTest {
protected:
    ResourceManFilesTest() {
        root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Spine" / "Monster");
        std::filesystem::create_directories(root / "Videos");
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before the root is switched.
        std::ofstream(root / "Spine" / "Monster" / "slime.json")
            << R"({"bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}}})";
        std::ofstream(root / "Spine" / "Monster" / "broken.json") << "{ not json";
        // Written before the mp4, so that creation order cannot explain why the mp4 is chosen.
        std::ofstream(root / "Videos" / "card_tutorial_01.webm") << "video";
        std::ofstream(root / "Videos" / "card_tutorial_01.mp4") << "video";
        engine::Resources::SetRootOverride(root);
    }
    // The override is set on the class and not on this fixture, so it would otherwise outlast the
    // test.
    ~ResourceManFilesTest() override { engine::Resources::SetRootOverride(std::nullopt); }
    std::filesystem::path root;
};

TEST_F(ResourceManFilesTest, SkeletonDataIsLoadedOnceByName) {
    ResourceMan* resources = ResourceMan::In();
    auto slime = resources->GetSkeletonData("Spine/Monster", "slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Name(), "slime");
    // With the file gone, the same pointer can only come from the cache. The added slash must
    // still lead to the same entry.
    std::filesystem::remove(root / "Spine" / "Monster" / "slime.json");
    EXPECT_EQ(resources->GetSkeletonData("Spine/Monster/", "slime"), slime);

    // One file that does not parse and one that does not exist. Each is asked for twice and logs
    // once, so failures are kept as well.
    for (const char* name : {"broken", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resources->GetSkeletonData("Spine/Monster", name), nullptr);
        EXPECT_EQ(resources->GetSkeletonData("Spine/Monster", name), nullptr);
        EXPECT_EQ(Errors(std::string("Spine/Monster/") + name), 1u);
    }
}

TEST_F(ResourceManFilesTest, VideoClipsAreFoundByNameOnce) {
    ResourceMan* resources = ResourceMan::In();
    VideoClipPtr clip = resources->GetVideoClip("card_tutorial_01");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->file.filename(), "card_tutorial_01.mp4");  // the first in name order
    std::filesystem::remove_all(root / "Videos");
    EXPECT_EQ(resources->GetVideoClip("card_tutorial_01"), clip);

    // The first name is well formed but has no file. The other two are refused as names, one
    // because it would lead out of the Videos folder and one because it is empty.
    for (const char* name : {"card_tutorial_02", "../Spine/Monster/slime", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(resources->GetVideoClip(name), nullptr);
        EXPECT_EQ(resources->GetVideoClip(name), nullptr);
    }
    EXPECT_EQ(Errors("no video clip card_tutorial_02"), 1u);
    // Two refused names asked for twice give two lines and not four, so refusals are remembered
    // too.
    EXPECT_EQ(Errors("is not a video clip name"), 2u);
}

}  // namespace
