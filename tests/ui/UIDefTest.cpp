// The screen table: every row as the game defines it, the end marker, the two flag tests and the
// canvas look-up through the registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "UITestScreens.h"
#include "engine/text/EnumNames.h"
#include "ui/UIDef.h"
#include "ui/UIID.h"
#include "ui/UIOpt.h"

namespace {

// The table is written in plain numbers and strings so that it does not lean on the enums it
// checks. "-" and -1 stand for an empty canvas and an empty order, and the test turns the empty
// optionals into the same marks before it compares.
struct ExpectedRow {
    int id;
    const char* name;
    const char* resource;
    const char* canvas;  // "-": none
    bool pooling;
    int order;            // -1: none
    const char* options;  // member names joined by "+"
};

// Ids run from 0 to 84 without a gap, and the number is written out, so moving a member of the
// enum fails here. A new row also changes the totals further down: the 85 rows, the value of Max,
// the summary counts and the number of missing screens.
const ExpectedRow kRows[] = {
    {0, "GameLoading", "Game/GameLoading", "-", false, -1, "None"},
    {1, "Blind", "Common/Blind", "UIOverlay", true, 0, "None"},
    {2, "WebLoading", "System/WebLoading", "UIOverlay", true, 0, "None"},
    {3, "Disconnected", "System/Disconnected", "UIOverlay", false, 0, "None"},
    {4, "NoticeBox", "System/NoticeBox", "UIOverlay", false, -1, "Popup"},
    {5, "MsgBox", "Common/MsgBox", "UIOverlay", false, -1, "None"},
    {6, "Loading", "System/Loading", "UIOverlay", true, 0, "None"},
    {7, "Pop_HUD", "Game/Pop_HUD", "UIGame", true, -1, "None"},
    {8, "ShortMsg", "Common/ShortMsg", "UIGame", false, -1, "Const+PopAni"},
    {9, "DialogBox", "Common/DialogBox", "UIOverlay", false, -1, "PopAni"},
    {10, "Pan_Title", "Game/Pan_Title", "UIGame", false, -1, "None"},
    {11, "Pan_Lobby", "Game/Pan_Lobby", "UIGame", false, -1, "None"},
    {12, "Pan_Shop", "Game/Pan_Shop", "UIGame", false, -1, "None"},
    {13, "Pan_Stage", "Game/Pan_Stage", "UIGame", false, 1, "None"},
    {14, "Pop_Alert", "Game/Pop_Alert", "UIGame", false, -1, "PopAni"},
    {15, "Pop_Notice", "Game/Pop_Notice", "UIGame", true, -1, "PopAni"},
    {16, "Pop_Option", "Game/Pop_Option", "UIGame", false, -1, "PopAni"},
    {17, "Pop_Pause", "Game/Pop_Pause", "UIGame", false, -1, "PopAni"},
    {18, "Pop_CardInfo", "Game/Pop_CardInfo", "UIGame", false, -1, "PopAni"},
    {19, "Pop_ChapterSelect", "Game/Pop_ChapterSelect", "UIGame", false, -1, "None"},
    {20, "Pop_SelectSkill", "Game/Pop_SelectSkill", "UIGame", false, -1, "PopAni"},
    {21, "Pop_StageResult", "Game/Pop_StageResult", "UIGame", false, -1, "PopAni"},
    {22, "Pop_Cheat", "Game/Pop_Cheat", "UIGame", false, -1, "PopAni"},
    {23, "Pop_CheatLobby", "Game/Pop_CheatLobby", "UIGame", false, -1, "PopAni"},
    {24, "Pop_CardBoxOpen", "Game/Pop_CardBoxOpen", "UIGame", false, -1, "None"},
    {25, "Pop_CardBoxOpenDetail", "Game/Pop_CardBoxOpenDetail", "UIGame", false, -1, "PopAni"},
    {26, "Pop_UserLevelUp", "Game/Pop_UserLevelUp", "UIGame", false, -1, "PopAni"},
    {27, "Pop_OpenReward", "Game/Pop_OpenReward", "UIGame", false, -1, "PopAni"},
    {28, "Pop_ShopCardBoxInfo", "Game/Pop_ShopCardBoxInfo", "UIGame", false, -1, "PopAni"},
    {29, "Pop_ShopDailyGoods", "Game/Pop_ShopDailyGoods", "UIGame", false, -1, "PopAni"},
    {30, "Pop_ShopDailyRefresh", "Game/Pop_ShopDailyRefresh", "UIGame", false, -1, "PopAni"},
    {31, "Pop_BuyDeckPage", "Game/BuySomething/Pop_BuyDeckPage", "UIGame", false, -1, "PopAni"},
    {32, "Pop_BuyEnergy", "Game/BuySomething/Pop_BuyEnergy", "UIGame", false, -1, "PopAni"},
    {33, "Pop_BuyTrapPassSkip", "Game/BuySomething/Pop_BuyTrapPassSkip", "UIGame", false, -1, "PopAni"},
    {34, "Pop_CardUpgradeDetail", "Game/Pop_CardUpgradeDetail", "UIGame", false, -1, "PopAni"},
    {35, "Pop_StarReward", "Game/Pop_StarReward", "UIGame", false, -1, "None"},
    {36, "Pop_StarStatistics", "Game/Pop_StarStatistics", "UIGame", false, -1, "PopAni"},
    {37, "Pop_StagePreview", "Game/Pop_StagePreview", "UIGame", false, -1, "PopAni"},
    {38, "Pop_TutorialMessage", "Game/Tutorial/Pop_TutorialMessage", "UIGame", false, -1, "PopAni"},
    {39, "Pop_TutorialFingerGuide", "Game/Tutorial/Pop_TutorialFingerGuide", "UIGame", false, -1, "PopAni"},
    {40, "Pop_TutorialPresent", "Game/Tutorial/Pop_TutorialPresent", "UIGame", false, -1, "PopAni"},
    {41, "Pop_Block", "Game/Pop_Block", "UIGame", false, -1, "None"},
    {42, "Pop_BonusBoxSkip", "Game/Pop_BonusBoxSkip", "UIGame", false, -1, "PopAni"},
    {43, "Pop_BlindFocus", "Game/Pop_BlindFocus", "UIGame", false, -1, "PopAni"},
    {44, "Pop_LanguageSelect", "Game/Pop_LanguageSelect", "UIGame", false, -1, "PopAni"},
    {45, "Pop_LanguageSelectInConfig", "Game/Pop_LanguageSelectInConfig", "UIGame", false, -1, "PopAni"},
    {46, "Pop_UserSkillDesc", "Game/Pop_UserSkillDesc", "UIGame", true, -1, "PopAni"},
    {47, "Pop_CloudSave", "Game/Pop_CloudSave", "UIGame", false, -1, "PopAni"},
    {48, "Pop_CloudLoad", "Game/Pop_CloudLoad", "UIGame", false, -1, "PopAni"},
    {49, "Pop_TermsOfService", "Game/Pop_TermsOfService", "UIGame", false, -1, "PopAni"},
    {50, "Pop_Review", "Game/Pop_Review", "UIGame", false, -1, "PopAni"},
    {51, "Pop_DailyQuest", "Game/Pop_DailyQuest", "UIGame", false, -1, "PopAni"},
    {52, "Pop_LuckyBox", "Game/Pop_LuckyBox", "UIGame", false, -1, "PopAni"},
    {53, "Pop_SupportBox", "Game/Pop_SupportBox", "UIGame", false, -1, "PopAni"},
    {54, "Pop_SkillBonus", "Game/Pop_SkillBonus", "UIGame", false, -1, "PopAni"},
    {55, "Pop_PromotionPackage", "Game/Pop_PromotionPackage", "UIGame", false, -1, "PopAni"},
    {56, "Pop_Promotion", "Game/Pop_Promotion", "UIGame", false, -1, "None"},
    {57, "Pop_ShopGoldGoods", "Game/Pop_ShopGoldGoods", "UIGame", false, -1, "PopAni"},
    {58, "Pan_StagePvpInvasion", "Game/Pan_StagePvpInvasion", "UIGame", false, -1, "None"},
    {59, "Pan_StagePvpDefense", "Game/Pan_StagePvpDefense", "UIGame", false, -1, "None"},
    {60, "Pop_PvpNickName", "Game/Pop_PvpNickName", "UIGame", false, -1, "PopAni"},
    {61, "Pop_PvpMonsters", "Game/Pop_PvpMonsters", "UIGame", false, -1, "None"},
    {62, "Pop_PvpHelp", "Game/Pop_PvpHelp", "UIGame", false, -1, "PopAni"},
    {63, "Pop_PvpUnlockMonster", "Game/Pop_PvpUnlockMonster", "UIGame", false, 1, "PopAni"},
    {64, "Pop_PvpContractRenewal", "Game/Pop_PvpContractRenewal", "UIGame", false, 1, "PopAni"},
    {65, "Pop_PvpSearching", "Game/Pop_PvpSearching", "UIGame", false, -1, "PopAni"},
    {66, "Pop_PvpMatching", "Game/Pop_PvpMatching", "UIGame", false, -1, "PopAni"},
    {67, "Pop_PvpPositionGuide", "Game/Pop_PvpPositionGuide", "UIGame", false, -1, "PopAni"},
    {68, "Pop_PvpResultWin", "Game/Pop_PvpResultWin", "UIGame", false, -1, "PopAni"},
    {69, "Pop_PvpResultLose", "Game/Pop_PvpResultLose", "UIGame", false, -1, "PopAni"},
    {70, "Pop_PvpTierUp", "Game/Pop_PvpTierUp", "UIGame", false, -1, "PopAni"},
    {71, "Pop_PvpTierDown", "Game/Pop_PvpTierDown", "UIGame", false, -1, "PopAni"},
    {72, "Pop_PvpGameSpeedUp", "Game/Pop_PvpGameSpeedUp", "UIGame", false, -1, "None"},
    {73, "Pop_NoticeDelay", "Game/Pop_NoticeDelay", "UIGame", false, -1, "PopAni"},
    {74, "Pop_NoticePvp", "Game/Pop_NoticePvp", "UIGame", false, -1, "PopAni"},
    {75, "Pop_PvpWeeklyReward", "Game/Pop_PvpWeeklyReward", "UIGame", false, -1, "PopAni"},
    {76, "Pop_PvpWeeklyRewardReceive", "Game/Pop_PvpWeeklyRewardReceive", "UIGame", false, 1, "PopAni"},
    {77, "Pop_TrapPass", "Game/Pop_TrapPass", "UIGame", false, -1, "None"},
    {78, "Pop_TrapPassPurchase", "Game/Pop_TrapPassPurchase", "UIGame", false, -1, "PopAni"},
    {79, "Pop_ResearchInfo", "Game/Pop_ResearchInfo", "UIGame", false, -1, "PopAni"},
    {80, "Pop_ResearchResult", "Game/Pop_ResearchResult", "UIGame", false, -1, "None"},
    {81, "Pop_AttendanceReward", "Game/Pop_AttendanceReward", "UIGame", false, -1, "PopAni"},
    {82, "Pop_ProbInfo", "Game/Pop_ProbInfo", "UIGame", false, -1, "PopAni"},
    {83, "Pan_Config", "Game/Pan_Config", "UIGame", false, -1, "None"},
    {84, "Pop_AdAssetBonus", "Game/Pop_AdAssetBonus", "UIGame", false, -1, "PopAni"},
};

// Splits the text at "+" and joins the bits of the parts, so "Const+PopAni" gives the two flags
// together. "None" parses like any other name and adds no bit. A name the enum does not know fails
// the test but does not stop the loop, since a fatal assertion can't be used in a function that
// returns a value.
UIOpt ParseOptions(const std::string& text) {
    UIOpt opt = UIOpt::None;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '+')) {
        const std::optional<UIOpt> each = engine::TryParseEnum<UIOpt>(part);
        EXPECT_TRUE(each.has_value()) << part;
        if (each) opt = opt | *each;
    }
    return opt;
}

TEST(UIDefTest, EveryIdHasItsRowAndMaxHasNone) {
    const UIDef& def = UIDef::In();
    // Stops at once if a row was added or lost in the list above, since the loop would only check
    // the rows that are there.
    ASSERT_EQ(std::size(kRows), 85u);
    for (const ExpectedRow& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto id = static_cast<UIID>(row.id);
        EXPECT_EQ(engine::ToString(id), row.name);
        const UIInfo* info = def.Get(id);
        ASSERT_NE(info, nullptr);
        // Callers may keep the pointer and compare it, because a look-up does not build a new row
        // each time.
        EXPECT_EQ(info, def.Get(id)) << "the same row object on every call";
        EXPECT_EQ(info->resource, row.resource);
        // An empty canvas becomes "-" here and an empty order becomes -1 below, the marks the
        // expected rows use.
        EXPECT_EQ(info->canvas.value_or("-"), row.canvas);
        EXPECT_EQ(info->pooling, row.pooling);
        EXPECT_EQ(info->order.value_or(-1), row.order);
        EXPECT_EQ(info->option, ParseOptions(row.options));
        // GetName gives the resource path and not the name of the enum member: for id 1 it is
        // "Common/Blind", not "Blind".
        EXPECT_EQ(def.GetName(id), std::optional<std::string>(row.resource));
    }
    // One id below the range, the end marker itself at 85 and one beyond it. All three look-ups
    // must answer with nothing instead of reading past the table.
    for (UIID outside : {UIID::Max, static_cast<UIID>(-1), static_cast<UIID>(86)}) {
        EXPECT_EQ(def.Get(outside), nullptr);
        EXPECT_EQ(def.GetName(outside), std::nullopt);
        EXPECT_EQ(def.GetCanvas(outside), nullptr);
    }
    // Max is one past the last id, 84, and therefore equals the number of rows. This holds only
    // while the ids have no gaps.
    EXPECT_EQ(static_cast<int>(UIID::Max), 85);
    EXPECT_EQ(def.defMap.Count(), 85u);
}

// The table's own summary, counted over the rows the game holds.
TEST(UIDefTest, TheTableSummaryHolds) {
    std::map<std::string, int> canvases;
    int pooled = 0, order0 = 0, order1 = 0, none = 0, popAni = 0;
    for (const auto& [id, info] : UIDef::In().defMap) {
        ++canvases[info.canvas.value_or("-")];
        pooled += info.pooling ? 1 : 0;
        // The order is an optional, and an empty one is equal to neither 0 nor 1. Rows without an
        // order are therefore counted in neither sum.
        order0 += info.order == 0 ? 1 : 0;
        order1 += info.order == 1 ? 1 : 0;
        // Compares the whole option, not single bits. ShortMsg with Const+PopAni and NoticeBox
        // with Popup fall in neither count, which is why 23 and 60 come to 83 and not 85.
        none += info.option == UIOpt::None ? 1 : 0;
        popAni += info.option == UIOpt::PopAni ? 1 : 0;
        // HasVal is true for any shared bit, so one call with the three flags joined rules out
        // each of them. These flags reach a screen only through the options given when it is
        // opened.
        EXPECT_FALSE(UIOptEx::HasVal(info.option, UIOpt::HideBack | UIOpt::FixedLayer | UIOpt::AndroidBack))
            << engine::ToString(id);
    }
    // The three counts add up to the 85 rows: 1 without a canvas, 77 on "UIGame" and 7 on
    // "UIOverlay".
    EXPECT_EQ(canvases, (std::map<std::string, int>{{"-", 1}, {"UIGame", 77}, {"UIOverlay", 7}}));
    EXPECT_EQ(pooled, 6);
    EXPECT_EQ(order0, 4);
    EXPECT_EQ(order1, 4);
    EXPECT_EQ(none, 23);
    EXPECT_EQ(popAni, 60);
}

// The two tests differ when the value has several bits or none. PopAni has only part of Popup's
// bits, so asking it for Popup fails IsVal but passes HasVal. None asks for no bits, so IsVal is
// true for whatever option is given, while HasVal is false because nothing can be shared. Testing
// for None therefore needs a plain comparison.
TEST(UIOptTest, IsValNeedsEveryBitHasValAnyBit) {
    struct Case {
        UIOpt opt, val;
        bool isVal, hasVal;
    };
    const Case cases[] = {
        {UIOpt::Popup, UIOpt::PopAni, true, true},
        {UIOpt::PopAni, UIOpt::Popup, false, true},
        {UIOpt::None, UIOpt::None, true, false},
        {UIOpt::Const, UIOpt::None, true, false},
        {UIOpt::PopupSolo, UIOpt::BlindClose, true, true},
        {UIOpt::View, UIOpt::Blind, false, false},
        {UIOpt::Const | UIOpt::PopAni, UIOpt::Const, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.opt) + " / " + engine::ToString(c.val));
        EXPECT_EQ(UIOptEx::IsVal(c.opt, c.val), c.isVal);
        EXPECT_EQ(UIOptEx::HasVal(c.opt, c.val), c.hasVal);
    }
    // The combined members are pinned by number: 56 is 32 + 16 + 8 and 26 is 16 + 8 + 2. They
    // share 16 and 8, but each has a bit the other lacks, so neither passes IsVal for the other.
    EXPECT_EQ(static_cast<int>(UIOpt::Popup), 56);
    EXPECT_EQ(static_cast<int>(UIOpt::PopupSolo), 26);
}

// Registers a single screen template, which the count of missing screens below depends on.
class UIDefCanvasTest : public uitest::UIFixture {
protected:
    UIDefCanvasTest() : UIFixture({UIID::Pop_Notice}) {}
};

TEST_F(UIDefCanvasTest, ARowFindsItsCanvasOnlyWhileOneOfThatNameIsRegistered) {
    // The fixture made "UIGame"; "UIOverlay" does not exist yet.
    EXPECT_EQ(UIDef::In().GetCanvas(UIID::Pop_Notice), game);
    // The row looks its canvas up by name when asked, so the same row can give a canvas now and
    // none later.
    EXPECT_EQ(UIDef::In().Get(UIID::Pop_Notice)->uiCanvas(), game);
    // Null has two causes that callers can't tell apart: the row of Loading names a canvas that is
    // not registered, while the row of GameLoading names none at all.
    EXPECT_EQ(UIDef::In().GetCanvas(UIID::Loading), nullptr);
    EXPECT_EQ(UIDef::In().GetCanvas(UIID::GameLoading), nullptr);

    engine::Object::Destroy(game->Owner());
    // No frame is stepped after the destroy: the look-up must stop giving the canvas at once, even
    // though the row still names it.
    EXPECT_EQ(UIDef::In().GetCanvas(UIID::Pop_Notice), nullptr);
}

// What a data check reports: rows opened on a canvas whose screen template nobody registered.
TEST_F(UIDefCanvasTest, MissingScreensListsTheRowsWithoutATemplate) {
    const std::vector<UIID> missing = UITemplates::MissingScreens(engine::Templates::Get());
    // The check compares the table with the registered templates and opens nothing, so the rows of
    // "UIOverlay" are listed although that canvas was never made.
    EXPECT_EQ(missing.size(), 83u) << "84 rows name a canvas; the fixture registered one";
    EXPECT_EQ(std::count(missing.begin(), missing.end(), UIID::Pop_Notice), 0);
    // GameLoading has no template either, but a row without a canvas is left out of the report.
    EXPECT_EQ(std::count(missing.begin(), missing.end(), UIID::GameLoading), 0);
    // The name is "UI/" and the row's resource, so a subfolder in the resource is kept. Templates
    // must be registered under this full path to be found.
    EXPECT_EQ(UITemplates::TemplateName(UIID::Pop_BuyEnergy), "UI/Game/BuySomething/Pop_BuyEnergy");
    EXPECT_EQ(UITemplates::TemplateName(UIID::Max), "");
}

}  // namespace
