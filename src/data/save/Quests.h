// UserData::Quests: the daily quests of the day: each quest's progress and steps taken, and the
// stamp boards with their arithmetic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // The stamp boards of the day: MAX_STAMP stamps fill a board, and board B is full once
    // stamp reaches B * MAX_STAMP + MAX_STAMP.
    class Daily {
    public:
        static constexpr int32_t MAX_STAMP = 5;       // stamps per board
        static constexpr int32_t MAX_STAMP_STEP = 5;  // boards a day

        int64_t resetTs = 0;    // game ms of the last reset
        int32_t stamp = 0;      // stamps earned today over all boards
        int32_t stampStep = 0;  // index of the current board, 0 ... 4; 5 once all are taken

        void Init() {
            resetTs = 0;
            stamp = 0;
            stampStep = 0;
        }
        void Reset(int64_t ts) {
            resetTs = ts;
            stamp = 0;
            stampStep = 0;
        }
        int32_t GetStamp() const { return stamp; }
        int32_t GetStampStep() const { return stampStep; }

        // The stamp total that fills the current board.
        int32_t GetAcceptableStampCount() const;
        // Stamps earned beyond the current board; 0 while it is not full.
        int32_t GetOverStampCount() const;
        // Stamps shown on the current board: 0 once every board is taken, a full board when it is
        // full or overfull.
        int32_t GetCurStampCount() const;
        bool IsComplete() const;
        // The current board is full and boards remain to be taken.
        bool IsReceivable() const;
        bool IsMax() const { return stampStep > MAX_STAMP_STEP - 1; }
        // Adds stamps and returns how many newly show on the current board (each is paid one
        // diamond). A total that would pass the 32-bit range stays at its end.
        int32_t AddStamp(int32_t adder);
        // Moves to the next board and returns its index.
        int32_t SetNextStampStep();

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

    // The quest's record, made at 0/0 the first time the id is read or written.
    Data& Get(const std::string& id) { return map[id]; }
    int32_t GetStep(const std::string& id) { return Get(id).step; }
    int32_t GetProgress(const std::string& id) { return Get(id).val; }
    // Adds counted events and returns the new progress; progress has no cap, and a total that
    // would pass the 32-bit range stays at its end.
    int32_t AddProgress(const std::string& id, int32_t upCnt);
    int32_t SetProgress(const std::string& id, int32_t value) { return Get(id).val = value; }
    // Takes a step: its requirement is consumed, the surplus counts toward the next step.
    void SetNextStep(const std::string& id, int32_t require);
    void SetData(const std::string& id, int32_t progress, int32_t step);
    bool HasVal(const std::string& id);
    // Every listed quest back to 0/0 and the boards emptied, as of ts (game ms).
    void ResetDailyQuest(const std::vector<std::string>& ids, int64_t ts);

    DEEPVAULT_JSON_FIELDS(map, daily)
};

}  // namespace UserData
