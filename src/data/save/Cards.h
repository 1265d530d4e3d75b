// UserData::Cards: the owned cards by card id; a card not owned reads as null.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/save/Card.h"
#include "data/save/DicTUD.h"

namespace UserData {

class Cards : public DicTUD<Card> {
public:
    using DicTUD<Card>::DicTUD;

    int32_t GetCount(std::string_view id) const;
    int32_t GetTotalCount(std::string_view id) const;
    int32_t GetLv(std::string_view id) const;  // 1 when not owned
    bool IsHave(std::string_view id) const { return Contains(id); }
    // Gives copies of a card; a card not yet owned gets a new record at level 1 first.
    void AddCard(const std::string& id, int32_t count);

    // Every card of the rules table's initCards at level 1 with one copy, in that order.
    void SetStartData() override;
    Record GetDefault(const std::string& /*key*/) const override { return nullptr; }
};

}  // namespace UserData
