// UserData::UserInfo: the player's level and the experience within it.
#pragma once

#include <cstdint>
#include <optional>

#include "data/save/PartJson.h"
#include "data/save/UserLvRows.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class UserInfo : public PartJson::ObjectPart<UserInfo> {
public:
    int32_t lv = 1;
    int32_t exp = 0;

    UserInfo() { Init(); }

    void Init() override {
        lv = 1;
        exp = 0;
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const UserInfo& data) {
        lv = data.lv;
        exp = data.exp;
    }

    // Raises the level, never past the highest level of the player-level table.
    void AddLv(int32_t adder);
    // Adds experience and takes every level it pays for, carrying the rest; at the highest level
    // the experience is dropped (and stays 0). Returns the levels gained.
    int32_t AddExp(int32_t expUpper);
    // The player-level row of lv; nullopt (after the table's log) for a level it lacks.
    std::optional<UserLvRow> tbl() const { return UserLvRows::Get(lv); }

    DEEPVAULT_JSON_FIELDS(lv, exp)
};

}  // namespace UserData
