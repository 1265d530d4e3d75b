// The mana pool: the cap, payments and refunds, every change announced once, the build cost of a
// card, and the PVP regeneration on game time; and the mana rules of each stage mode.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/hud/ManaInfo.h"
#include "battle/world/GTimer.h"
#include "data/rules/RulesTestFixture.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "engine/io/Json.h"
#include "engine/testing/Harness.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace {

constexpr const char* kCards = R"({"version": "mana", "data": {
    "c_cheap": {"id": "c_cheap", "manaCost": 4}
}})";
constexpr const char* kUserLv = R"({"version": "mana", "data": [
    {"lv": 1, "reqExp": 10, "pvpStartMana": 3},
    {"lv": 2, "reqExp": 20, "pvpStartMana": 5}
]})";

std::string ManaRules() {
    std::ifstream in(rulestest::FixtureRoot() / "Tables" / "Rules.json", std::ios::binary);
    engine::Json rules = engine::Json::parse(in);
    rules["data"]["maxMana"] = 10;
    rules["data"]["pvpManaRegenTick"] = 1;
    rules["data"]["pvpManaRegenTerm"] = 2;
    return rules.dump();
}

// Frames of 1/16 s: exact in binary, so whole seconds of game time fall on frame ends.
constexpr double kFrame = 0.0625;
engine::testing::HarnessOptions SixteenthSecondFrames() {
    engine::testing::HarnessOptions options;
    options.step = kFrame;
    return options;
}

class ManaControllerTest : public ::testing::Test {
protected:
    ManaControllerTest() {
        pool = engine::Object::Create("Stage")->AddComponent<ManaController>();
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::ManaChanged, listener);
    }
    ~ManaControllerTest() override {
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::ManaChanged, listener);
    }
    // Changes announced since the last call.
    int TakeChanges() { return std::exchange(changes, 0); }
    bool Logged(const std::string& text) const { return harness.LogLines().Contains(text); }

    mutable engine::testing::Harness harness{SixteenthSecondFrames()};
    rulestest::RulesTables tables{
        {{"Tables/Card", kCards}, {"Tables/UserLv", kUserLv}, {"Tables/Rules", ManaRules()}}};
    ManaController* pool = nullptr;
    int changes = 0;
    DevelopeCommon::Call<> listener{[this] { ++changes; }};
};

TEST_F(ManaControllerTest, TheCapHoldsAndEverySetIsAnnouncedOnce) {
    pool->Init(15, 10, 0.0f, 0);  // a start above the cap is cut to it
    EXPECT_FLOAT_EQ(pool->mana(), 10.0f);
    EXPECT_EQ(TakeChanges(), 1);

    pool->SetMana(9.5f);
    TakeChanges();
    pool->GetMana(3);
    EXPECT_FLOAT_EQ(pool->mana(), 10.0f);
    EXPECT_EQ(TakeChanges(), 1);
    pool->GetMana(2);  // already full: announced all the same
    EXPECT_FLOAT_EQ(pool->mana(), 10.0f);
    EXPECT_EQ(TakeChanges(), 1);

    pool->SetMana(-2.0f);  // no lower bound
    EXPECT_FLOAT_EQ(pool->mana(), -2.0f);
}

TEST_F(ManaControllerTest, PaymentsSucceedOnlyWithEnoughAndAFailureChangesNothing) {
    struct Payment {
        float before;
        int32_t cost;
        bool paid;
        float after;
    };
    for (const Payment& p : {Payment{5.0f, 5, true, 0.0f}, Payment{5.5f, 5, true, 0.5f},
                             Payment{4.9f, 5, false, 4.9f}, Payment{0.0f, 0, true, 0.0f}}) {
        SCOPED_TRACE(p.before);
        SCOPED_TRACE(p.cost);
        pool->Init(0, 10, 0.0f, 0);
        pool->SetMana(p.before);
        EXPECT_EQ(pool->HasEnough(p.cost), p.paid);
        TakeChanges();
        EXPECT_EQ(pool->UseMana(p.cost), p.paid);
        EXPECT_FLOAT_EQ(pool->mana(), p.after);
        EXPECT_EQ(TakeChanges(), p.paid ? 1 : 0);
    }
}

TEST_F(ManaControllerTest, TheBuildCostIsTheCardsManaCost) {
    pool->Init(3, 10, 0.0f, 0);
    EXPECT_FALSE(pool->UseBuildCost("c_cheap"));
    EXPECT_FLOAT_EQ(pool->mana(), 3.0f);
    EXPECT_TRUE(Logged("마나부족 으로 건설 불가"));

    pool->GetMana(1);
    EXPECT_TRUE(pool->UseBuildCost("c_cheap"));
    EXPECT_FLOAT_EQ(pool->mana(), 0.0f);

    pool->GetMana(9);
    EXPECT_FALSE(pool->UseBuildCost("c_missing"));
    EXPECT_FLOAT_EQ(pool->mana(), 9.0f);
    EXPECT_TRUE(Logged("c_missing"));
}

TEST_F(ManaControllerTest, WithoutATickOrATermNothingRegenerates) {
    for (const auto& [term, tick] : {std::pair{0.0f, 1}, std::pair{2.0f, 0}}) {
        SCOPED_TRACE(term);
        pool->Init(0, 10, term, tick);
        pool->StartManaRegen();
        EXPECT_FALSE(pool->IsRegenerating());
        harness.StepSeconds(10.0);
        EXPECT_FLOAT_EQ(pool->mana(), 0.0f);
    }
}

TEST_F(ManaControllerTest, PvpRegenerationAddsTheTickEveryTermOfGameTimeUntilFull) {
    pool->Init(0, 3, 2.0f, 1);
    pool->StartManaRegen();
    ASSERT_TRUE(pool->IsRegenerating());
    TakeChanges();

    harness.StepSeconds(2.0 - kFrame);
    EXPECT_FLOAT_EQ(pool->mana(), 0.0f);
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(pool->mana(), 1.0f);
    EXPECT_EQ(TakeChanges(), 1);

    // At x3 (time scale 2) one second of play is two of game time.
    GTimer::In()->SetMode(SpeedMode::x3, true);
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(pool->mana(), 2.0f);
    // At x0 game time stands still.
    GTimer::In()->SetMode(SpeedMode::x0, true);
    harness.StepSeconds(10.0);
    EXPECT_FLOAT_EQ(pool->mana(), 2.0f);

    GTimer::In()->SetMode(SpeedMode::x1, true);
    harness.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(pool->mana(), 3.0f);
    TakeChanges();
    harness.StepSeconds(6.0);  // full: no more steps, nothing announced
    EXPECT_FLOAT_EQ(pool->mana(), 3.0f);
    EXPECT_EQ(TakeChanges(), 0);

    // Spent below the cap it fills again; a restart begins a new term.
    pool->UseMana(2);
    harness.StepSeconds(1.0);
    pool->StartManaRegen();
    harness.StepSeconds(2.0 - kFrame);
    EXPECT_FLOAT_EQ(pool->mana(), 1.0f);
    harness.StepFrames(1);
    EXPECT_FLOAT_EQ(pool->mana(), 2.0f);

    pool->Fin();
    EXPECT_FALSE(pool->IsRegenerating());
    harness.StepSeconds(4.0);
    EXPECT_FLOAT_EQ(pool->mana(), 2.0f);
}

TEST_F(ManaControllerTest, TheManaRulesFollowTheStageMode) {
    const ManaInfo pvp = ManaInfo::New(StageMode::Defense, 2);
    EXPECT_EQ(pvp.startMana, 5);
    EXPECT_EQ(pvp.maxMana, 10);
    EXPECT_EQ(pvp.tickMana, 1);
    EXPECT_FLOAT_EQ(pvp.tickTerm, 2.0f);
    EXPECT_EQ(ManaInfo::New(StageMode::Invasion, 1).startMana, 3);

    // Rules are passed on whole to the pool.
    pool->Init(pvp);
    EXPECT_FLOAT_EQ(pool->mana(), 5.0f);
    EXPECT_FLOAT_EQ(pool->maxMana(), 10.0f);
    EXPECT_FLOAT_EQ(pool->regenTerm(), 2.0f);
    EXPECT_EQ(pool->regenTick(), 1);

    struct NoMana {
        StageMode mode;
        const char* error;
    };
    for (const NoMana& c : {NoMana{StageMode::Infinite, "무한모드 시작마나 규칙 작성해주세요"},
                            NoMana{static_cast<StageMode>(7), "잘못된 StageMode 7"}}) {
        SCOPED_TRACE(c.error);
        const ManaInfo info = ManaInfo::New(c.mode, 1);
        EXPECT_EQ(info.startMana, 0);
        EXPECT_EQ(info.maxMana, 10);
        EXPECT_EQ(info.tickMana, 0);
        EXPECT_FLOAT_EQ(info.tickTerm, 0.0f);
        EXPECT_EQ(harness.LogLines().Count(engine::LogLevel::Error, c.error), 1u);
    }
    // A level past the table starts a PVP match with nothing, and says so.
    EXPECT_EQ(ManaInfo::New(StageMode::Defense, 9).startMana, 0);
    EXPECT_TRUE(Logged("Wrong lv 9"));
}

}  // namespace
