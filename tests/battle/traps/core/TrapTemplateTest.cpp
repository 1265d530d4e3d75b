// A trap made from its template by the pool's create function: its companions are its own, its
// states are registered, its drawing follows the trap row (skeleton and skin) through a merge,
// and the skeleton's events reach the trap's hit.
#include "battle/traps/TrapFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/traps/TrapPreviewer.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/BuffContainer.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"
#include "engine/render/skeleton/SkeletonAnimation.h"

namespace {

using traptest::ProbeTrap;

// Both skeletons have the merge levels' skins; only the first has the attack's events.
constexpr const char* kSkeletonA = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "trap", "bone": "root", "attachment": "a"}],
  "skins": {"default": {"trap": {"a": {"shape": "box"}, "trap_preview": {"shape": "circle"}}},
            "lv1": {}, "lv2": {}, "lv3": {}},
  "animations": {
    "idle": {"duration": 1.0},
    "attack": {"duration": 0.5, "events": [{"time": 0.125, "name": "attack_sfx_hit_01"},
                                           {"time": 0.25, "name": "attack_hit_01"}]}
  }
})";
// Drawn only at level 3, the one k_wear row that names it, so lv3 is the only skin it needs. Its
// attack carries no events, which lets a test tell from the hit count which skeleton is playing.
constexpr const char* kSkeletonB = R"({
  "bones": [{"name": "root"}],
  "skins": {"lv3": {}},
  "animations": {"idle": {"duration": 1.0}, "attack": {"duration": 0.5}}
})";

class TrapTemplateTest : public traptest::TrapWorld {
protected:
    TrapTemplateTest() {
        // The base fixture is already built when this body runs, so the harness and its data
        // directory exist.
        const std::filesystem::path root = harness.DataDir() / "assets";
        std::filesystem::create_directories(root / "Skeletons" / "Traps");
        // The file name must match the skeletonData and path that the test tables put into the
        // TrapAnim rows, or the renderer finds no asset. The temporary stream closes at the end of
        // the statement, so the file is complete before anything reads it.
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(traptest::kSkeleton) + ".json"))
            << kSkeletonA;
        std::ofstream(root / "Skeletons" / "Traps" / (std::string(traptest::kVariantSkeleton) + ".json"))
            << kSkeletonB;
        engine::Resources::SetRootOverride(root);
        // Registers the kind under the name the tests pass to TrapFactory::Create. The function
        // puts a ProbeTrap on the object it is given, so hits are counted while the companions
        // come from the template.
        TemplateRegistry::Register(engine::Templates::Get(), "traps",
                                   {TrapFactory::Template("ProbeTrap", [](engine::Object& object) -> Trap* {
                                       return object.AddComponent<ProbeTrap>();
                                   })});
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
    }
    // The root override is shared by the whole process, so it is cleared here. Otherwise later
    // tests in the same run would look for their assets in this test's directory.
    ~TrapTemplateTest() override { engine::Resources::SetRootOverride(std::nullopt); }

    // True for a part on the root itself or anywhere below it. A null part gives false, so a
    // missing companion fails its expectation instead of crashing the test.
    static bool Inside(const engine::Component* part, const engine::Object* root) {
        return part != nullptr && (part->Owner() == root || part->Owner()->IsChildOf(root));
    }
    // Gives an empty string when no skeleton is assigned, which matches neither expected name.
    static std::string SkeletonName(const Trap& trap) {
        const auto data = trap.render->skeletonAnimRenderer->_skeletonDataAsset();
        return data != nullptr ? data->Name() : std::string();
    }
};

TEST_F(TrapTemplateTest, TheCreateFunctionGivesAnInitialisedTrapWithItsOwnCompanions) {
    auto* trap = dynamic_cast<ProbeTrap*>(TrapFactory::Create("ProbeTrap", std::string("k_wear")));
    ASSERT_NE(trap, nullptr);
    const engine::Object* root = trap->Owner();
    EXPECT_EQ(trap->id, "k_wear");
    EXPECT_EQ(trap->kind, Unit::Kind::trap);
    // Each reference must lead into this trap's own object tree. One that still pointed at the
    // template or at another trap would be set, yet would fail here.
    EXPECT_TRUE(Inside(trap->ai.Get(), root));
    EXPECT_TRUE(Inside(trap->action.Get(), root));
    EXPECT_TRUE(Inside(trap->render.Get(), root));
    EXPECT_TRUE(Inside(trap->hud.Get(), root));
    EXPECT_TRUE(Inside(trap->targetChecker.Get(), root));
    EXPECT_TRUE(Inside(trap->buffContainer.Get(), root));
    EXPECT_TRUE(Inside(trap->decoController.Get(), root));
    EXPECT_TRUE(Inside(trap->trapAudioController.Get(), root));
    EXPECT_TRUE(Inside(trap->render->skeletonAnimRenderer.Get(), root));
    // The links must also lead back: the AI and the HUD each refer to this very trap.
    EXPECT_EQ(trap->ai->trap(), trap);
    EXPECT_EQ(trap->hud->trap.Get(), trap);
    EXPECT_EQ(trap->ai->states.size(), 3u);
    ASSERT_NE(trap->body(), nullptr);

    // An unknown kind gives null, while a missing id still gives a trap, with an empty id and a
    // line in the log.
    EXPECT_EQ(TrapFactory::Create("NoSuchTrap", std::string("k_wear")), nullptr);
    Trap* unnamed = TrapFactory::Create("ProbeTrap", std::nullopt);
    ASSERT_NE(unnamed, nullptr);
    EXPECT_TRUE(unnamed->id.empty());
    EXPECT_TRUE(harness.LogLines().Contains("ProbeTrap was made without a trap id"));
}

TEST_F(TrapTemplateTest, TheDrawingFollowsTheRowAndItsEventsReachTheHit) {
    auto* trap = dynamic_cast<ProbeTrap*>(TrapFactory::Create("ProbeTrap", std::string("k_wear")));
    ASSERT_NE(trap, nullptr);
    // The floor is set before Activate because activation decides the facing from it.
    trap->floor = 1;
    trap->Activate(TrapData::New("k_wear", "k_wear", nullptr, 1, 1, nullptr), glm::vec3(0.0f));
    EXPECT_EQ(SkeletonName(*trap), traptest::kSkeleton);

    trap->render->PlayAnim("attack", false);
    // 0.75 s is twelve steps of 0.0625 s, past the end of the 0.5 s attack, so its events at 0.125
    // s and 0.25 s have both fired.
    harness.StepSeconds(0.75);
    EXPECT_EQ(trap->hits, 1);  // the sfx event is not a hit

    // The level 2 row has the same animId as level 1, so only the skin differs and the skeleton
    // stays.
    trap->Merge();
    EXPECT_EQ(SkeletonName(*trap), traptest::kSkeleton);
    trap->Merge();  // level 3: the variant skeleton of that row
    EXPECT_EQ(SkeletonName(*trap), traptest::kVariantSkeleton);
    trap->render->PlayAnim("attack", false);
    harness.StepSeconds(0.75);
    // Still the hit from the first attack: the variant's attack plays without events, so the count
    // would rise only if the old skeleton were still driving the trap.
    EXPECT_EQ(trap->hits, 1);
}

TEST_F(TrapTemplateTest, ThePreviewShowsOnlyPreviewRowsTranslucentAndOnce) {
    engine::Object* guide = engine::Object::Create("guide");
    engine::Object::Create("skeleton", guide)->AddComponent<engine::SkeletonAnimation>();
    auto* renderer = guide->AddComponent<SkeletonAnimRenderer>();
    auto* preview = guide->AddComponent<TrapPreviewer>();
    preview->Init(nullptr);
    EXPECT_FALSE(preview->isShow);

    preview->OnShowPreview("k_wear", "k_wear", 1);  // its row guides by tile
    // k_flip has a single level, so level 2 finds no row and the preview stays hidden.
    preview->OnShowPreview("k_flip", "k_flip", 2);  // no such level
    EXPECT_FALSE(preview->isShow);

    preview->OnShowPreview("k_flip", "k_flip", 1);
    ASSERT_TRUE(preview->isShow);
    const engine::Skeleton* pose = renderer->_skeleton();
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->Data().Name(), traptest::kSkeleton);
    EXPECT_FLOAT_EQ(pose->color.a, TrapPreviewer::kAlpha);
    // The slot starts with attachment "a" in the skeleton, so this holds only if the preview has
    // swapped it.
    EXPECT_EQ(pose->Slots().front().attachmentName, "trap_preview");
    ASSERT_NE(renderer->GetCurrentTrack(), nullptr);
    EXPECT_EQ(renderer->GetCurrentTrack()->AnimationName(), "idle");  // the first preview animation
    EXPECT_FALSE(pose->flipX);  // no tile, so no even floor

    preview->OffPreview();
    EXPECT_FALSE(preview->isShow);
    // Hiding switches off the object that holds the skeleton, checked by its own active flag.
    EXPECT_FALSE(renderer->GetSkeletonAnimation()->Owner()->ActiveSelf());
}

}  // namespace
