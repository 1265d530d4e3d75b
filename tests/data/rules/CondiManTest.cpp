// The condition bus: counting under the progress keys, the refused counts, the asset mapping, and
// the battle perks told only while a stage plays, after the count is stored.
#include "data/rules/CondiMan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/world/StageMan.h"
#include "battle/world/StagePerkListener.h"
#include "data/rules/BattleDoubles.h"
#include "data/rules/CondiInfo.h"
#include "data/rules/RulesTestFixture.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"
#include "foundation/Port.h"

namespace {

using rulestest::RecordingPerks;
using rulestest::TestStage;

// Each test starts with an open save and the real stage listener installed, so a count travels
// from the bus into the saved progress and on through the listener to the recording perks.
class CondiManTest : public rulestest::RulesTest {
protected:
    CondiManTest() {
        OpenSave();
        Port<BattlePerkListener>::Install(std::make_shared<StagePerkListener>());
    }
    // Goes through the user data on each call instead of holding a reference, and needs a save to
    // be open.
    static Progress& Saved() { return UserDataMan::data().playInfo()->progress; }
    static CondiMan& Bus() { return *CondiMan::In(); }

    RecordingPerks* AddPerks() {
        auto* perks = engine::Object::Create("perks")->AddComponent<RecordingPerks>();
        // Runs inside the perks' callback, so it captures the stored total at that moment. It
        // reads this one key whatever was counted, so the probed value means something just for
        // goblin kills.
        perks->probe = [] { return Saved().Get("Kill_0_m_goblin"); };
        return perks;
    }
    // Manager and stage sit on the same object, so destroying the stage's owner takes both away.
    // The state is set directly, without playing a stage up to it.
    TestStage* AddStage(StageBase::State state) {
        engine::Object* object = engine::Object::Create("stage");
        auto* manager = object->AddComponent<StageMan>();
        auto* stage = object->AddComponent<TestStage>();
        stage->state = state;
        manager->stage = stage;
        return stage;
    }
};

TEST_F(CondiManTest, BroadCastCountsUnderTheKeyTextOfKindEventAndTarget) {
    Bus().BroadCast(ConditionKind::Kill, 0, "m_goblin", 1);
    Bus().BroadCast(ConditionKind::Kill, 0, "m_goblin", 2);
    // The enter event casts to 0, which gives the key "Stage_0_normal_1_1" checked below.
    Bus().BroadCast(ConditionKind::Stage, static_cast<int32_t>(ConditionKindStage::enter), "normal_1_1", 1);
    // Without a target the key keeps its last underscore: "PlayTime_0_".
    Bus().BroadCast(ConditionKind::PlayTime, 0, std::nullopt, 1);
    Bus().BroadCast(ConditionKind::Stage, 4, "", 1);
    Bus().BroadCast(ConditionKind::Stage, 4, std::nullopt, 1);

    EXPECT_EQ(Saved().Get("Kill_0_m_goblin"), 3u);
    EXPECT_EQ(Saved().Get("Stage_0_normal_1_1"), 1u);
    EXPECT_EQ(Saved().Get("PlayTime_0_"), 1u);
    EXPECT_EQ(Saved().Get("Stage_4_"), 2u);  // an empty and an absent target share one count
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Kill, 0, "m_goblin"), 3u);
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Stage, 4), 2u);
    // A key that was never counted reads as 0.
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Wave, 0), 0u);
}

// The named event numbers count under the keys the design tables spell with the numbers.
TEST_F(CondiManTest, NamedEventsCountUnderTheKeysOfTheirNumbers) {
    Bus().BroadCast(ConditionKind::Stage, ConditionKindStage::win, "normal_1_1", 1);
    Bus().BroadCast(ConditionKind::Stage, ConditionKindStage::loseTotal, std::nullopt, 1);
    Bus().BroadCast(ConditionKind::Merge, ConditionKindMerge::mergeLv3, std::nullopt, 1);
    // The count is added as an amount, not as one per call, so a single broadcast leaves 5 under
    // "Payment_1_".
    Bus().BroadCast(ConditionKind::Payment, ConditionKindPayment::price, std::nullopt, 5);
    Bus().BroadCast(ConditionKind::Pvp, ConditionKindPvp::lose, std::nullopt, 1);

    // The numbers are spelled out, not taken from the constants, so renumbering an event fails
    // here before saved counts and table rows drift apart.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"Stage_1_normal_1_1", 1}, {"Stage_7_", 1}, {"Merge_3_", 1}, {"Payment_1_", 5}, {"Pvp_2_", 1}};
    for (const auto& [key, count] : expected)
        EXPECT_EQ(Saved().Get(key), count) << key;
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Stage, ConditionKindStage::win, "normal_1_1"),
              1u);
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::Merge, ConditionKindMerge::mergeLv3), 1u);
}

TEST_F(CondiManTest, ACountNearTheTopWrapsModuloTwoToTheSixtyFour) {
    // From 2^64 - 2, adding 1 reaches the largest value, and adding 3 more gives 2^64 + 2, which
    // is stored as 2.
    Saved().Set("Ad_0_", UINT64_MAX - 1);
    Bus().BroadCast(ConditionKind::Ad, 0, std::nullopt, 1);
    EXPECT_EQ(Saved().Get("Ad_0_"), UINT64_MAX);
    Bus().BroadCast(ConditionKind::Ad, 0, std::nullopt, 3);
    EXPECT_EQ(Saved().Get("Ad_0_"), 2u);
}

TEST_F(CondiManTest, ACountBelowOneIsRefusedWithALogLineAndReachesNobody) {
    // A playing stage and perks are both present, so the perks' silence comes from the refusal and
    // not from a closed gate.
    AddStage(StageBase::State::Play);
    RecordingPerks* perks = AddPerks();
    Saved().Set("Kill_0_m_goblin", 4);
    // Zero is the nearest refused count and INT32_MIN the farthest. Were -1 widened to unsigned 64
    // bits and added, the wrap would turn the stored 4 into 3.
    for (int32_t count : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(count);
        Bus().BroadCast(ConditionKind::Kill, 0, "m_goblin", count);
        EXPECT_EQ(Saved().Get("Kill_0_m_goblin"), 4u);
        EXPECT_TRUE(Logged("[Progress] Kill_0_m_goblin refused: a count of " + std::to_string(count) +
                           " is below 1"));
    }
    EXPECT_TRUE(perks->calls.empty());
}

// The string holds just the condition's name: the test appends "_0_" for a gain and "_1_" for a
// spend, giving "Gold_0_" and "Gold_1_".
struct AssetCase {
    UserData::AssetKind kind;
    const char* gained;  // the key a gain counts under; "" for none
};

TEST_F(CondiManTest, AssetsMapToTheirConditionsAndTheOthersWakeNobody) {
    AddStage(StageBase::State::Play);
    RecordingPerks* perks = AddPerks();
    const std::vector<AssetCase> cases = {
        {UserData::AssetKind::gold, "Gold"},      {UserData::AssetKind::diamond, "Diamond"},
        {UserData::AssetKind::key, "Key"},        {UserData::AssetKind::star, "Star"},
        {UserData::AssetKind::trapPassPoint, ""}, {UserData::AssetKind::pvpBoxKey, ""},
        {UserData::AssetKind::bluePotion, ""},
    };
    for (const AssetCase& c : cases) {
        SCOPED_TRACE(engine::ToString(c.kind));
        // Comparing the number of stored keys catches a count written under an unexpected name,
        // which reading one key would miss.
        const size_t before = Saved().progress.Count();
        // One recorder serves all the cases, so the calls of the previous asset are dropped first.
        perks->calls.clear();
        Bus().AddAsset(c.kind, 30);
        Bus().SubAsset(c.kind, 12);
        if (std::string(c.gained).empty()) {
            EXPECT_EQ(Saved().progress.Count(), before);
            EXPECT_TRUE(perks->calls.empty());
            continue;
        }
        // Gains and spends are counted apart, as 30 and 12; neither key holds the balance of 18.
        EXPECT_EQ(Saved().Get(std::string(c.gained) + "_0_"), 30u);
        EXPECT_EQ(Saved().Get(std::string(c.gained) + "_1_"), 12u);
        // Fatal, because the lines below index the first call, which must be the gain since it was
        // sent first.
        ASSERT_EQ(perks->calls.size(), 2u);
        EXPECT_EQ(perks->calls[0].key, std::string(c.gained) + "_0_");
        EXPECT_EQ(perks->calls[0].value, 30u);
    }
}

// One row describes what exists in the scene when a count is sent and whether the perks should
// hear of it.
struct GateCase {
    const char* name;
    bool perks;
    bool stageMan;
    std::optional<StageBase::State> stage;  // no stage on the manager when absent
    bool told;
};

// Each of the first six cases lacks at least one of perks, manager, stage or the Play state; the
// last has them together. The case without perks has no recorder to ask, so it shows that the
// count is still stored.
TEST_F(CondiManTest, ThePerksAreToldOnlyWhileAStagePlays) {
    const std::vector<GateCase> cases = {
        {"lobby: no battle at all", false, false, std::nullopt, false},
        {"perks without a stage manager", true, false, std::nullopt, false},
        {"stage manager without a stage", true, true, std::nullopt, false},
        {"stage not started", true, true, StageBase::State::None, false},
        {"stage ended", true, true, StageBase::State::End, false},
        {"stage playing, no perks", false, true, StageBase::State::Play, false},
        {"stage playing", true, true, StageBase::State::Play, true},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPerks* perks = c.perks ? AddPerks() : nullptr;
        engine::Object* stageObject = nullptr;
        if (c.stageMan) {
            stageObject = engine::Object::Create("stage");
            auto* manager = stageObject->AddComponent<StageMan>();
            if (c.stage) {
                auto* stage = stageObject->AddComponent<TestStage>();
                stage->state = *c.stage;
                manager->stage = stage;
            }
        }
        // The save lasts through the loop; without clearing it, the second case would read 14
        // instead of 7.
        Saved().ClearAll();
        Bus().BroadCast(ConditionKind::Gold, 0, std::nullopt, 7);
        EXPECT_EQ(Saved().Get("Gold_0_"), 7u);  // counted either way
        if (perks != nullptr) {
            EXPECT_EQ(perks->calls.size(), c.told ? 1u : 0u);
            engine::Object::Destroy(perks->Owner());
        }
        if (stageObject != nullptr) engine::Object::Destroy(stageObject);
        harness.StepFrames(1);  // the battle's scene objects go before the next case
    }
}

TEST_F(CondiManTest, ThePerksHearOfACountAfterItIsStoredWithTheSameKeyAndValue) {
    AddStage(StageBase::State::Play);
    RecordingPerks* perks = AddPerks();
    // Starting from 10 keeps the numbers apart: the perks get 2, the count of this call, while the
    // probe would read 10 before storing and reads 12 after.
    Saved().Set("Kill_0_m_goblin", 10);
    Bus().BroadCast(ConditionKind::Kill, 0, "m_goblin", 2);
    ASSERT_EQ(perks->calls.size(), 1u);
    EXPECT_EQ(perks->calls[0].key, "Kill_0_m_goblin");
    EXPECT_EQ(perks->calls[0].value, 2u);
    EXPECT_EQ(perks->calls[0].probed, 12u);  // the saved total already holds this count
}

TEST_F(CondiManTest, APlayingStageLeftBehindByItsSceneNoLongerGetsCounts) {
    TestStage* stage = AddStage(StageBase::State::Play);
    RecordingPerks* perks = AddPerks();
    // This removes the manager together with the stage. The perks live on an object of their own
    // and remain, so an empty call list shows that the gate closed.
    engine::Object::Destroy(stage->Owner());
    // Destruction is completed by a frame, so the manager is looked up after one has passed.
    harness.StepFrames(1);
    EXPECT_EQ(StageMan::In(), nullptr);
    Bus().BroadCast(ConditionKind::Wave, 0, std::nullopt, 1);
    EXPECT_TRUE(perks->calls.empty());
    EXPECT_EQ(Saved().Get("Wave_0_"), 1u);
}

TEST_F(CondiManTest, WithoutAnOpenSaveNothingIsCountedAndTheLogSaysSo) {
    // Closes the save the fixture's constructor opened. The value is then read through the bus's
    // own lookup, which answers 0, because Saved() dereferences the play info of a save.
    LocalData::In().Destroy();
    Bus().BroadCast(ConditionKind::PlayTime, 0, std::nullopt, 1);
    EXPECT_EQ(CondiMan::GetValueFromUserData(ConditionKind::PlayTime, 0), 0u);
    EXPECT_TRUE(Logged("[Progress] PlayTime_0_ +1 not counted: no save is open"));
}

// Both infos share the text "Stage_4_" and so one saved count, yet their key objects compare
// unequal. Code that matches conditions must therefore pass the target in the form the row has it.
TEST(CondiInfoTest, IsRightTellsAnAbsentTargetFromAnEmptyOneThoughTheirKeyTextIsOne) {
    CondiInfo absent{"Stage", 4, std::nullopt, 3};
    CondiInfo empty{"Stage", 4, std::string(), 3};
    EXPECT_TRUE(absent.IsRight("Stage", 4, std::nullopt));
    EXPECT_FALSE(absent.IsRight("Stage", 4, std::string()));
    EXPECT_TRUE(empty.IsRight("Stage", 4, std::string()));
    EXPECT_FALSE(empty.IsRight("Stage", 4, std::nullopt));
    EXPECT_FALSE(absent.IsRight("stage", 4, std::nullopt));  // ordinal: case counts
    EXPECT_FALSE(absent.IsRight("Stage", 5, std::nullopt));
    EXPECT_EQ(Progress::ConvKey(absent.GetKey()), "Stage_4_");
    EXPECT_EQ(Progress::ConvKey(empty.GetKey()), "Stage_4_");
    EXPECT_NE(absent.GetKey(), empty.GetKey());
}

TEST(CondiInfoTest, ReadsFromATableRowWithOrWithoutATarget) {
    std::string error;
    // The count is the largest unsigned 64-bit number, so reading it through a signed integer or a
    // double would not give it back exactly.
    std::optional<CondiInfo> withTarget = engine::ReadJsonText<CondiInfo>(
        R"({"kind":"Kill","eventNo":0,"target":"m_goblin","count":18446744073709551615})", &error);
    ASSERT_TRUE(withTarget) << error;
    EXPECT_TRUE(withTarget->IsRight("Kill", 0, std::string("m_goblin")));
    EXPECT_EQ(withTarget->count, UINT64_MAX);
    std::optional<CondiInfo> without =
        engine::ReadJsonText<CondiInfo>(R"({"kind":"Ad","eventNo":0,"count":3})");
    ASSERT_TRUE(without);
    // A missing target must stay absent and not become an empty string, since IsRight treats the
    // two as different.
    EXPECT_FALSE(without->target.has_value());
}

}  // namespace
