// UserData::Research and UserData::Researchs: the level of every research the player started, by
// research id; an absent research reads as null (level 0).
#pragma once

#include <cstdint>
#include <string>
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

    DEEPVAULT_JSON_FIELDS(id, lv)
};

class Researchs : public DicTUD<Research> {
public:
    using DicTUD<Research>::DicTUD;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
