// UserData::Research and UserData::Researchs: the level of every research the player started, by
// research id; an absent research reads as null (level 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "data/save/DicTUD.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Research {
public:
    std::string id;  // Tables::Research id
    int32_t lv = 0;

    Research() = default;
    explicit Research(std::string id) : id(std::move(id)) {}

    void Init(std::string researchId) {
        id = std::move(researchId);
        lv = 0;
    }
    // lv + adder, kept within 0 .. maxLv.
    void LvUp(int32_t adder, int32_t maxLv);

    DEEPVAULT_JSON_FIELDS(id, lv)
};

class Researchs : public DicTUD<Research> {
public:
    using DicTUD<Research>::DicTUD;

    int32_t GetLv(std::string_view id) const;  // 0 when absent
    int32_t GetTotalLv() const;
    // A new record at level 0; a research already held only warns and gives its record.
    Record AddResearch(const std::string& id);
    // Raises (or lowers) a research within 0 .. maxLv, creating it first when absent, then has the
    // player manager recompute the research bonuses.
    void LvUp(const std::string& id, int32_t adder, int32_t maxLv);

    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
