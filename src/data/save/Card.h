// UserData::Card: one owned card: its level, the copies held and the copies ever obtained.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/io/JsonFields.h"

namespace UserData {

class Card {
public:
    std::string id;  // Tables::Card id
    int32_t lv = 1;
    int32_t count = 0;     // copies held, not yet spent on level-ups
    int32_t totCount = 0;  // copies ever obtained

    Card() = default;
    explicit Card(std::string id) : id(std::move(id)) {}

    // Copies held and copies ever obtained both grow by count.
    void AddCard(int32_t copies) {
        count += copies;
        totCount += copies;
    }

    DEEPVAULT_JSON_FIELDS(id, lv, count, totCount)
};

}  // namespace UserData
