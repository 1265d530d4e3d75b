// UserData::Attendance: the seven-day attendance: rewards taken in the current cycle and when the
// last one was taken.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Attendance : public PartJson::ObjectPart<Attendance> {
public:
    int32_t day = 0;      // index 0-6 of the next reward
    int64_t resetTs = 0;  // game timestamp (ms) of the last reward taken; 0 = never

    Attendance() { Init(); }

    void Init() override {
        day = 0;
        resetTs = 0;
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const Attendance& data) {
        day = data.day;
        resetTs = data.resetTs;
    }

    // A daily reset has passed since the last reward (always, before the first one).
    bool IsReceivable() const;
    void ReceiveReward();
    bool IsMaxStamp() const { return day > 6; }
    int32_t GetCurrentRewardIndex() const { return day; }
    // Starts a new seven-day cycle once all seven rewards were taken and a new day has begun.
    void MidnightCheck();

    DEEPVAULT_JSON_FIELDS(day, resetTs)
};

}  // namespace UserData
