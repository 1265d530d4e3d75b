// The speed-up burst: the land monsters around the caster are sped up, never the caster itself
// nor a flyer nor one out of range; the skill then goes back to its pool.
#include <gtest/gtest.h>

#include <string>

#include "battle/hud/IUIHolder.h"
#include "battle/world/Buff/BufMovSpd.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/buffkinds/BuffKindsWorld.h"

namespace buffkindstest {
namespace {

// The least a StageBase needs to be created. The test uses it for its units list, which it fills
// by hand.
class BurstStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

// Recycle is replaced without calling the base version, so the burst is switched off and counted
// but stays where the test can still read it after Activate.
class CountedBurst : public BufMovSpd {
public:
    void Recycle() override {
        DeActivate();
        ++recycles;
    }
    int recycles = 0;
};

TEST_F(BuffKindsWorld, SpeedBurstSpeedsUpOnlyOtherLandMonstersInRange) {
    engine::Object* stageObject = engine::Object::Create("StageMan");
    auto* stageMan = stageObject->AddComponent<StageMan>();
    auto* stage = stageObject->AddComponent<BurstStage>();
    stageMan->stage = stage;

    struct Placed {
        const char* name;
        glm::vec3 at;
        LocateType locate;
        bool spedUp;
        BuffedMonster* monster = nullptr;
        BuffContainer* buffs = nullptr;
    };
    // Each row that must stay unbuffed fails for one reason: the caster is on land at distance 0,
    // the flyer is only 1 away, and the last walker is on land but 2.1 away. The first walker is
    // about 1.8 away (the root of 1.5² + 1²), and the one at exactly 2 shows that the range
    // includes its edge.
    Placed placed[] = {
        {"the caster", glm::vec3(0.0f), LocateType::land, false},
        {"a walker beside it", glm::vec3(1.5f, 1.0f, 0.0f), LocateType::land, true},
        {"a walker at the range's edge", glm::vec3(-2.0f, 0.0f, 0.0f), LocateType::land, true},
        {"a flyer beside it", glm::vec3(1.0f, 0.0f, 0.0f), LocateType::sky, false},
        {"a walker out of range", glm::vec3(2.1f, 0.0f, 0.0f), LocateType::land, false},
    };
    for (Placed& p : placed) {
        p.monster = MakeMonster();
        // MakeMonster overwrites the fixture's monster and monsterBuffs on every call, so each row
        // keeps its own pointers.
        p.buffs = monsterBuffs;
        p.monster->locate = p.locate;
        p.monster->Owner()->Tf().SetPosition(p.at);
        stage->units.push_back(p.monster);
    }
    BuffedMonster* caster = placed[0].monster;

    auto* burst = engine::Object::Create("BufMovSpd")->AddComponent<CountedBurst>();
    Skill::Data record = Skill::Data::New("");
    record.Set(caster, nullptr);
    record.Set(2.0f, 3.0f);  // range 2 units, 3 s
    record.Set(std::string(), 25);
    burst->Init(record);
    // No frame is stepped after this call, so the buffs and the recycling checked below must all
    // happen inside it.
    burst->Activate(caster->Owner()->Tf().Position());

    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        const Buff::BuffBase* buff = p.buffs->GetBuff(Buff::Kind::MovSpdUp);
        ASSERT_EQ(buff != nullptr, p.spedUp);
        if (buff == nullptr) continue;
        EXPECT_FLOAT_EQ(buff->data.power, 25.0f);
        EXPECT_FLOAT_EQ(buff->data.duration, 3.0f);
        EXPECT_EQ(buff->data.user.Get(), caster);
        EXPECT_EQ(buff->data.bufTags, Buff::BuffTag::Timeout);
        // Having the buff is not enough: its power must also have reached the monster's buff
        // values.
        EXPECT_FLOAT_EQ(p.monster->battle->stats->buffs.Get(STAT::MovSpd), 25.0f);
    }
    // Once for the whole burst, not once for each monster sped up.
    EXPECT_EQ(burst->recycles, 1);
}

}  // namespace
}  // namespace buffkindstest
