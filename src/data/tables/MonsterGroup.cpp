// Monster group look-ups and counts.
#include "data/tables/MonsterGroup.h"

#include <algorithm>

#include "data/tables/Monster.h"
#include "data/tables/TableLookup.h"

namespace Tables {

// Finds monster groups and sums them up over their parties; the grade query also reads the Monster
// table for each listed id.
const MonsterGroup::Data* MonsterGroup::Get(std::string_view id) {
    return Lookup::ById(Db().data, id);
}

int32_t MonsterGroup::GetMonsterCountInGroup(std::string_view id) {
    const Data& group = Lookup::Require(Get(id), "MonsterGroup", id);
    size_t count = 0;
    // Each listing counts, repeated ids too: parties of 3 and 2 monsters give 5.
    for (const Party& party : group.parties)
        count += party.monsters.size();
    return static_cast<int32_t>(count);
}

int32_t MonsterGroup::GetHeighstGradeMonster(std::string_view id) {
    const Data& group = Lookup::Require(Get(id), "MonsterGroup", id);
    // Grades 1, 3 and 2 give 3; 0 stays when no listed monster has a row.
    int32_t highest = 0;
    for (const Party& party : group.parties) {
        for (const std::string& monsterId : party.monsters) {
            if (const Monster::Data* monster = Monster::Get(monsterId))
                highest = std::max(highest, monster->grade);
        }
    }
    return highest;
}

}  // namespace Tables
