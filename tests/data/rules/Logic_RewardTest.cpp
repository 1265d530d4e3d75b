// Showing credited prizes: the reward display and the card-pack opening get their parameters, the
// close hook runs once, a wrong open kind opens nothing, and only the doubling credits again.
#include "data/rules/Logic_Reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/rules/RewardScreenParams.h"
#include "data/rules/RewardTestFixture.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Templates.h"
#include "ui/AndroidBack.h"
#include "ui/UIIDEx.h"
#include "ui/UIRulesPresenter.h"
#include "ui/UITestScreens.h"

namespace {

using uitest::ProbeScreen;

// Stand-ins for the two screens, each remembering what it was opened with.
class Logic_RewardTest : public rewardtest::RewardTest {
protected:
    Logic_RewardTest() : RewardTest(uitest::WithGameLayers()) {
        uitest::Journal().clear();
        AndroidBack::Clear();
        engine::Templates& store = engine::Templates::Get();
        UITemplates::Register(store);
        TemplateRegistry::Register(
            store, "test",
            {uitest::ProbeTemplate(UIID::Pop_OpenReward), uitest::ProbeTemplate(UIID::Pop_CardBoxOpen)});
        store.Instantiate("UI/UIGame");
        UIRulesPresenter::Install();
        OpenSave();
    }

    static std::shared_ptr<RewardBox> GoldBox(int32_t amount) {
        auto box = std::make_shared<RewardBox>();
        box->AddItem(Reward::Kind::asset, "gold", amount, false);
        return box;
    }
    static Logic_Reward& Logic() { return *Logic_Reward::In(); }
    static int32_t Gold() { return UserDataMan::data().asset()->gold(); }
};

TEST_F(Logic_RewardTest, TheVariousKindsOpenTheRewardDisplayWithTheBoxAndTheDoublingOffer) {
    struct Case {
        BoxOpenKind kind;
        Contents contents;
        bool isPaid;
        bool isAdDouble;
    };
    const std::vector<Case> cases = {
        {BoxOpenKind::Various, Contents::Shop_Gold, true, false},
        {BoxOpenKind::Various2x, Contents::DailyQuest, false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(engine::ToString(each.kind));
        std::shared_ptr<RewardBox> box = GoldBox(10);
        int closes = 0;
        UIObject* popup =
            Logic().OpenRewardBox(each.contents, box, each.kind, each.isPaid, [&] { ++closes; });
        auto* screen = dynamic_cast<ProbeScreen*>(popup);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(UIIDEx::GetLastOpened(UIID::Pop_OpenReward), popup);

        auto param = std::dynamic_pointer_cast<UI::Pop_OpenRewardParam>(screen->lastParam);
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->rb, box);
        EXPECT_EQ(param->contents, each.contents);
        EXPECT_EQ(param->isAdDouble, each.isAdDouble);
        EXPECT_EQ(param->isPaid, each.isPaid);

        EXPECT_EQ(closes, 0);
        popup->Close();
        EXPECT_EQ(closes, 1);
        // The pooled screen opened again by someone else does not call the earlier hook.
        UIObject* again = UIIDEx::Open(UIID::Pop_OpenReward);
        ASSERT_NE(again, nullptr);
        again->Close();
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(Logic_RewardTest, AnOpenKindOtherThanVariousOpensNothingAndNeverCallsOnClose) {
    const std::vector<std::pair<BoxOpenKind, std::string>> cases = {
        {BoxOpenKind::CardPack, "Wrong OpenKind CardPack"},
        {static_cast<BoxOpenKind>(7), "Wrong OpenKind 7"},
    };
    for (const auto& [kind, warning] : cases) {
        SCOPED_TRACE(warning);
        harness.LogLines().Clear();
        int closes = 0;
        EXPECT_EQ(Logic().OpenRewardBox(Contents::Shop_CardBox, GoldBox(1), kind, false, [&] { ++closes; }),
                  nullptr);
        EXPECT_FALSE(UIIDEx::IsOpened(UIID::Pop_OpenReward));
        EXPECT_FALSE(UIIDEx::IsOpened(UIID::Pop_CardBoxOpen));
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Warning, warning), 1u);
        harness.StepFrames(2);
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(Logic_RewardTest, OpeningTheDisplayCreditsNothingAndTheDoublingAdCreditsTheSameBoxOnceMore) {
    const int32_t goldBefore = Gold();
    std::shared_ptr<RewardBox> box = GoldBox(40);
    box->ToUserData();  // the caller credits first
    ASSERT_EQ(files.saves, 1);

    auto* screen = dynamic_cast<ProbeScreen*>(
        Logic().OpenRewardBox(Contents::GameResult, box, BoxOpenKind::Various2x, false));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Gold(), goldBefore + 40);
    EXPECT_EQ(files.saves, 1);

    // What the display does after a successful ad: the box it was handed, credited again.
    auto param = std::dynamic_pointer_cast<UI::Pop_OpenRewardParam>(screen->lastParam);
    ASSERT_NE(param, nullptr);
    ASSERT_TRUE(param->isAdDouble);
    param->rb->ToUserData();
    EXPECT_EQ(Gold(), goldBefore + 80);
    EXPECT_EQ(files.saves, 2);
}

TEST_F(Logic_RewardTest, TheCardPackOpeningGetsTheBoxIdTheCreditedBoxAndTheDoubleFlag) {
    std::shared_ptr<RewardBox> box = RewardBox::NewUnpack("cg_grade2", 1);
    box->ToUserData();
    const int32_t copies = UserDataMan::data().cards()->GetCount("c_spike");
    int closes = 0;

    auto* screen = dynamic_cast<ProbeScreen*>(Logic().OpenCardBox("cg_grade2", box, true, [&] { ++closes; }));
    ASSERT_NE(screen, nullptr);
    auto param = std::dynamic_pointer_cast<UI::Pop_CardBoxOpenParam>(screen->lastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->itemBoxId, "cg_grade2");
    EXPECT_EQ(param->rb, box);
    EXPECT_TRUE(param->isDoubleReward);
    EXPECT_EQ(UserDataMan::data().cards()->GetCount("c_spike"), copies) << "the screen only shows the box";

    screen->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(files.saves, 1);
}

}  // namespace
