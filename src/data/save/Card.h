// UserData::Card: one owned card: its level, the copies held and the copies ever obtained.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "data/tables/Card.h"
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

    // A fresh record of that card: level 1, no copies held.
    void Init(std::string cardId) {
        id = std::move(cardId);
        lv = 1;
        count = 0;
    }
    // Copies held and copies ever obtained both grow by count.
    void AddCard(int32_t copies) {
        count += copies;
        totCount += copies;
    }
    // Raises the level, never past the card-level cap of the highest player level. Without
    // player-level rows the cap is unknown: the level stays, with an error.
    void AddLv(int32_t adder);
    // One level up (kept at the cap), then cost copies are spent even when the level stayed.
    void LvUp(int32_t cost);

    // The card's table row; null (after the table's log) for an id it does not know.
    const Tables::Card::Data* tbl() const;

    DEEPVAULT_JSON_FIELDS(id, lv, count, totCount)
};

}  // namespace UserData
