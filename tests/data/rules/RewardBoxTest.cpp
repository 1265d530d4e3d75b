// Reward boxes: gathering by kind, opening item boxes, and crediting cards, then assets, then
// tickets with a single save write; and the rules of a single reward.
#include "data/rules/RewardBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/world/StageMan.h"
#include "battle/world/StagePerkListener.h"
#include "data/rules/BattleDoubles.h"
#include "data/rules/CondiMan.h"
#include "data/rules/RewardTestFixture.h"
#include "data/save/Reward.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"
#include "foundation/Port.h"

namespace {

using Kind = Reward::Kind;

// Credits rewards to a new player's save, then compares the box's maps, the live save parts and
// the number of file writes with amounts worked out from the fixture's small tables, where one
// gold_pack holds 50 gold and one c_spike. The four accessors look their part up on each call and
// keep no reference, so the same helpers read the reloaded parts after ReopenSave. Tests that only
// gather or open boxes look at the box alone, while those that call ToUserData also check the save
// behind it.
UserData::Cards& Cards() {
    return *UserDataMan::data().cards();
}
UserData::Decks& Decks() {
    return *UserDataMan::data().decks();
}
UserData::Asset& Asset() {
    return *UserDataMan::data().asset();
}
UserData::Ticket& Energy() {
    return (*UserDataMan::data().tickets())["energy"];
}

// Opens the counted save before each test and installs a fresh StagePerkListener as the perk port,
// through which the first test's gold gain reaches the recording perks.
class RewardBoxTest : public rewardtest::RewardTest {
protected:
    RewardBoxTest() {
        OpenSave();
        Port<BattlePerkListener>::Install(std::make_shared<StagePerkListener>());
    }
};

TEST_F(RewardBoxTest, CreditsCardsThenAssetsThenTicketsAndWritesTheSaveOnce) {
    // The battle's perks hear the gold gain while a stage plays: what they see then shows the order.
    engine::Object* stageObject = engine::Object::Create("stage");
    auto* stage = stageObject->AddComponent<rulestest::TestStage>();
    stage->state = StageBase::State::Play;
    stageObject->AddComponent<StageMan>()->stage = stage;
    auto* perks = engine::Object::Create("perks")->AddComponent<rulestest::RecordingPerks>();
    // Both start at -1, a count neither check expects, so a probe that never ran fails the test
    // instead of passing as "0 tickets yet".
    int32_t cardsAtGold = -1;
    int32_t ticketsAtGold = -1;
    // Runs in the middle of ToUserData, when the gold gain is announced, and takes a snapshot of
    // the cards and tickets credited by then.
    perks->probe = [&] {
        cardsAtGold = Cards().GetCount("c_spike");
        ticketsAtGold = Energy().ac;
        return 0;
    };
    // Gold is compared as a difference, so the test doesn't depend on what a new player starts
    // with.
    const int32_t goldBefore = Asset().gold();

    // Added tickets first and cards last: the crediting order is by kind, not by adding order.
    RewardBox box;
    box.AddItem(Kind::ticket, "energy", 2, false).AddItem(Kind::asset, "gold", 100, false);
    box.AddItem(Kind::card, "c_spike", 3, false);
    // Adding to a box must not touch the file; with 0 writes here, the single write counted below
    // belongs to ToUserData.
    ASSERT_EQ(files.saves, 0);
    EXPECT_EQ(box.ToUserData(), SaveData::SaveResult::Saved);

    EXPECT_EQ(files.saves, 1);
    ASSERT_EQ(perks->calls.size(), 1u);
    EXPECT_EQ(perks->calls[0].key, "Gold_0_");
    EXPECT_EQ(perks->calls[0].value, 100u);
    EXPECT_EQ(cardsAtGold, 3) << "cards are credited before assets";
    EXPECT_EQ(ticketsAtGold, 0) << "tickets are credited after assets";

    // The one write held all of it.
    ReopenSave();
    EXPECT_EQ(Cards().GetCount("c_spike"), 3);
    EXPECT_EQ(Asset().gold(), goldBefore + 100);
    EXPECT_EQ(Energy().ac, 2);
    // The gain also feeds the Gold condition's counter: 100 gold credited gives 100 there, read
    // from the reloaded save.
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Gold, 0), 100u);
}

// Covers both deck cases at once: the first page has room and takes the card at its end, while the
// second is filled with eight cards and must stay as it is. Three copies still make one deck
// entry.
TEST_F(RewardBoxTest, ANewCardOfThreeCopiesJoinsEachDeckPageWithAFreeSlotOnce) {
    const std::vector<std::string> full = {"c_a", "c_b", "c_c", "c_d", "c_e", "c_f", "c_g", "c_h"};
    Decks().AddDeck(full);
    // Copied by value, because the page itself changes when the card is credited.
    const std::vector<std::string> firstBefore = Decks().GetDeck(UserData::DeckKind::first)->cards;
    ASSERT_LT(firstBefore.size(), 8u);

    // Reward::ToUserData hands back the box it credited, so the contents can be checked as well as
    // the save.
    std::shared_ptr<RewardBox> box = Reward(Kind::card, "c_spike", 3).ToUserData();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->cards.Get("c_spike"), 3);

    const UserData::Card* card = Cards().Get("c_spike").get();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->lv, 1);
    EXPECT_EQ(card->count, 3);
    EXPECT_EQ(card->totCount, 3);
    std::vector<std::string> firstAfter = firstBefore;
    firstAfter.push_back("c_spike");
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::first)->cards, firstAfter);
    EXPECT_EQ(Decks().GetDeck(UserData::DeckKind::second)->cards, full);
    EXPECT_EQ(files.saves, 1);
}

// Two unopened gold_packs would be worth 100 gold and two c_spike. Gold and cards staying put
// shows that crediting doesn't open them, and the 5 diamonds show that it doesn't give up on the
// rest either.
TEST_F(RewardBoxTest, UnopenedItemBoxesAreNotCreditedButTheRestIsAndTheSaveIsWritten) {
    RewardBox box;
    box.AddItem(Kind::itemBox, "gold_pack", 2, false).AddItem(Kind::asset, "diamond", 5, false);
    const int32_t goldBefore = Asset().gold();
    const int32_t diamondBefore = Asset().diamond();

    box.ToUserData();

    EXPECT_TRUE(Logged(RewardBox::kUnopenedBoxesWarning));
    EXPECT_EQ(Asset().gold(), goldBefore);
    EXPECT_FALSE(Cards().IsHave("c_spike"));
    EXPECT_EQ(Asset().diamond(), diamondBefore + 5);
    EXPECT_EQ(files.saves, 1);
}

TEST_F(RewardBoxTest, ARewardOfKindNoneGivesNoBoxAndWritesNothing) {
    // The whole save as JSON is compared, so a change in any serialized part would show, not just
    // one in gold.
    const std::string before = UserDataMan::data().ToJson();
    EXPECT_EQ(RewardBox::New(Kind::None, "gold", 10), nullptr);
    EXPECT_EQ(Reward(Kind::None, "gold", 10).ToUserData(), nullptr);
    EXPECT_EQ(files.saves, 0);
    EXPECT_EQ(UserDataMan::data().ToJson(), before);
}

// Follows one box through gathering, opening, copying and multiplying; each step builds on the
// amounts left by the one before.
TEST_F(RewardBoxTest, AddItemRoutesEachKindToItsMapAndAddsUnderTheSameIdInFirstAddedOrder) {
    RewardBox box;
    box.AddItems({{Kind::card, "c_wall", 1},
                  {Kind::asset, "gold", 10},
                  {Kind::card, "c_blade", 2},
                  {Kind::ticket, "energy", 1},
                  {Kind::itemBox, "gold_pack", 1},
                  {Kind::None, "nothing", 7},
                  {Kind::card, "c_wall", 4},
                  {Kind::asset, "gold", -3}},
                 false);

    // The second c_wall adds to the first entry, 1 + 4 = 5, and keeps its place ahead of c_blade.
    // Gold takes the negative amount too: 10 - 3 = 7.
    EXPECT_EQ(box.cards.Keys(), (std::vector<std::string>{"c_wall", "c_blade"}));
    EXPECT_EQ(box.cards.Get("c_wall"), 5);
    EXPECT_EQ(box.cards.Get("c_blade"), 2);
    EXPECT_EQ(box.assets.Get("gold"), 7);
    EXPECT_EQ(box.tickets.Get("energy"), 1);
    EXPECT_EQ(box.itemBoxes.Get("gold_pack"), 1);
    EXPECT_FALSE(box.assets.Contains("nothing"));
    // Comparing the complete JSON also shows that the None entry landed in no map at all.
    EXPECT_EQ(box.ToJson(),
              engine::Json::parse(R"({"cards": {"c_wall": 5, "c_blade": 2}, "assets": {"gold": 7},
                                                    "tickets": {"energy": 1}, "itemBoxes": {"gold_pack": 1}})"));

    // Opening the kept boxes empties itemBoxes into cards and assets.
    box.ReleaseItemBox();
    EXPECT_TRUE(box.itemBoxes.Empty());
    EXPECT_FALSE(box.ShouldSerializeItemBoxes());
    // The kept gold_pack adds its 50 gold to the 7 already there.
    EXPECT_EQ(box.assets.Get("gold"), 57);
    EXPECT_EQ(box.cards.Get("c_spike"), 1);

    RewardBox twice(box);
    // Copy plus original doubles each amount, then the factor applies: c_wall (5 + 5) * 3 = 30,
    // gold (57 + 57) * 3 = 342, energy (1 + 1) * 3 = 6.
    twice.Add(box).SetMultiPly(3);
    EXPECT_EQ(twice.cards.Get("c_wall"), 30);
    EXPECT_EQ(twice.assets.Get("gold"), 342);
    EXPECT_EQ(twice.tickets.Get("energy"), 6);
    EXPECT_EQ(box.cards.Get("c_wall"), 5) << "the added box is left as it was";

    RewardBox empty;
    EXPECT_FALSE(empty.HasContent());
    // Empty maps are left out of the JSON, so an empty box is {} and not four empty objects.
    EXPECT_EQ(empty.ToJson(), engine::Json::object());
    EXPECT_TRUE(box.HasContent());
}

// Grade 1 holds c_blade and c_wall, so either may come out, but one pick must serve all three
// boxes. With a separate, even pick per box, a single round would still pass one time in four;
// twenty rounds make that luck negligible.
TEST_F(RewardBoxTest, ACardGradeBoxOpenedThreeTimesGivesThreeCopiesOfOneCardOfItsGrade) {
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::shared_ptr<RewardBox> box = RewardBox::New(Kind::itemBox, "cg_grade1", 3);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->cards.Count(), 1u);
        const auto [cardId, copies] = box->cards.GetFirst();
        EXPECT_TRUE(cardId == "c_blade" || cardId == "c_wall") << cardId;
        EXPECT_EQ(copies, 3);
        EXPECT_TRUE(box->assets.Empty());
        EXPECT_TRUE(box->itemBoxes.Empty());
    }
}

TEST_F(RewardBoxTest, OpeningABoxTwiceGivesItsFixedContentsTwiceAsCardsAndAssetsOnly) {
    std::shared_ptr<RewardBox> box = RewardBox::New(Reward(Kind::itemBox, "gold_pack", 2));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->assets.Get("gold"), 100);
    EXPECT_EQ(box->cards.Get("c_spike"), 2);
    EXPECT_TRUE(box->tickets.Empty());
    EXPECT_TRUE(box->itemBoxes.Empty());

    // Opening with isUnpack goes the same way; 0 boxes and unknown boxes give nothing.
    RewardBox more;
    // The first call adds 50 gold and the second, for 0 boxes, must leave it at 50.
    more.AddItem(Kind::itemBox, "gold_pack", 1, true).AddItem(Kind::itemBox, "gold_pack", 0, true);
    EXPECT_EQ(more.assets.Get("gold"), 50);
    // An unknown box id gives an empty box rather than null, unlike a reward of kind None, and the
    // id goes to the log.
    std::shared_ptr<RewardBox> unknown = RewardBox::NewUnpack("no_such_box", 1);
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->HasContent());
    EXPECT_TRUE(Logged("no_such_box"));
}

// Grade 2 holds only c_spike, so the picked card is certain here. CGBoxUnpack rewrites the reward
// in place: the kind and id change, the quantity of 2 becomes the copies.
TEST_F(RewardBoxTest, CGBoxUnpackTurnsACardGradeBoxIntoItsCardWithTheTotalCopies) {
    Reward reward(Kind::itemBox, "cg_grade2", 2);
    reward.CGBoxUnpack();
    EXPECT_EQ(reward, Reward(Kind::card, "c_spike", 2));

    struct Case {
        Reward reward;
        const char* logged;  // nullptr: nothing is logged
    };
    // Rewards that must come through untouched: a box that is no card grade box, an unknown box,
    // and two kinds that are no boxes.
    const std::vector<Case> unchanged = {
        {{Kind::itemBox, "gold_pack", 1}, Reward::kNotCGBoxError},
        {{Kind::itemBox, "no_such_box", 1}, "no_such_box"},
        {{Kind::card, "c_wall", 2}, nullptr},
        {{Kind::asset, "gold", 5}, nullptr},
    };
    for (const Case& each : unchanged) {
        SCOPED_TRACE(each.reward.id);
        // Cleared for each case, so a message logged by an earlier one can't satisfy this one's
        // check.
        harness.LogLines().Clear();
        Reward copy = each.reward;
        copy.CGBoxUnpack();
        EXPECT_EQ(copy, each.reward);
        if (each.logged != nullptr) {
            EXPECT_TRUE(Logged(each.logged));
        }
    }
    EXPECT_EQ(files.saves, 0) << "unpacking for show credits nothing";
}

// Names match by exact spelling and case. A plural, an empty name or a number in text form gives a
// reward of kind None, which the caller can test for, and the log tells of it.
TEST_F(RewardBoxTest, NewByKindNameTakesExactMemberNamesOnly) {
    EXPECT_EQ(Reward::New("card", "c_wall", 2), Reward(Kind::card, "c_wall", 2));
    EXPECT_EQ(Reward::New("itemBox", "cg_grade1", 1), Reward(Kind::itemBox, "cg_grade1", 1));
    for (const char* bad : {"Card", "cards", "", "5"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Reward::New(bad, "c_wall", 2).kind, Kind::None);
    }
    EXPECT_TRUE(Logged("is not a reward kind"));
}

}  // namespace
