// Tables::Monster: each monster's stats, drops, effects and PVP values, with the monsters listed per
// chapter for the PVP mode prepared in the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/CardEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/MonsterEnums.h"
#include "data/tables/TableBase.h"
#include "data/tables/TrapEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/Sprite.h"

namespace Tables {

// The STAT members in brackets are those the monster stat model fills from the column.
struct MonsterData {
    std::string id;
    std::string name;  // text id
    std::string prefabName;
    std::string animId;  // Tables::MonsterAnim row
    std::string spriteName;
    float prefabSize = 0;  // scale when spawned
    int32_t grade = 0;     // 1 normal, 2 rare, 3 boss
    MonAtkAttribute atkAttribute = MonAtkAttribute::None;
    int32_t atkRatio = 0;  // [AtkRatio]
    float atk = 0;         // [Atk]
    float hp = 0;          // [MaxHp]
    float atkSpd = 0;      // [AtkSpd]
    float atkRng = 0;      // [Range], also the radius of the NearHpLow and AroundUnit conditions
    float movSpd = 0;      // [MovSpd]
    int32_t weight = 0;    // [Weight]
    int32_t frozenResist = 0;
    int32_t stunResist = 0;
    int32_t slowResist = 0;
    LocateType locate{};               // land walks, sky flies
    std::vector<std::string> actives;  // Tables::MonsterActive rows
    std::string bullet;                // Tables::Bullet row; empty: melee
    int32_t dropMana = 0;
    int32_t expToken = 0;
    int32_t keyDropRatio = 0;  // %
    int32_t keyMin = 0;
    int32_t keyMax = 0;
    int32_t goldMin = 0;
    int32_t goldMax = 0;
    float fxSize = 0;  // scale of the stun and death effects
    std::string deathFx;
    std::string stunFx;
    std::string burnFx;
    std::string poisionFx;
    std::string hitFx;
    std::string sfxDie;
    std::string chapterId;
    std::string unlockStageId;        // stage whose clearing unlocks the monster for PVP
    int32_t manaCost = 0;             // PVP
    float spawnCoolTime = 0;          // PVP, seconds [SummonCoolTime]
    int32_t lvUpCostCoefficient = 0;  // PVP, % added to the level-up prices
    int32_t pvpPickWeight = 0;        // PVP

    std::string GetName() const;
    // The portrait from the monster atlas.
    engine::SpritePtr GetSprite() const;
    // The template of the monster's projectile; throws std::out_of_range when the projectile table
    // lacks it (logged by the look-up).
    std::string GetBulletPrefab() const;
    // GetBulletPrefab without the throw: none too for a projectile without a row (logged) or while
    // the projectile table is not loaded, with *error (when given) set to what would be thrown.
    std::optional<std::string> TryGetBulletPrefab(std::string* error = nullptr) const;
    // Gold from goldMin to goldMax, both included.
    int32_t GetDropGold() const;
    // With keyDropRatio % chance keys from keyMin to keyMax, else 0.
    int32_t GetKeyDropAmount() const;
    // Grade 1, 2, 3 as normal, rare, boss; any other grade is logged and gives None.
    MonsterGrade GetGradeToEnum() const;

    DEEPVAULT_JSON_FIELDS(id, name, prefabName, animId, spriteName, prefabSize, grade, atkAttribute, atkRatio,
                          atk, hp, atkSpd, atkRng, movSpd, weight, frozenResist, stunResist, slowResist,
                          locate, actives, bullet, dropMana, expToken, keyDropRatio, keyMin, keyMax, goldMin,
                          goldMax, fxSize, deathFx, stunFx, burnFx, poisionFx, hitFx, sfxDie, chapterId,
                          unlockStageId, manaCost, spawnCoolTime, lvUpCostCoefficient, pvpPickWeight)
};

struct MonsterDataSet : DataBase {
    engine::Dictionary<std::string, MonsterData> data;
    // Chapter id -> the monster ids the PVP mode lists for it.
    engine::Dictionary<std::string, std::vector<std::string>> pvpChapters;

    void Init(int32_t dataCount) override {
        Reset(data, dataCount);
        pvpChapters.Clear();
    }
    DEEPVAULT_JSON_FIELDS(version, data, pvpChapters)
};

class Monster : public TableBase<Monster, MonsterDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Monster;
    using Data = MonsterData;

    // The row; null after "Wrong Id <id>".
    static const Data* Get(std::string_view id);
    // The PVP monster ids of the chapter; null (no log) when it has none.
    static const std::vector<std::string>* GetMonstersInChapter(std::string_view chapter);
    // Ids, in table order, of the monsters whose unlockStageId is the stage.
    static std::vector<std::string> GetUnlockTargets(std::string_view stageId);
    // A random row; null for an empty table.
    static const Data* GetRand();
};

}  // namespace Tables
