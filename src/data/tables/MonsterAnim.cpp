// Monster skeleton row look-ups and animation slots.
#include "data/tables/MonsterAnim.h"

#include "data/tables/Monster.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"

namespace Tables {

// Links monsters to their skeletons: a monster id leads through the monster row's animId to an
// animation row, which names the asset and the animation of each slot. The slot check builds on
// the slot look-up, and the static skeleton getter finds the row before asking it for the asset.
const std::string* MonsterAnimData::GetAniName(MonsterAnimKind kind) const {
    switch (kind) {
        case MonsterAnimKind::idle:
            return &idle;
        case MonsterAnimKind::move:
            return &move;
        case MonsterAnimKind::attack:
            return &attack;
        case MonsterAnimKind::jump:
            return &jump;
        case MonsterAnimKind::knockback:
            return &knockback;
        case MonsterAnimKind::stun:
            return &stun;
        case MonsterAnimKind::die:
            return &die;
        case MonsterAnimKind::skill_A:
            return &skill_A;
        case MonsterAnimKind::skill_B:
            return &skill_B;
    }
    // Reached by a number cast to the enum outside 0 to 8, such as 9.
    return nullptr;
}

bool MonsterAnimData::HasAnim(MonsterAnimKind kind) const {
    const std::string* name = GetAniName(kind);
    // Null (no such slot) and an empty name both count as having no animation.
    return name != nullptr && !name->empty();
}

std::shared_ptr<const engine::SkeletonData> MonsterAnimData::GetSkeletonData() const {
    return TableResources::Skeleton(path, skeletonData);
}

const MonsterAnim::Data* MonsterAnim::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id 스켈레톤 아이디가 없습니다. 시트를 확인해주세요 - " + std::string(id));
    return nullptr;
}

const MonsterAnim::Data* MonsterAnim::GetWithMonsterId(std::string_view monsterId) {
    const Monster::Data* monster = Monster::Get(monsterId);
    // Either look-up can fail: an unknown monster stops here, an unknown animId in Get.
    return monster ? Get(monster->animId) : nullptr;
}

std::shared_ptr<const engine::SkeletonData> MonsterAnim::GetSkeletonData(std::string_view id) {
    return Lookup::Require(Get(id), "MonsterAnim", id).GetSkeletonData();
}

}  // namespace Tables
