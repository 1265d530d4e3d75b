// Research row look-ups, texts and icons.
#include "data/tables/Research.h"

#include "data/tables/TableResources.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "foundation/Tools.h"

namespace Tables {

std::string ResearchData::GetName() const {
    return StringEx::ToLang(nameId);
}

// The bonus shown is the total at lv, not the gain of one level: an optionValue of 1.5 at level 3
// fills in 4.5.
std::string ResearchData::GetDesc(int32_t lv) const {
    return StringEx::ToLangForm(descId, GetOptionValue(lv));
}

engine::SpritePtr ResearchData::GetSprite() const {
    return TableResources::Sprite(SpriteAtlasKind::research, spriteName);
}

// The JSON key statId is read into statIdColumn as raw data, so statId holds its real value only
// after this has run.
void ResearchData::AfterJsonRead() {
    std::optional<STAT> stat;
    if (statIdColumn.is_string()) {
        stat = Tools::TryToEnum<STAT>(statIdColumn.get<std::string>());
    } else if (statIdColumn.is_number_integer()) {
        // The number is turned into text so that names and numbers go through the same parser.
        stat = Tools::TryToEnum<STAT>(std::to_string(statIdColumn.get<int64_t>()));
    }
    statId = stat.value_or(STAT::None);
    // Tests the parse result rather than statId, so a null column becomes None without a warning.
    if (!stat && !statIdColumn.is_null())
        LogEx::W(Log::Table, "research {0}: statId {1} names no stat", id, statIdColumn.dump());
}

const Research::Data* Research::Get(std::string_view id) {
    if (const Data* row = Db().data.Find(id)) return row;
    LogEx::E(Log::to, "Wrong Id - " + std::string(id));
    return nullptr;
}

}  // namespace Tables
