// The reward display: the title by payment, the back key locked while open, a slot per card,
// asset and ticket a quarter second apart after the half-second intro, the close that follows, the
// ad double that types the doubled counts in green and credits the box once more, and the look of
// a reward slot in each list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "data/rules/RewardBox.h"
#include "data/save/Asset.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Port.h"
#include "foundation/StringEx.h"
#include "progression/UISlotReward.h"
#include "progression/reward/Pop_OpenReward.h"
#include "progression/reward/RewardTemplates.h"
#include "progression/reward/UIRewardMultiplier.h"
#include "support/AdDoubles.h"
#include "ui/AndroidBack.h"
#include "ui/UITestScreens.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/RichTxt.h"

namespace {

using UI::Pop_OpenReward;
using UI::UISlotReward;

// Fixture for tests that open the popup on a simulated clock and read its public fields. The ad
// manager, the connection checker and the event log are replaced by doubles, so a test decides by
// itself when an ad is answered and with what result.
class OpenRewardTest : public uitest::UIFixture {
protected:
    // Everything a slot draws on is set up before the pool is: the tables, the local save and the
    // reward templates. The pool is filled last, with four slots ready under the reward template's
    // name.
    OpenRewardTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        LocalData::In().Open("UserData");
        TemplateRegistry::Register(engine::Templates::Get(), "progression-reward", UI::RewardTemplates::List());
        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        // The pool is typed on the base UISlot, so the factory builds a UISlotReward and hands it
        // back as its base. Other code that takes a slot from this pool gets the derived object
        // behind a base pointer.
        pools->CreatePool<UI::UISlot>(PoolFactory::UISlot,
                                      [](const std::string& name, const Velmora::PoolingSystem::PoolParam&) {
                                          // The slot is assembled by hand. The count label and the
                                          // layout element have to be wired here, because the
                                          // tests read both straight from the slot's fields.
                                          engine::Object* object = engine::Object::Create(name);
                                          object->AddComponent<engine::RectTransform>();
                                          auto* slot = object->AddComponent<UISlotReward>();
                                          auto* label = object->AddComponent<UI::RichTxt>();
                                          label->textUI = object->AddComponent<engine::Text>();
                                          slot->txtCount = label;
                                          slot->layoutElem = object->AddComponent<engine::LayoutElement>();
                                          return static_cast<UI::UISlot*>(slot);
                                      })
            ->Preload(UISlotReward::kTemplate, std::nullopt, 4);
    }
    // The pools hang on a shared PoolMan, so they are emptied after each test to keep slots from
    // leaking into the next one. The destructor body runs before the members go, so the ad,
    // checker and log doubles are still installed at this point.
    ~OpenRewardTest() override { Velmora::PoolingSystem::PoolMan::In()->DestroyAll(); }

    // Opens the popup through the game's own UI path. The contents are fixed to GameResult, which
    // is where the ad kind "GameResult_x2" in the double test comes from. The cast yields null if
    // the screen that opens is of another type.
    Pop_OpenReward* Open(std::shared_ptr<RewardBox> rb, bool isAdDouble = false, bool isPaid = false) {
        auto param = UIObject::NewParam<UI::Pop_OpenRewardParam>();
        param->contents = Contents::GameResult;
        param->rb = std::move(rb);
        param->isAdDouble = isAdDouble;
        param->isPaid = isPaid;
        return dynamic_cast<Pop_OpenReward*>(game->Open(UIID::Pop_OpenReward, param));
    }
    // Lists the ids in slot order, so one comparison checks both which slots are there and the
    // order in which they came.
    static std::vector<std::string> Ids(const Pop_OpenReward& popup) {
        std::vector<std::string> ids;
        for (const auto& slot : popup.slots) ids.push_back(slot->id);
        return ids;
    }
    // Counts the close as shown in any state but None, whatever stage the timer has reached after
    // that.
    static bool CloseShown(const Pop_OpenReward& popup) {
        return popup.closeTimer->GetState() != UI::UICloseTimer::State::None;
    }

    // The doubles are declared before the ports because members are initialised in this order and
    // each port takes its double. Destruction runs the other way round, so the ports are released
    // first.
    std::shared_ptr<gametest::AnsweredAds> ads = std::make_shared<gametest::AnsweredAds>();
    std::shared_ptr<gametest::OnlineChecker> checker = std::make_shared<gametest::OnlineChecker>();
    std::shared_ptr<gametest::EventLog> log = std::make_shared<gametest::EventLog>();
    ScopedPort<AdsManager> adsPort{ads};
    ScopedPort<InternetChecker> checkerPort{checker};
    ScopedPort<LogDispatch> logPort{log};
};

// One reward kind after another is filled in, with two cards to show that cards also keep their
// own order. The box is opened as paid and without the ad double.
TEST_F(OpenRewardTest, SlotsComeCardsThenAssetsThenTicketsAQuarterSecondApart) {
    auto rb = std::make_shared<RewardBox>();
    rb->cards.Set("c001", 1);
    rb->cards.Set("c002", 2);
    rb->assets.Set("gold", 50);
    rb->tickets.Set("energy", 1);
    Pop_OpenReward* popup = Open(rb, false, true);
    ASSERT_NE(popup, nullptr);
    // A paid box takes this title; the unpaid one in the next test expects "common31".
    EXPECT_EQ(popup->txtTitle->text(), StringEx::ToLang("tap_shop07"));
    EXPECT_TRUE(AndroidBack::locked());

    const std::vector<std::vector<std::string>> expected = {
        {"c001"}, {"c001", "c002"}, {"c001", "c002", "gold"}, {"c001", "c002", "gold", "energy"}};
    // Slots are due at 0.5, 0.75, 1.0 and 1.25 seconds. The checks fall at 0.4, before the first
    // one, and then at 0.55, 0.80, 1.05 and 1.30, so each lands 0.05 after a slot is due and well
    // before the next.
    harness.StepSeconds(0.4);
    EXPECT_TRUE(popup->slots.empty()) << "the intro comes first";
    for (const auto& shown : expected) {
        // The first step is shorter because 0.4 seconds have already passed: 0.4 + 0.15 = 0.55.
        // The later ones keep the quarter-second rhythm.
        harness.StepSeconds(shown.size() == 1 ? 0.15 : 0.25);
        EXPECT_EQ(Ids(*popup), shown);
    }
    EXPECT_EQ(popup->slots[0]->kind, Reward::Kind::card);
    EXPECT_EQ(popup->slots[2]->kind, Reward::Kind::asset);
    EXPECT_EQ(popup->slots[3]->kind, Reward::Kind::ticket);
    EXPECT_EQ(popup->slots[3]->lastAnim, UISlotReward::AnimState::appear);
    // At 1.30 the last slot has only just appeared, so the close must still be hidden. The next
    // step takes the clock to 1.60, more than a quarter second after that slot.
    EXPECT_FALSE(CloseShown(*popup));
    harness.StepSeconds(0.3);
    EXPECT_TRUE(CloseShown(*popup)) << "no double: the close at once";
    EXPECT_FALSE(popup->reward2x->Owner()->ActiveSelf());

    // Closing also has to release the back key. A lock left behind would outlive the popup and
    // block the key on the screens below it.
    popup->btnOk->Press();
    EXPECT_TRUE(popup->isClosed);
    EXPECT_FALSE(AndroidBack::locked());
}

// With no slots to wait for, the close depends on the half-second intro alone: hidden at 0.45,
// shown at 0.55. The press in between must have no effect, although the button already exists.
TEST_F(OpenRewardTest, AnEmptyBoxShowsTheCloseAfterTheIntro) {
    Pop_OpenReward* popup = Open(std::make_shared<RewardBox>());
    EXPECT_EQ(popup->txtTitle->text(), StringEx::ToLang("common31"));
    harness.StepSeconds(0.45);
    EXPECT_FALSE(CloseShown(*popup));
    popup->btnOk->Press();
    EXPECT_FALSE(popup->isClosed) << "no close before it shows";
    harness.StepSeconds(0.1);
    EXPECT_TRUE(CloseShown(*popup));
    EXPECT_TRUE(popup->slots.empty());
}

TEST_F(OpenRewardTest, AWatchedDoubleTypesTheCountsInGreenAndCreditsTheBoxOnceMore) {
    auto rb = std::make_shared<RewardBox>();
    rb->assets.Set("gold", 3);
    rb->ToUserData();  // the caller credits before it opens
    // Read after the caller's own credit, so `before` already holds the first 3 gold. The ad
    // should lead to exactly before + 3, and any further gain means that the box was credited too
    // often.
    const int64_t before = UserDataMan::data().asset()->gold();
    Pop_OpenReward* popup = Open(rb, true);
    // Long enough for the intro, the single slot and the offer to appear. The impression is logged
    // when the offer shows, before any press.
    harness.StepSeconds(1.2);
    UI::UIRewardMultiplier* twice = popup->reward2x.Get();
    ASSERT_TRUE(twice->IsShown());
    EXPECT_EQ(twice->adKind, "GameResult_x2");
    EXPECT_EQ(log->events, std::vector<std::string>{"AD_Impression/GameResult_x2"});
    EXPECT_FALSE(CloseShown(*popup)) << "the close timer waits its delay";

    // Two presses stand for an impatient double tap before the ad is answered. The single answer
    // must credit 3 gold, not 6.
    twice->btn->Press();
    twice->btn->Press();
    ads->Answer(eResult::Success);
    // Gives the count tween time to finish: the label is typed from the single count up to 2 x 3 =
    // 6.
    harness.StepSeconds(0.6);
    EXPECT_EQ(popup->slots[0]->txtCount->text(), "x6");
    EXPECT_EQ(popup->slots[0]->txtCount->color(), engine::Color::Green());
    EXPECT_EQ(UserDataMan::data().asset()->gold(), before + 3) << "credited once more, once";
    EXPECT_FALSE(twice->IsShown());
    // The offer is used up and hidden, yet its button object can still be pressed from code. A
    // second successful answer must not add to the gold.
    twice->btn->Press();
    ads->Answer(eResult::Success);
    EXPECT_EQ(UserDataMan::data().asset()->gold(), before + 3);
}

// A failed ad must not cost the player the offer: it stays visible with its countdown stopped, and
// the label keeps its single count of 3. The box is not credited beforehand here because the test
// does not look at the gold.
TEST_F(OpenRewardTest, AFailedDoubleLeavesTheOfferAndTheCountsSingle) {
    auto rb = std::make_shared<RewardBox>();
    rb->assets.Set("gold", 3);
    Pop_OpenReward* popup = Open(rb, true);
    harness.StepSeconds(1.2);
    UI::UIRewardMultiplier* twice = popup->reward2x.Get();
    twice->btn->Press();
    ads->Answer(eResult::Failure);
    EXPECT_TRUE(twice->IsShown());
    EXPECT_FALSE(twice->IsCounting());
    EXPECT_EQ(popup->slots[0]->txtCount->text(), "x3");
}

TEST_F(OpenRewardTest, EachListGivesTheSlotItsTriggerAndLayout) {
    // One row for each list that can show a slot. The width is compared only where `layout` is
    // true, so the zeros in the other rows are fillers and not expected widths.
    const struct {
        UISlotReward::UIKind kind;
        UISlotReward::AnimState anim;
        bool layout;
        float width;
    } looks[] = {
        {UISlotReward::UIKind::openReward, UISlotReward::AnimState::disappear, false, 0},
        {UISlotReward::UIKind::luckyBox, UISlotReward::AnimState::hide, false, 0},
        {UISlotReward::UIKind::shopPackage, UISlotReward::AnimState::rewardIdle, true, 150},
        {UISlotReward::UIKind::promotionPackage, UISlotReward::AnimState::rewardIdle, true, 200},
        {UISlotReward::UIKind::promotionLimitPackage, UISlotReward::AnimState::rewardIdle, false, 0},
        {UISlotReward::UIKind::stageResult, UISlotReward::AnimState::idle, false, 0},
        {UISlotReward::UIKind::starPass, UISlotReward::AnimState::idle, false, 0},
    };
    engine::Object* holder = engine::Object::Create("Holder");
    for (const auto& look : looks) {
        SCOPED_TRACE(engine::ToString(look.kind));
        // Every row uses the same reward, 5 gold, so any difference in the animation or layout
        // comes from the list kind alone.
        UISlotReward* slot = UISlotReward::Gen("gold", Reward::Kind::asset, 5, look.kind, holder);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->lastAnim, look.anim);
        EXPECT_EQ(slot->layoutElem->Enabled(), look.layout);
        if (look.layout) {
            EXPECT_FLOAT_EQ(slot->layoutElem->PreferredWidth(), look.width);
        }
        EXPECT_EQ(slot->txtCount->text(), "x5");
        // Returning the slot lets a later row receive a used one. Gen therefore has to set the
        // whole look again: the limited promotion expects the layout element off, right after a
        // package that had it on at width 200.
        slot->Recycle();
    }
}

// Lists keep their slots as UISlot*: recycling through the base must still end the reward slot's
// count tween (finished at once, not typing on inside the pool) and switch its appear sound off.
TEST_F(OpenRewardTest, ARewardSlotRecycledThroughTheBaseEndsItsTweenAndSound) {
    engine::Object* holder = engine::Object::Create("Holder");
    UISlotReward* slot = UISlotReward::Gen("gold", Reward::Kind::asset, 5, UISlotReward::UIKind::stageResult, holder);
    ASSERT_NE(slot, nullptr);
    // The slots built by the fixture have no sound object, so one is attached here to let the
    // recycle's effect on it be seen.
    engine::Object* sound = engine::Object::Create("AppearSound");
    slot->objAppearSound = sound;
    slot->ShowDouble();
    // No frame has been stepped since ShowDouble, so the tween is still under way. Without this
    // check the later "x10" could have been set at once, and the test would prove nothing about
    // the recycle.
    ASSERT_NE(slot->txtCount->text(), "x10") << "the doubled count is still being typed";

    // Calls through the base pointer on purpose. If Recycle did not dispatch to the derived class,
    // the tween and the sound would be left running.
    UI::UISlot* base = slot;
    base->Recycle();
    // The slot can still be read after the recycle because the pool keeps the object alive. The
    // expected text is the final value, 2 x 5, and not whatever the tween had reached.
    EXPECT_EQ(slot->txtCount->text(), "x10") << "the tween was killed and completed by the recycle";
    EXPECT_FALSE(sound->ActiveSelf());
    slot->txtCount->SetText("x7");  // what the slot's next list might show
    // Two seconds is far longer than the doubled count needs, since 0.6 seconds are enough in the
    // double test above. A surviving tween would have overwritten "x7" by now.
    harness.StepSeconds(2.0);
    EXPECT_EQ(slot->txtCount->text(), "x7") << "no tween of the last list types over the pooled slot";
}

}  // namespace
