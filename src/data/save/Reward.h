// Reward: one prize as a design table column and a saved value of the daily shop: what kind of
// thing, which one and how many. The rules that credit and show it are the reward box's.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/io/JsonFields.h"
#include "engine/text/EnumNames.h"

class Reward {
public:
    enum class Kind : int32_t { None = 0, itemBox = 1, asset = 2, ticket = 3, card = 4 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Kind, None, itemBox, asset, ticket, card)

    Kind kind = Kind::None;
    std::string id;        // item box id, AssetKind name, TicketKind name or card id
    int32_t quantity = 0;  // boxes to open, amount, tickets or card copies

    Reward() = default;
    Reward(Kind kind, std::string id, int32_t quantity) : kind(kind), id(std::move(id)), quantity(quantity) {}

    friend bool operator==(const Reward& a, const Reward& b) = default;

    DEEPVAULT_JSON_FIELDS(kind, id, quantity)
};
