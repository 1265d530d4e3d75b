// UserData::TimeBox and UserData::BonusBox: the world map's timed box chain: the current grade and
// when its wait started or the last box was taken. Times are game timestamps in epoch ms.
#pragma once

#include <cstdint>

#include "data/save/PartJson.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class TimeBox {
public:
    int64_t unlockTs = 0;  // when the current box's wait started; 0 = not started
    int64_t rcvTs = 0;     // when the last box of the chain was taken; 0 = not taken

    void Reset() {
        unlockTs = 0;
        rcvTs = 0;
    }
    void Init() { Reset(); }
    bool IsUnlock() const { return unlockTs != 0; }
    bool IsReceived() const { return rcvTs != 0; }
    // The wait ends sec seconds sooner.
    void SkipTime(int32_t sec) { unlockTs -= int64_t{sec} * 1000; }
    // Seconds of the wait of delay seconds still left, 0 once over.
    int32_t GetLeftReceivableTime(int64_t nowTs, int32_t delay) const {
        return LeftOf(unlockTs, nowTs, delay);
    }
    // Seconds of the reset wait of delay seconds after the last box still left, 0 once over.
    int32_t GetLeftResetTime(int64_t nowTs, int32_t delay) const { return LeftOf(rcvTs, nowTs, delay); }

    DEEPVAULT_JSON_FIELDS(unlockTs, rcvTs)

private:
    // max(0, delay - whole seconds from since to now), cut toward zero on the full 64-bit span.
    static int32_t LeftOf(int64_t since, int64_t nowTs, int32_t delay);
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

    // Seconds the chain waits after its last box before it starts again (the rules' bonus-box reset).
    static int32_t _resetDelay();

    // The current box's wait starts.
    void UnlockBox(int64_t nowTs) { tBox.unlockTs = nowTs; }
    // Seconds left of the current box's wait of delay seconds; always 0 while the trap pass is owned.
    int32_t GetLeftReceivableTime(int64_t nowTs, int32_t delay) const;
    // The current box was taken: on to the next grade with cleared times; the last grade is
    // remembered as taken at nowTs and stays until the reset wait is over.
    void OpenBox(int64_t nowTs);
    void SetNextBox(int64_t nowTs);
    int32_t GetLeftResetTime(int64_t nowTs) const { return tBox.GetLeftResetTime(nowTs, _resetDelay()); }
    // Back to grade 1 once the last box was taken and the reset wait is over.
    void CheckReset(int64_t nowTs);
    void Reset() {
        grade = 1;
        tBox.Reset();
    }
    bool IsWatingReset() const { return tBox.IsReceived(); }
    bool IsUnlock() const { return tBox.IsUnlock(); }
    bool IsMax() const { return grade >= BoxCount(); }
    int32_t GetGrade() const { return grade; }
    void SkipTime(int32_t skipTime) { tBox.SkipTime(skipTime); }

    // The number of boxes in the chain (rows of the bonus-box table); 0, with an error, while the
    // table is not loaded.
    static int32_t BoxCount();

    DEEPVAULT_JSON_FIELDS(tBox, grade)
};

}  // namespace UserData
