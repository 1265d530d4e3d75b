// Bonus box look-ups by grade.
#include "data/tables/BonusBox.h"

#include <stdexcept>

#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"

namespace Tables {

// Finds the row of a box grade by its position in the table and loads a row's picture from the
// item-box atlas.
engine::SpritePtr BonusBoxData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::itemBox, spriteName);
}

const BonusBox::Data& BonusBox::Get(int32_t grade) {
    const std::vector<Data>& rows = Db().data;
    const int32_t max = static_cast<int32_t>(rows.size());
    if (grade > max) LogEx::E(Log::to, "cardBoxno {0}", grade);
    if (grade < 1 || grade > max)
        throw std::out_of_range("Tables::BonusBox: no grade " + std::to_string(grade) + " (" +
                                std::to_string(max) + " rows)");
    // Grades count from 1 and the vector from 0, so grade 3 reads index 2; an empty table makes
    // max 0 and rejects every grade above.
    return rows[static_cast<size_t>(grade - 1)];
}

}  // namespace Tables
