// Summon: the summoned monsters' spawn, stats and throw.
#include "battle/world/SkillUnit/Summon.h"
#include "battle/world/MonsterBody.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/pools/PoolFactory.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Monster.h"
#include "battle/world/SkillUnit/SkillUnitFx.h"
#include "battle/world/StageMan.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/Monster.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

// Brings a number of monsters into the stage at the unit's position and throws them apart.
// Activation places the unit and then runs the whole spawn at once: it resolves the summoner,
// stage and table row, and for each monster takes an instance from the pool, activates it,
// computes its stats, registers it with the stage and puts it in the Explode state. The unit
// recycles itself even when nothing could be summoned.
void Summon::Build(engine::Object& root) {
    root.AddComponent<Summon>();
}

// Gives each summon its own sideways throw, in equal steps of spread / count. For a count of 4 the
// results are -1/4, 0, 1/4 and 1/2 of the spread. The count must not be zero; Spawn's loop calls
// this only with a positive one.
float Summon::ThrowX(int32_t index, int32_t count) {
    return kSpreadXDistance / static_cast<float>(count) * static_cast<float>(index + 1) -
           kSpreadXDistance * 0.5f;
}

void Summon::Activate(glm::vec3 position) {
    Skill::Activate(position);
    Spawn();
}

void Summon::Spawn() {
    Monster* summoner = SkillUnitFx::MonsterOf(data.owner.Get());
    StageMan* stageMan = StageMan::In();
    // Doubles as the go-ahead: it stays null without a summoner, without a stage or with a count
    // of zero or less, and the spawn is then skipped.
    const Tables::Monster::Data* row = nullptr;
    if (summoner == nullptr) {
        LogEx::E(Log::Battle, "Summon {0}: the summoner is not a monster, nothing summoned", data.id);
    } else if (stageMan == nullptr) {
        LogEx::E(Log::Battle, "Summon {0}: no stage, nothing summoned", data.id);
    } else if (count() > 0) {
        row = Tables::Monster::Get(summonId());  // logs "Wrong Id"
    }
    if (row != nullptr) {
        // The summons are as strong as their summoner's level on this stage, not their own.
        const int32_t lv = stageMan->GetMonsterLv(summoner->id);
        const std::string waveId = stageMan->GetWaveId();
        // An empty wave id is passed on as no wave at all, not as a wave with an empty name.
        const std::optional<std::string> wave =
            waveId.empty() ? std::nullopt : std::optional<std::string>(waveId);
        const glm::vec3 at = position();
        for (int32_t i = 0; i < count(); ++i) {
            Monster* monster =
                PoolFactory::GenerateMonster<Monster>(row->prefabName, SkillUnitFx::MonsterHolder());
            if (monster == nullptr) break;  // logged by the pool; the next take would fail the same way
            // Set before Activate, because a pooled instance may last have been another monster
            // and its drawing picks the skeleton data by id on activation.
            monster->id = row->id;
            monster->SetPosition(at);
            monster->Activate();
            monster->SetLocalScale(glm::vec3(row->prefabSize, row->prefabSize, 1.0f));
            if (BattleEntity* battle = monster->battle.Get()) {
                auto stats = std::make_shared<MonsterStat>(MonsterStat::CollectStats());
                battle->stats = stats;  // before the calculation, which tells the movement the speed
                try {
                    stats->CalcStat(MonsterBody::Of(monster->Owner()), row->id, lv, stageMan->mode, wave,
                                    true);
                } catch (const std::out_of_range& error) {
                    LogEx::E(Log::Battle, "Summon {0}: {1}; summoned without the wave's bonuses", data.id,
                             error.what());
                    try {
                        // The same calculation with no wave, so a failed wave lookup costs the
                        // monster its bonuses and not its base stats.
                        stats->CalcStat(MonsterBody::Of(monster->Owner()), row->id, lv, stageMan->mode,
                                        std::nullopt, true);
                    } catch (const std::out_of_range&) {
                    }
                }
            }
            stageMan->GenerateUnit(monster);
            // A new object for each monster, because the state receives a shared pointer and every
            // summon has its own throw.
            auto thrown = std::make_shared<Fsm::ExplodeData>();
            thrown->duration = kThrowDuration;
            thrown->power = glm::vec2(ThrowX(i, count()), jumpPower);
            monster->ChangeState(Fsm::State::Explode, thrown, true);
        }
    }
    // Outside the row check, so the failed cases above also return the unit to its pool.
    Recycle();
}
