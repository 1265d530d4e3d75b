// The merge-level presentation helpers for levels 0 to 4.
#include "data/tables/DisplaySettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/tables/StageIconSource.h"
#include "engine/testing/Harness.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "support/LangTexts.h"

namespace {

// Records each name asked for; only "UI_trapMgLv_2" is in its atlas.
class AskedIcons : public StageIconSource {
public:
    // Holds the caller's vector by reference, so the vector must outlive this object; the test
    // reads the asked names from it after the calls.
    AskedIcons(std::vector<std::string>& asked, engine::SpritePtr icon) : asked_(asked), icon_(std::move(icon)) {}
    // Can record although it is const, because constness does not extend through the reference
    // member.
    engine::SpritePtr StageIcon(std::string_view name) const override {
        asked_.emplace_back(name);
        return name == "UI_trapMgLv_2" ? icon_ : nullptr;
    }

private:
    std::vector<std::string>& asked_;
    engine::SpritePtr icon_;
};

class DisplaySettingsTest : public ::testing::Test {
protected:
    DisplaySettingsTest() {
        settings.mergeLvCol = engine::Color(1, 1, 1, 1);
        settings.mergeLvMaxCol = engine::Color(1, 0.8f, 0.2f, 1);
    }
    engine::testing::Harness harness;
    // Supplies the texts without a language table: the level text has a placeholder for the
    // number, the maximum has none, and other ids come back unchanged.
    gametest::ScopedLangTexts<> texts{[](std::string_view id) {
        if (id == "game_ui01") return std::string("Lv.{0}");
        if (id == "game_ui02") return std::string("MAX");
        return std::string(id);
    }};
    DisplaySettings settings;
};

TEST_F(DisplaySettingsTest, MergeLevelTextsAndColours) {
    struct Case {
        int level;
        const char* text;
        bool maxColour;
    };
    // Level 3 is the first to read as the maximum, and level 4 reads the same instead of failing.
    // Level 0 is formatted like the lower levels.
    const Case cases[] = {
        {0, "Lv.0", false}, {1, "Lv.1", false}, {2, "Lv.2", false}, {3, "MAX", true}, {4, "MAX", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(settings.GetMgLvStr(c.level), c.text);
        EXPECT_EQ(settings.GetMgLvCol(c.level), c.maxColour ? settings.mergeLvMaxCol : settings.mergeLvCol);
    }
}

TEST_F(DisplaySettingsTest, MergeLevelIconsComeFromTheStageAtlas) {
    std::vector<std::string> asked;
    engine::SpritePtr icon = engine::Sprite::FromPlaceholder("UI_trapMgLv_2", {});
    // Declared after asked, so it is destroyed before the vector that AskedIcons refers to.
    ScopedPort<StageIconSource> icons(std::make_shared<AskedIcons>(asked, icon));
    EXPECT_EQ(settings.GetMgLvIcon(2), icon);
    EXPECT_EQ(settings.GetMgLvIcon(1), nullptr);
    // Level 3 passes the range check and is looked up; it gives null only because the atlas above
    // holds no such name.
    EXPECT_EQ(settings.GetMgLvIcon(3), nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"UI_trapMgLv_2", "UI_trapMgLv_1", "UI_trapMgLv_3"}));
    // Levels outside 1..3 are refused before any look-up.
    EXPECT_EQ(settings.GetMgLvIcon(0), nullptr);
    EXPECT_EQ(settings.GetMgLvIcon(4), nullptr);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "잘못된 머지레벨 0"), 1u);
    EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, "잘못된 머지레벨 4"), 1u);
}

// No StageIconSource is installed in this test, so the look-up ends in null and a log line rather
// than a crash.
TEST_F(DisplaySettingsTest, WithoutAtlasEveryIconReadsMissing) {
    EXPECT_EQ(settings.GetMgLvIcon(1), nullptr);
    EXPECT_TRUE(harness.LogLines().Contains("Res not found - UI_trapMgLv_1"));
}

}  // namespace
