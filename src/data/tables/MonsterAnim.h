// Tables::MonsterAnim: the skeleton animation data of the monsters: asset, preview placement and the
// animation name of each of the nine slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/MonsterEnums.h"
#include "data/tables/TableBase.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables {

// A 2D vector written as {"x": .., "y": ..}.
struct TableVector2 {
    float x = 0;
    float y = 0;
    DEEPVAULT_JSON_FIELDS(x, y)
};

struct MonsterAnimData {
    std::string animId;
    std::string skeletonData;  // skeleton data asset name
    std::string path;          // its resource folder
    MonsterAnimSize size = MonsterAnimSize::Small;
    float previewScale = 0;
    TableVector2 previewOffsetVector;
    // Animation names of the slots; empty: the monster has no such animation.
    std::string idle;
    std::string move;
    std::string attack;
    std::string jump;
    std::string knockback;
    std::string stun;
    std::string die;
    std::string skill_A;
    std::string skill_B;

    // The slot's animation name; null for a value that is no slot.
    const std::string* GetAniName(MonsterAnimKind kind) const;
    // The slot holds an animation name.
    bool HasAnim(MonsterAnimKind kind) const;
    // The skeleton data asset skeletonData in the folder path, loaded once; none when it cannot be
    // loaded (logged).
    std::shared_ptr<const engine::SkeletonData> GetSkeletonData() const;

    DEEPVAULT_JSON_FIELDS(animId, skeletonData, path, size, previewScale, previewOffsetVector, idle, move,
                          attack, jump, knockback, stun, die, skill_A, skill_B)
};

struct MonsterAnimDataSet : DataBase {
    engine::Dictionary<std::string, MonsterAnimData> data;
    void Init(int32_t dataCount) override { Reset(data, dataCount); }
    DEEPVAULT_JSON_FIELDS(version, data)
};

class MonsterAnim : public TableBase<MonsterAnim, MonsterAnimDataSet> {
public:
    static constexpr TableKind kKind = TableKind::MonsterAnim;
    using Data = MonsterAnimData;
    using AnimKind = MonsterAnimKind;

    // The row; null after "Wrong Id <remark> - <id>".
    static const Data* Get(std::string_view id);
    // The row of the monster's animId; null after the look-ups' logs.
    static const Data* GetWithMonsterId(std::string_view monsterId);
    // The skeleton data of the row; an id without a row throws std::out_of_range after the
    // look-up's log.
    static std::shared_ptr<const engine::SkeletonData> GetSkeletonData(std::string_view id);
};

}  // namespace Tables
