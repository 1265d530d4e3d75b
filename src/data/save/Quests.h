// UserData::Quests: the daily quests of the day: each quest's progress and steps taken, and the
// stamp boards.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/PartJson.h"
#include "engine/base/Dictionary.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Quests : public PartJson::ObjectPart<Quests> {
public:
    class Data {
    public:
        int32_t val = 0;   // events counted since the last step taken, minus requirements consumed
        int32_t step = 0;  // steps taken

        void Init() {
            val = 0;
            step = 0;
        }
        DEEPVAULT_JSON_FIELDS(val, step)
    };

    class Daily {
    public:
        static constexpr int32_t MAX_STAMP = 5;  // stamps per board

        int64_t resetTs = 0;    // game ms of the last reset
        int32_t stamp = 0;      // stamps earned today over all boards
        int32_t stampStep = 0;  // index of the current board, 0 ... 4; 5 once all are taken

        void Init() {
            resetTs = 0;
            stamp = 0;
            stampStep = 0;
        }
        DEEPVAULT_JSON_FIELDS(resetTs, stamp, stampStep)
    };

    engine::Dictionary<std::string, Data> map;  // quest id -> progress of the day
    Daily daily;

    // Unlike the other parts the constructor sets nothing: the containers start empty, which is
    // what Init and a load make of them too.
    Quests() = default;

    void Init() override {
        map.Clear();
        daily.Init();
    }
    void SetStartData() override { Init(); }
    void SetEmptyData() override { Init(); }
    void CopyFrom(const Quests& data) {
        map = data.map;
        daily = data.daily;
    }

    DEEPVAULT_JSON_FIELDS(map, daily)
};

}  // namespace UserData
