// Tables::Bullet: the projectiles that traps and monsters fire.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/TableBase.h"
#include "data/tables/TrapEnums.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace Tables {

struct BulletData {
    std::string projID;
    std::string prefabName;
    std::string moveType;  // Arc, Linear, Horizon, Vertical or Override
    float speed = 0;
    float curveHeight = 0;  // of arcing projectiles
    std::string muzzleFx;
    std::string bodyFx;
    std::string burstFx;
    MoveLoseTarget loseTarget = MoveLoseTarget::None;
    BulletOnTrigger onTrigger = BulletOnTrigger::None;
    float limitDistance = 0;  // after which limitOver applies
    BulletLimitDistanceOver limitOver = BulletLimitDistanceOver::None;
    BulletDisappear disappear = BulletDisappear::None;
    std::string skillId;  // released by the projectile
    std::string sfxFire;
    std::string hitSfx;

    DEEPVAULT_JSON_FIELDS(projID, prefabName, moveType, speed, curveHeight, muzzleFx, bodyFx, burstFx,
                          loseTarget, onTrigger, limitDistance, limitOver, disappear, skillId, sfxFire,
                          hitSfx)
};

struct BulletDataSet : DataBase {
    engine::Dictionary<std::string, BulletData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class Bullet : public TableBase<Bullet, BulletDataSet> {
public:
    static constexpr TableKind kKind = TableKind::Bullet;
    using Data = BulletData;

    // The row; null after "[Table] Key Not Found <id>".
    static const Data* Get(std::string_view projectileID);
};

}  // namespace Tables
