// Part of Logic_Stage (battle/world/Logic_Stage.h): spawning monsters at their entrances (every
// battle mode). Input and trap handling are in Logic_StageInput.cpp and Logic_StageTrap.cpp.
#include "battle/world/Logic_Stage.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "app/pools/PoolFactory.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterBody.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/Monster.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/LogEx.h"

Monster* Logic_Stage::SpawnMonster(std::string_view monsterId, const std::string& waveId) {
    StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr) {
        LogEx::E(Log::to, "SpawnMonster {0}: the scene has no stage manager", std::string(monsterId));
        return nullptr;
    }
    const Tables::Monster::Data* row = Tables::Monster::Get(monsterId);  // logs "Wrong Id"
    if (row == nullptr) return nullptr;
    StageHolder* holders = stageMan->holders.Get();
    engine::Object* parent = holders != nullptr ? holders->monsterHolder.Get() : nullptr;
    Monster* monster = PoolFactory::GenerateMonster<Monster>(row->prefabName, parent);
    if (monster == nullptr) return nullptr;  // logged by the pool

    const std::string id(monsterId);
    const int32_t lv = stageMan->GetMonsterLv(id);
    SetMonsterPos(row->locate, &monster->Tf());
    monster->id = id;
    monster->Activate();
    monster->SetLocalScale(glm::vec3(row->prefabSize, row->prefabSize, 1.0f));

    if (BattleEntity* battle = monster->battle.Get()) {
        auto stats = std::make_shared<MonsterStat>(MonsterStat::CollectStats());
        // Set before the calculation: its last step tells the movement, which reads the speed
        // from the monster's stats.
        battle->stats = stats;
        const std::optional<std::string> wave = waveId.empty() ? std::nullopt : std::optional<std::string>(waveId);
        try {
            stats->CalcStat(MonsterBody::Of(monster->Owner()), id, lv, stageMan->mode, wave, true);
        } catch (const std::out_of_range& error) {
            // A wave row the tables lack (logged there): the monster fights with the stats of its
            // own row rather than with none, which would leave it a target that never dies.
            LogEx::E(Log::to, "SpawnMonster {0}: {1}; spawned without the wave's bonuses", id, error.what());
            try {
                stats->CalcStat(MonsterBody::Of(monster->Owner()), id, lv, stageMan->mode, std::nullopt,
                                true);
            } catch (const std::out_of_range&) {
            }
        }
    }
    stageMan->GenerateUnit(monster);
    return monster;
}

void Logic_Stage::SetMonsterPos(LocateType locate, engine::Transform* unit) {
    if (unit == nullptr) return;
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    if (holders == nullptr) return;
    engine::Object* spawn = nullptr;
    if (locate == LocateType::sky)
        spawn = holders->monsterSpawnSky.Get();
    else if (locate == LocateType::land)
        spawn = holders->monsterSpawnLand.Get();
    // Any other kind (both) stays where its pool put it.
    if (spawn != nullptr) unit->SetPosition(spawn->Tf().Position());
}
