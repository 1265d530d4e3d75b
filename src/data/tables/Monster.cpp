// Monster look-ups, drops and grades.
#include "data/tables/Monster.h"

#include "data/tables/Bullet.h"
#include "data/tables/TableLookup.h"
#include "data/tables/TableResources.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"

namespace Tables {

// Answers questions about monsters at two levels: a row resolves its own columns into text,
// sprite, projectile template, drops and grade, while the table's static look-ups find rows or id
// lists. The projectile comes from the Bullet table, so that table must be loaded too. Drops are
// rolled anew on each call.
std::string MonsterData::GetName() const {
    return StringEx::ToLang(name);
}

engine::SpritePtr MonsterData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::monsters, spriteName);
}

std::string MonsterData::GetBulletPrefab() const {
    return Lookup::Require(Bullet::Get(bullet), "Bullet", bullet).prefabName;
}

std::optional<std::string> MonsterData::TryGetBulletPrefab(std::string* error) const {
    const Bullet::Data* row = Lookup::TryRequire<Bullet>(bullet, error);
    // A row with an empty prefabName still gives a value, an empty string; only a missing row
    // gives none.
    return row != nullptr ? std::optional<std::string>(row->prefabName) : std::nullopt;
}

int32_t MonsterData::GetDropGold() const {
    return Rands::Range(goldMin, goldMax);
}

int32_t MonsterData::GetKeyDropAmount() const {
    // The chance is rolled before the amount, so a won roll can still give 0 when keyMin is 0.
    if (!Rands::Percent(keyDropRatio)) return 0;
    return Rands::Range(keyMin, keyMax);
}

MonsterGrade MonsterData::GetGradeToEnum() const {
    switch (grade) {
        case 1:
            return MonsterGrade::normal;
        case 2:
            return MonsterGrade::rare;
        case 3:
            return MonsterGrade::boss;
        default:
            LogEx::E(Log::to, "테이블에 없던 등급 기입된 듯 합니다 테이블 확인해주세요 :  {0}", grade);
            return MonsterGrade::None;
    }
}

const Monster::Data* Monster::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

const std::vector<std::string>* Monster::GetMonstersInChapter(std::string_view chapter) {
    return Db().pvpChapters.Find(chapter);
}

std::vector<std::string> Monster::GetUnlockTargets(std::string_view stageId) {
    std::vector<std::string> ids;
    // Scans the whole table; an empty stageId matches the rows that have no unlock stage.
    for (const auto& [key, row] : Db().data) {
        if (row.unlockStageId == stageId) ids.push_back(row.id);
    }
    return ids;
}

const Monster::Data* Monster::GetRand() {
    const auto& rows = Db().data;
    if (rows.Empty()) return nullptr;
    // Draws a key and finds its row again, so the pointer returned is to the table's own row.
    const std::string id = ExtentionMethod::GetRandomValue(rows.Keys());
    return rows.Find(id);
}

}  // namespace Tables
