// The bomb: one blast over its circle at activation, then straight back to the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/traps/skill/SkillTestWorld.h"

namespace skilltest {
namespace {

// Casts pooled bombs over receivers that record their hits, and checks who was hit, with what
// record, and what is left on screen. The blast and the return to the pool both happen inside
// Activate, so the tests read the results straight after the cast and step frames only to see that
// nothing follows. The bomb pointer stays usable after that, because the object is idle in its
// pool, not destroyed.
class BombTest : public SkillWorld {
protected:
    // Only damage and range vary; the zeros are duration, tick and delay. The owner goes in
    // through the two-pointer Set, which leaves the numbers alone.
    Bomb* Blast(float damage, float range, glm::vec3 at, Unit* owner = nullptr) {
        return Cast<Bomb>(Skill::Data::New(kBombRow).Set(owner, nullptr).Set(damage, 0.0f, range, 0.0f, 0.0f), at,
                          "Bomb");
    }
    // The effect pool keeps a preloaded burst idle, so the search must leave inactive objects out
    // or the check for no burst would fail.
    static std::vector<ParticleFx*> ActiveBursts() {
        return engine::Object::FindAllOfType<ParticleFx>(false);
    }
};

TEST_F(BombTest, HitsEveryDamageableColliderInItsRadiusOnceTriggersIncluded) {
    Receiver* monster = MakeReceiver("monster", {0.5f, 0.0f});
    Receiver* trap = MakeReceiver("trap", {-1.0f, 0.5f}, kTrapLayer, /*trigger=*/true);
    Receiver* far = MakeReceiver("far", {3.0f, 0.0f});
    Receiver* twoBoxes = MakeReceiver("twoBoxes", {0.0f, -1.0f});
    // The second box spans x 0.2 to 0.4 on the same object, well inside the radius of 2, so one
    // receiver is reached through two colliders.
    twoBoxes->Owner()->AddComponent<engine::BoxCollider>(glm::vec2(0.2f), glm::vec2(0.3f, 0.0f));
    engine::Object* wall = engine::Object::Create("scenery");  // a collider that takes no damage
    wall->AddComponent<engine::BoxCollider>(glm::vec2(1.0f));
    Receiver* owner = MakeReceiver("caster", {10.0f, 0.0f});

    Bomb* bomb = Blast(12.0f, 2.0f, {0, 0, 0}, owner);
    ASSERT_NE(bomb, nullptr);

    ASSERT_EQ(monster->hits.size(), 1u);
    const GD::DamagableData& hit = monster->hits[0];
    EXPECT_EQ(hit.damage, 12.0f);
    // The attacker is the bomb's own object, not the caster given in the record.
    EXPECT_EQ(hit.attacker.Get(), bomb->Owner());
    EXPECT_EQ(hit.fxType, GD::FxType::none);
    EXPECT_EQ(hit.dmgType, GD::DmgType::normal);
    EXPECT_EQ(hit.rangeType, GD::RangeType::melee);
    EXPECT_EQ(trap->hits.size(), 1u);      // a trigger and another layer: traps and monsters alike
    EXPECT_EQ(twoBoxes->hits.size(), 2u);  // each collider is a hit of its own
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(owner->hits.empty());

    // It is back in the pool at once, and nothing more lands in the frames after.
    EXPECT_FALSE(bomb->Owner()->ActiveSelf());
    EXPECT_EQ(Idle("Bomb"), 1u);
    EXPECT_TRUE(bomb->hits.empty());
    harness.StepFrames(5);
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_EQ(trap->hits.size(), 1u);
}

TEST_F(BombTest, TheRecordsRangeIsTheRadius) {
    struct Case {
        float range;
        size_t hits;
    };
    // A 0.4 box whose near edge is 1.3 from the bomb.
    for (const Case& c : std::vector<Case>{{1.0f, 0}, {1.25f, 0}, {1.5f, 1}, {3.0f, 1}}) {
        // The preloaded bomb is back in the pool after each pass, so the ranges also show that the
        // radius is set anew on reuse: 1.25 falls just short of the edge, 1.5 reaches it.
        Receiver* target = MakeReceiver("target", {1.5f, 0.0f});
        ASSERT_NE(Blast(1.0f, c.range, {0, 0, 0}), nullptr);
        EXPECT_EQ(target->hits.size(), c.hits) << "range " << c.range;
        engine::Object::Destroy(target->Owner());
        harness.StepFrames(1);
    }
}

TEST_F(BombTest, OnlyLayersOfItsMaskAreReached) {
    Receiver* monster = MakeReceiver("monster", {0.5f, 0.0f}, kMonsterLayer);
    Receiver* other = MakeReceiver("other", {-0.5f, 0.0f}, kOtherLayer);
    // Taken by hand instead of through Cast, because the mask must be in place before Activate,
    // where the blast happens.
    Skill* taken = PoolFactory::GenerateSkill<>("Bomb", holders->skillHoler.Get());
    auto* bomb = dynamic_cast<Bomb*>(taken);
    ASSERT_NE(bomb, nullptr);
    bomb->layermask = engine::LayerMask::Of(kMonsterLayer) | engine::LayerMask::Of(kTrapLayer);
    bomb->Init(Skill::Data::New(kBombRow).Set(5.0f, 0.0f, 2.0f, 0.0f, 0.0f));
    bomb->Activate({0, 0, 0});
    EXPECT_EQ(monster->hits.size(), 1u);
    EXPECT_TRUE(other->hits.empty());
}

TEST_F(BombTest, ShowsItsRowsBurstAtTheBlastAndNoneWithoutOne) {
    ASSERT_NE(Blast(1.0f, 1.0f, {2.0f, 3.0f, 0.0f}), nullptr);
    std::vector<ParticleFx*> bursts = ActiveBursts();
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->position(), glm::vec3(2.0f, 3.0f, 0.0f));
    EXPECT_EQ(bursts[0]->Owner()->Parent(), holders->fxHolder.Get());
    // Put back by hand so that the empty check below can't count this burst.
    bursts[0]->Recycle();

    // Replaces the row under the same id; the next cast must read the new row, not what the pooled
    // bomb showed before.
    AddRow(kBombRow, "Bomb", "", "");
    ASSERT_NE(Blast(1.0f, 1.0f, {0, 0, 0}), nullptr);
    EXPECT_TRUE(ActiveBursts().empty());
}

}  // namespace
}  // namespace skilltest
