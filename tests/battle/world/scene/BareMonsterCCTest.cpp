// Crowd control on a monster that has lost its battle entity (a pooled copy being rebuilt, or a
// kind whose template lacks one): the rules have no flags to consult, so nothing lands, for every
// kind, instead of the game reading through a missing entity.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/world/CCKind.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace {

// Takes part in the battle as far as the rules can tell, but has no battle entity; it records
// every state it is asked into.
class BareMonster : public Monster {
public:
    bool IsActivating() const override { return true; }
    void ChangeState(Fsm::State state, Fsm::StateDataPtr /*data*/, bool /*forceRestart*/) override {
        requested.push_back(state);
    }
    std::vector<Fsm::State> requested;
};

TEST(BareMonsterCCTest, NoCrowdControlLandsOnAMonsterWithoutItsBattleEntity) {
    engine::testing::Harness harness;
    auto* monster = engine::Object::Create("bare")->AddComponent<BareMonster>();
    ASSERT_EQ(monster->status(), nullptr);
    for (CCKind kind : {CCKind::Stun, CCKind::Frozen, CCKind::Spring, CCKind::Knockback}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Logic_Battle::In()->AffectCC(kind, nullptr, monster, 1.0f, 10.0f);
    }
    EXPECT_TRUE(monster->requested.empty());
}

}  // namespace
