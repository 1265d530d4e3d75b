// The drops of a kill: the token's toss and its time as a unit until it is collected back into
// its pool, and the key's hop, "+1" pop and return, also when cut short.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battle/world/rewards/RewardWorld.h"
#include "app/ResourceMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolPlan.h"
#include "engine/physics/PlatformerBody.h"

namespace {

using namespace rewardstest;

// Follows pooled tokens and keys from being taken out to lying idle again, using each pool's idle
// count as proof that nothing is lost or returned twice. Tests take a drop directly through
// TakeToken or TakeKey, or let Logic_StageWorld drop it, then step time or recycle it. The idle
// counts are compared with the stage's unit lists, where tokens appear and keys do not, and with
// the "+1" pops. The world starts with four idle tokens and four idle keys; the last test sets the
// pools up anew with its own numbers.
class DropsTest : public RewardWorld {
protected:
    size_t IdleTokens() const { return Idle<Token>(PoolFactory::POOL_OBJ_Token, Token::TEMPLATE); }
    size_t IdleKeys() const { return Idle<Key>(PoolFactory::POOL_OBJ_Key, Key::TEMPLATE); }
    std::vector<RecordingPop*> ShownPops() const {
        std::vector<RecordingPop*> shown;
        // The list also holds pops that are hidden, so only those active in the hierarchy count as
        // shown.
        for (RecordingPop* pop : pops)
            if (pop->Owner()->ActiveInHierarchy()) shown.push_back(pop);
        return shown;
    }
    // Takes the token without activating it: a test that needs the toss calls Activate itself.
    Token* TakeToken() { return PoolFactory::GenerateToken<Token>(Token::TEMPLATE, nullptr); }
    Key* TakeKey() { return PoolFactory::GenerateKey<Key>(Key::TEMPLATE, nullptr); }
};

TEST_F(DropsTest, ATokenIsTossedStraightUpAtTenAndOneToTwoToEitherSide) {
    std::set<int> sides;
    // The side is random, so one toss proves little. If both sides are equally likely, forty
    // tosses missing one of them is practically impossible. Recycling at the end of each pass lets
    // the small pool serve them all.
    for (int i = 0; i < 40; ++i) {
        Token* token = TakeToken();
        ASSERT_NE(token, nullptr);
        token->Activate(glm::vec3(0.5f, 3.0f, 0.0f));
        EXPECT_EQ(token->position(), glm::vec3(0.5f, 3.0f, 0.0f));
        const glm::vec2 toss = token->controller->Velocity();
        EXPECT_FLOAT_EQ(toss.y, 10.0f);
        // The sign is dropped because either side is allowed: -1.4 passes, 0.3 does not.
        EXPECT_GE(std::fabs(toss.x), 1.0f);
        EXPECT_LE(std::fabs(toss.x), 2.0f);
        sides.insert(toss.x > 0.0f ? 1 : -1);
        token->Recycle();
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST_F(DropsTest, TokensCountAsUnitsUntilCollectedBackIntoThePoolOnce) {
    Tables::Monster::Data& row = Row("q_tokens");
    row.expToken = 2;
    row.dropMana = row.keyDropRatio = row.goldMin = row.goldMax = 0;
    Logic_StageWorld::In()->DropExpToken(MakeMonster("q_tokens"));
    ASSERT_EQ(stage->cUnit.tokens.size(), 2u);
    EXPECT_EQ(IdleTokens(), 2u);
    // Both pointers are taken now because recycling removes a token from this list, which would
    // shift the second one to index 0. The pool keeps the objects, so the pointers stay usable
    // after Recycle.
    Token* first = stage->cUnit.tokens[0].Get();
    Token* second = stage->cUnit.tokens[1].Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, Unit::Kind::token);

    first->Recycle();
    EXPECT_EQ(stage->cUnit.tokens.size(), 1u);
    EXPECT_EQ(IdleTokens(), 3u);
    EXPECT_FALSE(first->Owner()->ActiveInHierarchy());
    // The stage's end reaching a token the wave already collected changes nothing.
    first->Recycle();
    // Still 3, not 4: the repeated call neither returns the token twice nor touches the second
    // token's place among the units.
    EXPECT_EQ(IdleTokens(), 3u);
    EXPECT_EQ(stage->units.size(), 1u);

    second->Recycle();
    EXPECT_TRUE(stage->cUnit.tokens.empty());
    EXPECT_TRUE(stage->units.empty());
    EXPECT_EQ(IdleTokens(), 4u);

    // Taken again, a token is a unit again and goes back again.
    Logic_StageWorld::In()->DropExpToken(MakeMonster("q_tokens"));
    ASSERT_EQ(stage->cUnit.tokens.size(), 2u);
    // Walks a copy of the list, since each Recycle takes an entry out of the original and would
    // invalidate an iterator over it.
    for (const engine::Ref<Token>& token : std::vector<engine::Ref<Token>>(stage->cUnit.tokens))
        token->Recycle();
    EXPECT_EQ(IdleTokens(), 4u);
}

TEST_F(DropsTest, KeysHopApartForASecondThenEachPopsPlusOneAndGoesBack) {
    // The monster stands at y = 2 and its body is 1 higher, which gives the landing height of 3
    // checked below.
    RewardMonster* monster = MakeMonster("q_keys", glm::vec3(0.0f, 2.0f, 0.0f));
    Logic_StageWorld::In()->ShowKeyDrop(monster, 3);
    EXPECT_EQ(IdleKeys(), 1u);
    EXPECT_TRUE(stage->units.empty());

    harness.StepSeconds(0.5);
    EXPECT_EQ(IdleKeys(), 1u);
    EXPECT_TRUE(ShownPops().empty());

    // Waits at most 60 frames for the last key to return. The half second already stepped comes on
    // top, so the hop has room to finish, but a key that hangs fails the test.
    ASSERT_TRUE(harness.StepUntil(60, [&] { return IdleKeys() == 4u; }));
    const std::vector<RecordingPop*> shown = ShownPops();
    ASSERT_EQ(shown.size(), 3u);
    // A set keeps equal values once, so three entries at the end mean three different landing
    // spots.
    std::set<float> landings;
    for (RecordingPop* pop : shown) {
        EXPECT_EQ(pop->text, "+1");
        EXPECT_EQ(pop->color, engine::Color::Green());
        // Each lands at the body's height, at most 2 units to a side of it.
        EXPECT_FLOAT_EQ(pop->localPosition().y, 3.0f);
        EXPECT_LE(std::fabs(pop->localPosition().x), 2.0f);
        landings.insert(pop->localPosition().x);
    }
    EXPECT_EQ(landings.size(), 3u);
    EXPECT_TRUE(stage->units.empty());
}

TEST_F(DropsTest, AKeyRecycledInTheAirLandsOnceAndGoesBackOnce) {
    Key* key = TakeKey();
    ASSERT_NE(key, nullptr);
    key->Activate(glm::vec3(0.0f));
    // Five frames are far less than the hop's second, so the key is still in the air when it is
    // recycled.
    harness.StepFrames(5);

    key->Recycle();
    EXPECT_EQ(IdleKeys(), 4u);
    EXPECT_EQ(ShownPops().size(), 1u);
    // Both ways of ending a key are tried on one that is already back; a second landing would show
    // as another pop.
    key->Recycle();
    key->DeActivate();
    EXPECT_EQ(IdleKeys(), 4u);
    EXPECT_EQ(ShownPops().size(), 1u);

    // The hop that was cut short never lands a second time.
    harness.StepSeconds(1.5);
    EXPECT_EQ(ShownPops().size(), 1u);
    EXPECT_EQ(IdleKeys(), 4u);
}

TEST_F(DropsTest, TheBoundPoolsAreFilledFromTheDropTemplates) {
    // Starts the pools over, then loads the templates and binds the pools before Fill, which makes
    // its copies through those bindings.
    Velmora::PoolingSystem::PoolMan::In()->Init();
    ResourceMan::In()->LoadAllPrefabs("Prefabs");
    DropTemplates::BindPools();
    const int32_t made = PoolFactory::Fill({
        {PoolFactory::POOL_OBJ_Token, "Token", {{Token::TEMPLATE, {}, 3}}},
        {PoolFactory::POOL_OBJ_Key, "Key", {{Key::TEMPLATE, {}, 2}}},
    });
    // Unbound before the first check, so a failing ASSERT cannot leave the bindings behind for
    // another test. The pools that were filled keep working without them.
    PoolBindings::Unbind(PoolFactory::POOL_OBJ_Token);
    PoolBindings::Unbind(PoolFactory::POOL_OBJ_Key);
    EXPECT_EQ(made, 5);

    Token* token = TakeToken();
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->kind, Unit::Kind::token);
    EXPECT_NE(token->controller.Get(), nullptr);
    EXPECT_NE(token->body(), nullptr);
    EXPECT_TRUE(token->IsActivating());
    Key* key = TakeKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->fxKey, "fx_game_getKeyToken");
    token->Recycle();
    key->Recycle();
    // Exactly the 3 and 2 that Fill asked for: the taken copies went back to these pools, and none
    // of the four from the fixture's own setup remain.
    EXPECT_EQ(IdleTokens(), 3u);
    EXPECT_EQ(IdleKeys(), 2u);
}

}  // namespace
