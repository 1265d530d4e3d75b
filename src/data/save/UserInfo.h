// UserData::UserInfo: the player's level and the experience within it.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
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

    DEEPVAULT_JSON_FIELDS(lv, exp)
};

}  // namespace UserData
