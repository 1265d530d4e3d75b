// UserData::TimeBox and UserData::BonusBox: the world map's timed box chain: the current grade and
// when its wait started or the last box was taken.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class TimeBox {
public:
    int64_t unlockTs = 0;  // game ms when the current box's wait started; 0 = not started
    int64_t rcvTs = 0;     // game ms when the last box of the chain was taken; 0 = not taken

    void Reset() {
        unlockTs = 0;
        rcvTs = 0;
    }
    void Init() { Reset(); }

    DEEPVAULT_JSON_FIELDS(unlockTs, rcvTs)
};

class BonusBox : public PartJson::ObjectPart<BonusBox> {
public:
    TimeBox tBox;
    int32_t grade = 1;  // 1 ... number of Tables::BonusBox rows

    BonusBox() { Init(); }

    void Init() override {
        grade = 1;
        tBox.Reset();
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const BonusBox& data) {
        grade = data.grade;
        tBox = data.tBox;
    }

    DEEPVAULT_JSON_FIELDS(tBox, grade)
};

}  // namespace UserData
