// The lucky box game: keys that open the tapped boxes, the offer and close after the last key, the
// ad that opens each remaining box once, the countdown that closes it, no key at all, the duplicate
// limit of the draw, the research bonus on gold and the glow of a diamond box.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"
#include "data/save/Asset.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Rules.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "foundation/Port.h"
#include "foundation/Rands.h"
#include "progression/Pop_LuckyBox.h"
#include "progression/UISlotReward.h"
#include "progression/reward/RewardTemplates.h"
#include "support/AdDoubles.h"
#include "support/GameWorld.h"
#include "ui/UITestScreens.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/UIText.h"

namespace {

using UI::Pop_LuckyBox;
using UI::UISlotLuckyBox;

// Normal boxes: gold 50 (up to six times) and one diamond box; the middle-boss kind can fill only
// two boxes.
const char* kLuckyBoxes = R"({"version": "1", "data": {
  "gold": {"id": "gold", "boxKind": 0, "ratio": 100, "rewardKind": "asset", "rewardId": "gold",
           "minRewardCount": 50, "maxRewardCount": 50, "duplicateLimit": 6},
  "dia": {"id": "dia", "boxKind": 0, "ratio": 100, "rewardKind": "asset", "rewardId": "diamond",
          "minRewardCount": 5, "maxRewardCount": 5, "duplicateLimit": 1},
  "few": {"id": "few", "boxKind": 1, "ratio": 100, "rewardKind": "asset", "rewardId": "gold",
          "minRewardCount": 1, "maxRewardCount": 1, "duplicateLimit": 2}
}, "datas": {
  "normal": [
    {"id": "gold", "boxKind": 0, "ratio": 100, "rewardKind": "asset", "rewardId": "gold",
     "minRewardCount": 50, "maxRewardCount": 50, "duplicateLimit": 6},
    {"id": "dia", "boxKind": 0, "ratio": 100, "rewardKind": "asset", "rewardId": "diamond",
     "minRewardCount": 5, "maxRewardCount": 5, "duplicateLimit": 1}],
  "middleBoss": [
    {"id": "few", "boxKind": 1, "ratio": 100, "rewardKind": "asset", "rewardId": "gold",
     "minRewardCount": 1, "maxRewardCount": 1, "duplicateLimit": 2}]
}})";

// Plays the lucky box popup as a player would, pressing its buttons and stepping time, over a
// small table defined in this file. A fixture loads the table, sets the rules, and fills a slot
// pool; Open then draws the boxes, and the tests follow keys, offer, ad and close timer through
// the popup's public fields. MutableRules casts away const on the loaded rules, so a change
// applies to the shared table data and has to be made before the popup that should see it is
// opened.
Tables::Rules::Data& MutableRules() {
    return const_cast<Tables::Rules::Data&>(Tables::Rules::Db().data);
}

// The member initializers below run before the constructor body, so the ad, network and log
// doubles are already in their ports when the tables load and the pool is filled.
class LuckyBoxTest : public uitest::UIFixture {
protected:
    LuckyBoxTest() {
        Tables::TableMan::SetTextSource(gametest::ScopedTables::FromTextsOver(
            {{"Tables/LuckyBox", kLuckyBoxes}}, "/nonexistent-tables"));
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        // Two keys for six boxes leave four for the ad. Tests that need another number overwrite
        // this before calling Open.
        MutableRules().luckyBoxInitKey = 2;
        MutableRules().openReward2XLimitTime = 10;
        LocalData::In().Open("UserData");
        // Has to come before the pool, whose Preload instantiates slots from these templates.
        TemplateRegistry::Register(engine::Templates::Get(), "progression-reward", UI::RewardTemplates::List());
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        pools->CreatePool<UI::UISlot>(PoolFactory::UISlot,
                                      [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                                          // The pool passes the template name, which completes the
                                          // path here; the pool keeps the UISlot component and not
                                          // the object.
                                          engine::Object* made =
                                              engine::Templates::Get().Instantiate("Prefabs/UI/Slot/" + name);
                                          return made->GetComponent<UI::UISlot>();
                                      })
            ->Preload(UISlotLuckyBox::kTemplate, std::nullopt, 6);
    }
    // Pooled slots go first, then the tables, and the empty text source keeps the next test from
    // loading this table.
    ~LuckyBoxTest() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
        Tables::TableMan::UnloadAll();
        Tables::TableMan::SetTextSource({});
    }

    // The result is null when the popup is missing or of another type.
    Pop_LuckyBox* Open(const std::string& kind = "normal") {
        return dynamic_cast<Pop_LuckyBox*>(Pop_LuckyBox::Open(kind));
    }
    static int Opened(const Pop_LuckyBox& popup) {
        int opened = 0;
        for (const auto& box : popup.slots) opened += box->GetState() == UISlotLuckyBox::State::Opened ? 1 : 0;
        return opened;
    }
    static int64_t Gold() { return UserDataMan::data().asset()->gold(); }

    // Each double is declared ahead of the port that installs it, because the ports are
    // initialized from these pointers. They are also destroyed in reverse, so a port goes before
    // its double.
    std::shared_ptr<gametest::AnsweredAds> ads = std::make_shared<gametest::AnsweredAds>();
    std::shared_ptr<gametest::OnlineChecker> checker = std::make_shared<gametest::OnlineChecker>();
    std::shared_ptr<gametest::EventLog> log = std::make_shared<gametest::EventLog>();
    ScopedPort<AdsManager> adsPort{ads};
    ScopedPort<InternetChecker> checkerPort{checker};
    ScopedPort<LogDispatch> logPort{log};
};

TEST_F(LuckyBoxTest, TwoKeysOpenTwoBoxesThenTheOfferAndTheAdOpensTheRestOnce) {
    Pop_LuckyBox* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->slots.size(), 6u);
    EXPECT_TRUE(popup->objGuideOpenText->ActiveSelf());
    EXPECT_FALSE(popup->adTimer->IsShown());

    popup->slots[0]->btn->Press();
    // Two presses on one box cost one key: the count goes from 2 to 1 and not to 0.
    popup->slots[0]->btn->Press();  // an opened box takes no key
    EXPECT_EQ(popup->keyCount, 1);
    EXPECT_FALSE(popup->adTimer->IsShown());
    popup->slots[1]->btn->Press();
    EXPECT_EQ(popup->keyCount, 0);
    EXPECT_FALSE(popup->objGuideOpenText->ActiveSelf());
    EXPECT_TRUE(popup->adTimer->IsShown()) << "the offer follows the second key";
    popup->slots[2]->btn->Press();
    EXPECT_EQ(Opened(*popup), 2) << "no key left: the third tap does nothing";

    // Taken after two boxes have paid, and summed before the ad opens the rest. With four boxes
    // left at 50 gold, the sum grows by 200, or by 150 if one of them holds the diamonds, which
    // are not gold and are skipped.
    int64_t expected = Gold();
    for (size_t i = 2; i < popup->slots.size(); ++i)
        if (popup->slots[i]->reward.id == "gold") expected += popup->slots[i]->reward.quantity;
    popup->adTimer->btn->Press();
    // The press only asks for the ad; the double holds the outcome until it is answered here.
    ads->Answer(eResult::Success);
    EXPECT_EQ(Opened(*popup), 6);
    EXPECT_EQ(Gold(), expected) << "each remaining box credited once";
    EXPECT_EQ(popup->closeTimer->GetState(), UI::UICloseTimer::State::Complete);
    // The whole list is compared, so an extra event, a missing one or a swapped order fails.
    EXPECT_EQ(log->events, (std::vector<std::string>{"AD_Impression/LuckyBox", "AD_Watch_RV/LuckyBox"}));
}

TEST_F(LuckyBoxTest, TheCountdownsEndClosesTheGameWithTheRestUnopened) {
    Pop_LuckyBox* popup = Open();
    popup->slots[0]->btn->Press();
    popup->slots[1]->btn->Press();
    harness.StepSeconds(2.1);
    EXPECT_NE(popup->closeTimer->GetState(), UI::UICloseTimer::State::None) << "the close after its delay";
    // Closing destroys the popup's instance at the end of its frame: watch it through a reference.
    const engine::Ref<Pop_LuckyBox> watched(popup);
    EXPECT_FALSE(popup->isClosed);
    // Together with the 2.1 s above this makes 10.7 s since the second key, past the limit of 10
    // set in the fixture.
    harness.StepSeconds(8.6);
    // The null test comes first, as the popup may already be destroyed and isClosed could not be
    // read.
    EXPECT_TRUE(watched.Get() == nullptr || watched->isClosed) << "the countdown's end closes it";
}

TEST_F(LuckyBoxTest, WithoutAKeyTheOfferAndTheCloseComeAtOnce) {
    MutableRules().luckyBoxInitKey = 0;
    Pop_LuckyBox* popup = Open();
    EXPECT_TRUE(popup->adTimer->IsShown());
    // With the key count at 0 from the start, a tap must leave the box shut.
    popup->slots[0]->btn->Press();
    EXPECT_EQ(Opened(*popup), 0);
    // Waits out the delay of the close button before pressing it.
    harness.StepSeconds(2.1);
    popup->btnClose->Press();
    EXPECT_TRUE(popup->isClosed) << "the caller goes on";
}

TEST_F(LuckyBoxTest, AKindThatCannotFillSixShowsTheBoxesDrawn) {
    Pop_LuckyBox* popup = Open("middleBoss");
    // The kind has a single row with a duplicate limit of 2, so a draw for six boxes ends at two.
    // The popup follows the draw, not the six slots preloaded in the pool.
    EXPECT_EQ(popup->slots.size(), 2u);
}

TEST_F(LuckyBoxTest, ARowWithLimitOneComesAtMostOnceOverManySeeds) {
    for (int seed = 1; seed <= 200; ++seed) {
        // Seeding each round makes a failure repeatable from the seed in the message.
        Rands::SetSeed(seed);
        const std::vector<std::string> picks = Tables::LuckyBox::PickLuckBoxes(Tables::LuckyBox::BoxKind::normal, 6);
        ASSERT_EQ(picks.size(), 6u);
        // Both rows have the ratio 100, so without the limit a second "dia" would turn up often.
        // Six picks can still be filled, since gold may repeat up to six times.
        ASSERT_LE(std::count(picks.begin(), picks.end(), "dia"), 1) << "seed " << seed;
    }
}

TEST_F(LuckyBoxTest, TheResearchBonusRaisesGoldAndTheDiamondBoxGlows) {
    UserMan* user = UserMan::In();
    user->rStat = std::make_shared<StatResearch>();
    (*user->rStat)[STAT::R_LuckyBoxUp] = 20;
    // A bonus of 20 percent on 50 gives 60, while the 5 diamonds below stay as they are.
    EXPECT_EQ(UI::LuckyBox::GetReward("gold").quantity, 60);
    EXPECT_EQ(UI::LuckyBox::GetReward("dia").quantity, 5);

    // The single key is spent on the gold box, so a diamond box is still closed when its effects
    // are checked.
    MutableRules().luckyBoxInitKey = 1;
    Pop_LuckyBox* popup = Open();
    UISlotLuckyBox* diamond = nullptr;
    UISlotLuckyBox* gold = nullptr;
    // The conditional chooses which pointer to assign, and the last match of each sort wins. Gold
    // is expected in any full draw, as at most one of the six boxes can be diamonds.
    for (const auto& box : popup->slots) (box->reward.id == "diamond" ? diamond : gold) = box.Get();
    ASSERT_NE(gold, nullptr);
    // Green marks a count raised by the bonus.
    EXPECT_EQ(gold->slotReward->txtCount->color(), engine::Color::Green());
    gold->btn->Press();
    // The draw is not seeded here and may hold no diamond box, in which case its checks are
    // skipped.
    if (diamond != nullptr) {
        EXPECT_TRUE(diamond->fxPurple->IsPlaying());
        EXPECT_TRUE(diamond->fxOutline->IsPlaying()) << "still closed";
    }
    // The purple effect belongs to diamonds alone: an opened gold box must not play it.
    EXPECT_FALSE(gold->fxPurple->IsPlaying());
}

}  // namespace
