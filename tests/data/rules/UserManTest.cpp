// The player manager: research bonuses from the saved levels, the ticket cap bonuses and the
// lucky-box test; the block it shares with traps is refreshed in place.
#include "data/rules/UserMan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/rules/RulesTestFixture.h"
#include "data/rules/TrapStat.h"
#include "data/save/UserDataMan.h"

namespace {

// Puts research records into the live save, has the player manager recompute its research block,
// and checks the stats, ticket bonuses and lucky-box answers that come out. The constructor opens
// the save first, because records and the trap pass are reached through it. A record added after
// Init counts once RefreshUserData has run, so tests that add one late call it before reading. The
// trap pass flag is read from the save without such a refresh.
class UserManTest : public rulestest::RulesTest {
protected:
    UserManTest() { OpenSave(); }
    // Stores the record straight in the save and does not notify the player manager; the caller
    // runs Init or RefreshUserData afterwards.
    static void Research(const std::string& id, int32_t lv) {
        auto record = std::make_shared<UserData::Research>(id);
        record->lv = lv;
        UserDataMan::data().researchs()->Set(id, record);
    }
    static UserMan& Player() { return *UserMan::In(); }
};

TEST_F(UserManTest, WithNoResearchSavedEveryResearchStatIsZero) {
    Player().Init();
    ASSERT_NE(Player().rStat, nullptr);
    // The block has an entry for each collected stat even when no record exists, so the zeros
    // below are stored values.
    EXPECT_EQ(Player().rStat->stats.Keys(), StatResearch::CollectStats());
    for (STAT stat : StatResearch::CollectStats())
        EXPECT_FLOAT_EQ(Player().rStat->Get(stat), 0);
    Player().RefreshUserData();
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_MaxHpUp), 0);
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::energy), 0);
}

TEST_F(UserManTest, EachResearchSetsItsStatToOptionValueTimesLevelTheLaterWinning) {
    Research("r_hp", 4);
    Research("r_energy", 2);
    Research("r_boss", 2);  // its stat column written as a number
    Player().Init();
    // r_hp gives 5 per level: 5 * 4 = 20.
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_MaxHpUp), 20);
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_MaxEnergyUp), 2.9f);
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::energy), 2);  // 2.9 cut toward zero
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_BossDmgUp), 4);

    Research("r_energy_late", 3);  // names R_MaxEnergyUp too, and comes later
    Player().RefreshUserData();
    // The later record replaces the value instead of adding to it: 3, not 2.9 + 3 = 5.9.
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_MaxEnergyUp), 3);
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::energy), 3);
}

TEST_F(UserManTest, RecordsTheTableCannotReadAreSkippedAndLogged) {
    Research("r_hp", 1);
    Research("r_none", 5);
    Research("r_broken", 5);
    // A record with an empty id and a null record must both be passed over without stopping the
    // walk; r_hp still gives its 5 at level 1.
    UserDataMan::data().researchs()->Set("empty", std::make_shared<UserData::Research>(""));
    UserDataMan::data().researchs()->Set("null", nullptr);
    Player().Init();
    EXPECT_FLOAT_EQ(Player().rStat->Get(STAT::R_MaxHpUp), 5);
    EXPECT_TRUE(Logged("Wrong Id - r_none"));
    EXPECT_TRUE(Logged("research r_broken names no stat and value"));
}

TEST_F(UserManTest, TheBlockSharedWithTrapsIsRefreshedInPlace) {
    Player().Init();
    const std::shared_ptr<StatResearch> shared = Player().rStat;
    TrapStat trap(TrapStat::CollectStats(), shared);
    trap.CalcStat("c_blade", "t_blade", 1, 1);
    EXPECT_FLOAT_EQ(trap[STAT::MaxHp], 150);
    Research("r_hp", 4);  // a research level-up
    Player().RefreshUserData();
    // The trap keeps the pointer it was built with. If the refresh made a new block, the trap
    // would go on reading the old one and stay at 150.
    EXPECT_EQ(Player().rStat, shared);
    trap.CalcStat("c_blade", "t_blade", 1, 1);
    // 150 raised by 20 percent, 20 being what r_hp gives at level 4.
    EXPECT_FLOAT_EQ(trap[STAT::MaxHp], 180);
}

TEST_F(UserManTest, ThePvpRecruitBonusNeedsTheTrapPassAndOtherTicketsGetNone) {
    Player().Init();
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::pvpRecruit), 0);
    UserDataMan::data().pass()->trapPass.hasPass = true;
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::pvpRecruit), 3);
    // With energy research in place, a bonus leaking to another ticket kind would show as 2
    // instead of 0.
    Research("r_energy", 2);
    Player().RefreshUserData();
    for (UserData::TicketKind kind : {UserData::TicketKind::dailyShopReset, UserData::TicketKind::supportBox,
                                      UserData::TicketKind::adPvpLoseRestore, UserData::TicketKind::NONE}) {
        SCOPED_TRACE(engine::ToString(kind));
        EXPECT_EQ(Player().GetMaxBonusTicket(kind), 0);
    }
}

TEST_F(UserManTest, TheLuckyBoxRaisesOnlyGoldAndKeyAssetsAndOnlyWithItsResearch) {
    Player().Init();
    const Reward gold(Reward::Kind::asset, "gold", 10);
    EXPECT_FALSE(Player().IsLuckyBoxAffectReward(gold));
    Research("r_lucky", 1);
    Player().RefreshUserData();
    struct Case {
        Reward reward;
        bool raised;
    };
    // Both the kind and the id must match: "diamond" fails on its id, while the "gold" ticket and
    // the "key" card fail on their kind.
    const std::vector<Case> cases = {
        {gold, true},
        {Reward(Reward::Kind::asset, "key", 1), true},
        {Reward(Reward::Kind::asset, "diamond", 1), false},
        {Reward(Reward::Kind::ticket, "gold", 1), false},
        {Reward(Reward::Kind::card, "key", 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward.id + " " + engine::ToString(c.reward.kind));
        EXPECT_EQ(Player().IsLuckyBoxAffectReward(c.reward), c.raised);
    }
}

// The save is open but this test never calls Init, so both questions must cope without a computed
// research block.
TEST_F(UserManTest, BeforeInitTheQuestionsAnswerAsWithNoResearch) {
    EXPECT_EQ(Player().GetMaxBonusTicket(UserData::TicketKind::energy), 0);
    EXPECT_FALSE(Player().IsLuckyBoxAffectReward(Reward(Reward::Kind::asset, "gold", 1)));
}

}  // namespace
