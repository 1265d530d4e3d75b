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

    // Changes whenever the rows are read anew or a table of this class goes, so a reader may keep
    // a row between look-ups while it stays the same (a bullet asks for its row many times a frame).
    static uint64_t Generation() { return generation_; }

    Bullet() = default;
    ~Bullet() override { ++generation_; }

protected:
    void Deserialize(std::string_view json) override {
        ++generation_;
        TableBase::Deserialize(json);
    }

private:
    static inline uint64_t generation_ = 1;
};

}  // namespace Tables
