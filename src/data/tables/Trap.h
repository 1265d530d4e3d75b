// Tables::Trap: each trap at each merge level (1 to 3): its template, placement, effects, projectile,
// skill, targets and sounds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/tables/CardEnums.h"
#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "data/tables/TrapEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables {

struct TrapData {
    std::string id;  // trap id (outer key)
    int32_t lv = 0;  // merge level (inner key)
    std::string cardId;
    std::string animId;  // Tables::TrapAnim row
    std::string name;    // text id
    std::string skinName;
    int32_t sizeX = 0;
    FigureKind figureKind = FigureKind::None;  // socket parts taken
    TrapLocateKind trapLocateKind = TrapLocateKind::None;
    GuideKind guide = GuideKind::None;
    std::string prefabName;
    std::string buildFx;
    std::string destroyFx;
    std::string mergeFx;
    std::string actionFx;
    std::string bulletId;  // Tables::Bullet row
    float bulletOpt1 = 0;  // meaning fixed by the trap kind (missiles per shot, a teleport ratio, ...)
    float bulletOpt2 = 0;
    std::string skillId;   // Tables::Skill row
    float skill_opt1 = 0;  // meaning fixed by the trap kind (an effect duration in seconds, ...)
    float skill_opt2 = 0;
    LocateType targetableLocate{};                      // a target's locate must share a bit
    MonsterGrade targetableGrade = MonsterGrade::None;  // ... and its grade
    int32_t targetableWeightLimit = 0;                  // ... and its weight be at most this
    std::string sfxAction;
    std::string sfxHit;
    std::string sfxDestroy;
    std::string sfxInstall;

    // Template names of the trap's projectile and skill; throw std::out_of_range when the row
    // names one the tables lack (logged by the look-up).
    std::string GetBulletPrefab() const;
    std::string GetSkillPrefab() const;

    DEEPVAULT_JSON_FIELDS(id, lv, cardId, animId, name, skinName, sizeX, figureKind, trapLocateKind, guide,
                          prefabName, buildFx, destroyFx, mergeFx, actionFx, bulletId, bulletOpt1, bulletOpt2,
                          skillId, skill_opt1, skill_opt2, targetableLocate, targetableGrade,
                          targetableWeightLimit, sfxAction, sfxHit, sfxDestroy, sfxInstall)
};

// One trap's rows by merge level; in the text an object keyed "1", "2", "3".
using TrapDatas = engine::Dictionary<int32_t, TrapData>;

struct TrapDataSet : DataBase {
    engine::Dictionary<std::string, TrapDatas> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Trap : public TableBase<Trap, TrapDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Trap;
    using Data = TrapData;
    using Datas = TrapDatas;

    // The trap at that merge level; null after "Wrong Id <id> or <lv>".
    static const Data* Get(std::string_view id, int32_t lv);
    // The skeleton data of the trap at that merge level (its TrapAnim row). A trap, level or
    // skeleton row the tables lack throws std::out_of_range after the look-up's log.
    static std::shared_ptr<const engine::SkeletonData> GetSkeletonData(std::string_view id, int32_t lv);
    // GetSkeletonData without the throw: none too for a missing row (logged) or a table not
    // loaded, with *error (when given) set to what GetSkeletonData or Db() throws. A skeleton that
    // cannot be loaded is none with *error untouched.
    static std::shared_ptr<const engine::SkeletonData> TryGetSkeletonData(std::string_view id, int32_t lv,
                                                                          std::string* error = nullptr);
};

}  // namespace Tables
