// UserData::Monster and UserData::Monsters: the levels of the monsters the player can send when
// invading, by monster id; a monster without an entry counts as level 1.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "data/save/DicTUD.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Monster {
public:
    std::string id;
    int32_t lv = 1;

    Monster() = default;
    explicit Monster(std::string id) : id(std::move(id)) {}

    DEEPVAULT_JSON_FIELDS(id, lv)
};

class Monsters : public DicTUD<Monster> {
public:
    using DicTUD<Monster>::DicTUD;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
