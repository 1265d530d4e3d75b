// The actives' building per life, their delays and usage counts, and the condition tests.
#include <set>

#include "ActiveTestWorld.h"

#include "battle/world/Active/MonsterActiveSkill.h"

namespace activetest {
namespace {

using Cond = MonsterActiveCondition;
using Kind = MonsterActiveKind;

// Five ids go in and one active comes out: the second Timer row loses to the first, Kind::None and
// the unknown kind build nothing, and an id with no row is passed over without stopping the
// activation.
TEST_F(ActiveWorld, ActivationKeepsTheFirstActiveOfEachConditionAndSkipsWhatMakesNothing) {
    ActiveRow("skill", Cond::Timer, Kind::Skill);
    ActiveRow("bomb", Cond::Timer, Kind::Bomb);  // the condition is taken
    ActiveRow("none", Cond::LowHp, Kind::None);
    // No other row uses Die, so the unknown kind alone accounts for HasActive(Cond::Die) being
    // false below.
    ActiveRow("odd", Cond::Die, static_cast<Kind>(99));
    MonsterRow("m1", {"skill", "bomb", "none", "odd", "no_such_active"});

    // The rows must be written before this call, because the activation inside it reads them to
    // build the actives.
    ActiveMonster* monster = MakeMonster("m1");

    MonsterActiveEntity& actives = Actives(*monster);
    EXPECT_EQ(actives.ActiveCount(), 1u);
    ASSERT_NE(actives.GetActive(Cond::Timer), nullptr);
    EXPECT_EQ(actives.GetActive(Cond::Timer)->data.activeId, "skill");
    EXPECT_FALSE(actives.HasActive(Cond::LowHp));
    EXPECT_FALSE(actives.HasActive(Cond::Die));
    // The message ends in the number of the kind, here the 99 cast above.
    EXPECT_TRUE(harness.LogLines().Contains("MonsterActive 생성 실패 알수없는 종류 99"));
    // A try for a condition the monster has no active for does nothing.
    EXPECT_FALSE(actives.TryActive(Cond::LowHp, nullptr));
    EXPECT_FALSE(actives.DoActive(Cond::Die));
}

TEST_F(ActiveWorld, EachLifeStartsWithFreshComponentsAndFullUsage) {
    // With a delay of 0 the single use is the only limit, so the second try below fails for its
    // count and not for time.
    ActiveRow("once", Cond::Timer, Kind::Skill, {0.0f}, 1);
    MonsterRow("m1", {"once"});
    ActiveMonster* monster = MakeMonster("m1");

    EXPECT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
    EXPECT_FALSE(Actives(*monster).TryActive(Cond::Timer, nullptr));

    monster->DeActivate();
    EXPECT_FALSE(Actives(*monster).HasActive(Cond::Timer));
    // No frame is stepped after DeActivate, so the component must already be gone from its owner
    // when the call returns.
    EXPECT_EQ(monster->Owner()->GetComponent<MonsterActiveSkill>(), nullptr);

    monster->Activate();
    // A component left over from the first life would make this two.
    EXPECT_EQ(monster->Owner()->GetComponents<MonsterActiveSkill>().size(), 1u);
    EXPECT_TRUE(Actives(*monster).TryActive(Cond::Timer, nullptr));
}

TEST_F(ActiveWorld, ASingleDelayIsWaitedInFullBeforeTheFirstUseAndAfterEachUse) {
    ActiveRow("every5", Cond::Timer, Kind::Skill, {5.0f});
    MonsterRow("m1", {"every5"});
    ActiveMonster* monster = MakeMonster("m1");
    MonsterActiveEntity& actives = Actives(*monster);

    // Each round waits 4.9 s, just short of the delay, then 0.2 s more to about 5.1 s. The second
    // round fails at 4.9 s only if the first use set the timer back to zero.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Wait(4.9f, {monster});
        EXPECT_FALSE(actives.TryActive(Cond::Timer, nullptr));
        Wait(0.2f, {monster});
        EXPECT_TRUE(actives.TryActive(Cond::Timer, nullptr));
    }
    // The two refused tries must leave no state request behind.
    EXPECT_EQ(monster->requests.size(), 2u);
}

TEST_F(ActiveWorld, ADelayRangeIsDrawnAnewForEveryWait) {
    ActiveRow("range", Cond::Timer, Kind::Skill, {3.0f, 6.0f});
    MonsterRow("m1", {"range"});
    ActiveMonster* monster = MakeMonster("m1");
    MonsterActiveEntity& actives = Actives(*monster);
    MonsterActiveBase* active = actives.GetActive(Cond::Timer);
    ASSERT_NE(active, nullptr);

    // 2.9 s lies under the lower bound of 3 s, so whichever delay was drawn at activation, the
    // active cannot be ready yet.
    Wait(2.9f, {monster});
    EXPECT_EQ(actives.GetReadyActive(Cond::Timer), nullptr);

    std::set<float> delays;
    // DoAction is called directly, without the readiness test, so twenty draws need no waiting.
    // Each pass reads the current delay, then the action sets the tick to zero and draws the next
    // one.
    for (int draw = 0; draw < 20; ++draw) {
        const float delay = active->activeTimer.delay();
        EXPECT_GE(delay, 3.0f);
        EXPECT_LE(delay, 6.0f);
        delays.insert(delay);
        active->DoAction(monster, nullptr);
        EXPECT_EQ(active->activeTimer.tick(), 0.0f);
    }
    // The set keeps distinct values only; a delay drawn once and reused would leave a single
    // entry.
    EXPECT_GT(delays.size(), 1u);
}

TEST_F(ActiveWorld, UsageCountLimitsTheRunsOfALife) {
    struct Case {
        int32_t usageCount;
        size_t runs;
    };
    // A count of 0 never runs, while -1 sets no limit, so all 8 attempts succeed.
    const Case cases[] = {{1, 1}, {3, 3}, {0, 0}, {-1, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usageCount);
        const std::string id = "use" + std::to_string(c.usageCount);
        ActiveRow(id, Cond::Timer, Kind::Skill, {0.0f}, c.usageCount);
        MonsterRow(id, {id});
        ActiveMonster* monster = MakeMonster(id);
        size_t runs = 0;
        for (int attempt = 0; attempt < 8; ++attempt)
            if (Actives(*monster).TryActive(Cond::Timer, nullptr)) ++runs;
        EXPECT_EQ(runs, c.runs);
        // Every successful try makes exactly one state request, and a refused one makes none.
        EXPECT_EQ(monster->requests.size(), c.runs);
    }
}

TEST_F(ActiveWorld, LowHpHoldsOnlyStrictlyBelowThePercent) {
    ActiveRow("low", Cond::LowHp, Kind::Skill).condiValue = 30.0f;
    MonsterRow("m1", {"low"});
    ActiveMonster* monster = MakeMonster("m1");

    // The row's 30 is a percentage of the maximum, so a ratio of 0.3 sits on the limit and is
    // refused, while 0.29 passes. The row has no delay and no usage limit, which leaves the hit
    // points to decide.
    SetHpRatio(*monster, 0.3f);
    EXPECT_FALSE(Actives(*monster).TryActive(Cond::LowHp, nullptr));
    SetHpRatio(*monster, 0.29f);
    EXPECT_TRUE(Actives(*monster).TryActive(Cond::LowHp, nullptr));
}

TEST_F(ActiveWorld, CombinedConditionFlagsNeverHold) {
    ActiveRow("die", Cond::Die, Kind::Skill);
    MonsterRow("m1", {"die"});
    ActiveMonster* monster = MakeMonster("m1");
    const MonsterActiveBase* active = Actives(*monster).GetActive(Cond::Die);
    ASSERT_NE(active, nullptr);
    EXPECT_TRUE(active->IsConditionReady(Cond::Die));
    // The combined value contains Die, yet it is refused: a condition must match as a whole, not
    // by a shared bit.
    EXPECT_FALSE(active->IsConditionReady(static_cast<Cond>(static_cast<int32_t>(Cond::Die) |
                                                           static_cast<int32_t>(Cond::Fire))));
}

// A second monster near (or far from) the one with the active, at an HP ratio, maybe inactive.
struct Neighbour {
    float distance;  // units along x; negative: none
    float hpRatio;
    bool active;
};

// One case of the two range tests below. The ratios matter to the hit point test alone; the crowd
// test leaves its monsters at full hit points.
struct NearCase {
    const char* name;
    float selfRatio;
    std::vector<Neighbour> others;
    bool fires;
};

// The limit is 50 percent, strictly below, and the range is the healer row's attack range of 3,
// edge included. A healer at 0.4 therefore fires alone, and one at 0.5 does not.
TEST_F(ActiveWorld, NearHpLowCountsTheMonsterItselfAndOnlyActivatingMonstersInRange) {
    ActiveRow("heal", Cond::NearHpLow, Kind::Skill).condiValue = 50.0f;
    MonsterRow("healer", {"heal"}, 3.0f);
    MonsterRow("plain", {});
    const NearCase cases[] = {
        {"itself wounded, nobody near", 0.4f, {}, true},
        {"itself at half", 0.5f, {}, false},
        {"a wounded neighbour in range", 1.0f, {{2.0f, 0.4f, true}}, true},
        {"a wounded neighbour at the range's edge", 1.0f, {{3.0f, 0.4f, true}}, true},
        {"a wounded neighbour beyond range", 1.0f, {{3.5f, 0.4f, true}}, false},
        {"a wounded neighbour not activating", 1.0f, {{2.0f, 0.4f, false}}, false},
        {"healthy neighbours", 1.0f, {{1.0f, 0.9f, true}, {2.0f, 0.6f, true}}, false},
    };
    float row = 0.0f;
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Monsters of earlier cases are not destroyed, so the cache is initialised again before
        // this case registers its own.
        stage->cUnit.Init();
        row += 100.0f;  // each case far from the others
        ActiveMonster* healer = MakeMonster("healer", glm::vec3(0.0f, row, 0.0f));
        SetHpRatio(*healer, c.selfRatio);
        for (const Neighbour& other : c.others) {
            ActiveMonster* near = MakeMonster("plain", glm::vec3(other.distance, row, 0.0f));
            SetHpRatio(*near, other.hpRatio);
            // Switched off only after MakeMonster has registered it, so the cache has been given
            // this monster and the condition itself has to leave it out.
            if (!other.active) near->Owner()->SetActive(false);
        }
        EXPECT_EQ(Actives(*healer).TryActive(Cond::NearHpLow, nullptr), c.fires);
    }
}

// The leader is one of the three needed: with two others in range the count is 3 and it fires,
// with one it is 2 and it does not. The neighbour at -2.5 shows that the range reaches to both
// sides.
TEST_F(ActiveWorld, AroundUnitCountsTheMonsterItself) {
    ActiveRow("crowd", Cond::AroundUnit, Kind::Skill).condiValue = 3.9f;  // truncated to 3
    MonsterRow("leader", {"crowd"}, 3.0f);
    MonsterRow("plain", {});
    const NearCase cases[] = {
        {"two others in range", 1.0f, {{1.0f, 1.0f, true}, {-2.5f, 1.0f, true}}, true},
        {"one other in range, one beyond", 1.0f, {{1.0f, 1.0f, true}, {4.0f, 1.0f, true}}, false},
        {"two others in range, one not activating", 1.0f, {{1.0f, 1.0f, true}, {2.0f, 1.0f, false}}, false},
        {"alone", 1.0f, {}, false},
    };
    float row = 0.0f;
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage->cUnit.Init();
        row += 100.0f;
        ActiveMonster* leader = MakeMonster("leader", glm::vec3(0.0f, row, 0.0f));
        for (const Neighbour& other : c.others) {
            ActiveMonster* near = MakeMonster("plain", glm::vec3(other.distance, row, 0.0f));
            if (!other.active) near->Owner()->SetActive(false);
        }
        EXPECT_EQ(Actives(*leader).TryActive(Cond::AroundUnit, nullptr), c.fires);
    }
}

}  // namespace
}  // namespace activetest
