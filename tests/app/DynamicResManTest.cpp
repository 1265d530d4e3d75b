// The fifteen atlas getters: each looks only in its own atlas, a miss logs "Res not found - <name>",
// the shipped atlas files all load, and the settings' stage icons come from the stage atlas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DynamicResMan.h"
#include "app/SortingLayerName.h"
#include "data/tables/DisplaySettings.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

using Atlas = DynamicResMan::Atlas;
using Getter = engine::SpritePtr (DynamicResMan::*)(std::string_view) const;

// Ties each atlas to the getter that should read it, and runs the per-getter checks from that one
// table. The tests either swap placeholder atlases in through AtlasOf or read the shipped ones.
// Each harness is a run of its own: the manager is fetched after the harness starts and is gone
// with it, so nothing one test puts in can reach the next.
struct GetterCase {
    Atlas atlas;
    Getter getter;
};

// A new atlas needs a row here, because the first test compares the size with kAtlasCount. Row
// order matters only for choosing the neighbour in the miss check.
const std::vector<GetterCase> kGetters = {
    {Atlas::cards, &DynamicResMan::GetCard},
    {Atlas::lobby, &DynamicResMan::GetLobbySprite},
    {Atlas::icons, &DynamicResMan::GetSprite},
    {Atlas::skillIcons, &DynamicResMan::GetUserSkillIcon},
    {Atlas::store, &DynamicResMan::GetStoreSprite},
    {Atlas::itemBox, &DynamicResMan::GetItemBoxSprite},
    {Atlas::stage, &DynamicResMan::GetStageIcon},
    {Atlas::chapters, &DynamicResMan::GetChapter},
    {Atlas::tutorial, &DynamicResMan::GetTutorialSprite},
    {Atlas::common, &DynamicResMan::GetIconCommon},
    {Atlas::monsters, &DynamicResMan::GetMonsterSprite},
    {Atlas::pvp, &DynamicResMan::GetPvpIcon},
    {Atlas::stat, &DynamicResMan::GetStatIcon},
    {Atlas::trapPass, &DynamicResMan::GetTrapPassSprite},
    {Atlas::research, &DynamicResMan::GetResearchSprite},
};

TEST(DynamicResManTest, EachGetterLooksOnlyInItsOwnAtlas) {
    engine::testing::Harness harness;
    DynamicResMan* resources = DynamicResMan::In();
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(kGetters.size(), DynamicResMan::kAtlasCount);
    std::vector<engine::SpritePtr> shared;
    for (const GetterCase& c : kGetters) {
        engine::SpriteAtlas atlas{std::string(DynamicResMan::FileName(c.atlas))};
        // The same name goes into every atlas as a different sprite, so only the pointer kept in
        // shared tells which atlas answered.
        shared.push_back(engine::Sprite::FromPlaceholder("shared", {}));
        atlas.Add(shared.back());
        atlas.Add(
            engine::Sprite::FromPlaceholder("only_" + std::string(DynamicResMan::FileName(c.atlas)), {}));
        // Writes into the manager through the returned reference. All atlases are filled before
        // the first lookup, so a neighbour's sprite really exists when the wrong getter is asked
        // for it.
        resources->AtlasOf(c.atlas) = atlas;
    }
    for (size_t i = 0; i < kGetters.size(); ++i) {
        const GetterCase& c = kGetters[i];
        const std::string own = "only_" + std::string(DynamicResMan::FileName(c.atlas));
        SCOPED_TRACE(own);
        EXPECT_EQ((resources->*c.getter)("shared"), shared[i]);
        // An assert rather than an expect, since the next line reads through the result.
        ASSERT_NE((resources->*c.getter)(own), nullptr);
        EXPECT_EQ((resources->*c.getter)(own)->Name(), own);
        // Another atlas's own sprite is a miss here.
        const std::string other =
            "only_" + std::string(DynamicResMan::FileName(kGetters[(i + 1) % kGetters.size()].atlas));
        // Earlier lines are dropped so that the count of one belongs to this miss alone. The
        // neighbour index wraps: row 14 asks for the sprite of row (14 + 1) % 15 = 0.
        harness.LogLines().Clear();
        EXPECT_EQ((resources->*c.getter)(other), nullptr);
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "Res not found - " + other), 1u);
    }
}

TEST(DynamicResManTest, AMissLogsTheNameWithoutAPrefix) {
    engine::testing::Harness harness;
    // The braces must reach the log as written, which shows that a name is not treated as a format
    // pattern.
    EXPECT_EQ(DynamicResMan::In()->GetCard("card_{0}_missing"), nullptr);
    const auto lines = harness.LogLines().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "Res not found - card_{0}_missing");
}

// With a view the atlases come from its sprite library, without one from the files.
TEST(DynamicResManTest, TheShippedAtlasesAllLoad) {
    for (bool withView : {true, false}) {
        SCOPED_TRACE(withView ? "from the view" : "from the files");
        engine::testing::HarnessOptions options;
        if (withView) {
            engine::ViewOptions view;
            view.sortingLayers = SortingLayerName::All();
            options.view = view;
        }
        engine::testing::Harness harness(options);
        DynamicResMan* resources = DynamicResMan::In();
        // Counted after In(), so that problems logged while the manager came up are included.
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning), 0u);
        for (const GetterCase& c : kGetters) {
            EXPECT_EQ(resources->AtlasOf(c.atlas).Name(), DynamicResMan::FileName(c.atlas));
        }
        // An atlas could carry the right name and still hold no sprites, so a few known sprites
        // are looked up as well.
        EXPECT_NE(resources->GetSprite("icon_mana"), nullptr);
        EXPECT_NE(resources->GetLobbySprite("UI_icon_stage_boss"), nullptr);
        EXPECT_NE(resources->GetStoreSprite("UI_saleTag_x3"), nullptr);
    }
}

TEST(DynamicResManTest, MergeLevelIconsOfTheSettingsComeFromTheStageAtlas) {
    {
        // The inner scope ends this harness, and the manager with it, before the second harness
        // starts.
        engine::testing::Harness harness;
        DynamicResMan* resources = DynamicResMan::In();
        DisplaySettings settings;
        // The level becomes the suffix of the sprite name: 2 gives UI_trapMgLv_2.
        engine::SpritePtr icon = settings.GetMgLvIcon(2);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon, resources->GetStageIcon("UI_trapMgLv_2"));
    }
    // Gone with its run: a later run without the manager reads every icon as missing.
    engine::testing::Harness harness;
    EXPECT_EQ(DisplaySettings().GetMgLvIcon(1), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("Res not found - UI_trapMgLv_1"));
    // The lookup above must not have created the manager as a side effect.
    EXPECT_FALSE(DynamicResMan::HasInstance());
}

}  // namespace
