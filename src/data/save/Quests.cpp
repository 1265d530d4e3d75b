// The daily quest records and the stamp-board arithmetic.
#include "data/save/Quests.h"

#include <algorithm>
#include <limits>

namespace UserData {

namespace {

// A sum taken in 64 bits, kept inside the 32-bit range: counts never wrap to negative.
int32_t Saturate(int64_t sum) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t Quests::Daily::GetAcceptableStampCount() const {
    // stamp runs on across boards and is not lowered when one is taken, so the threshold rises by
    // 5 per step: 5 at step 0, 15 at step 2.
    return stampStep * MAX_STAMP + MAX_STAMP;
}

int32_t Quests::Daily::GetOverStampCount() const {
    return std::max(0, stamp - GetAcceptableStampCount());
}

int32_t Quests::Daily::GetCurStampCount() const {
    if (IsMax()) return 0;
    // Must come before the modulo: at step 0 with 5 stamps, 5 % 5 would show an empty board
    // instead of a full one.
    if (stamp >= GetAcceptableStampCount()) return MAX_STAMP;
    return stamp % MAX_STAMP;
}

bool Quests::Daily::IsComplete() const {
    return stamp >= GetAcceptableStampCount();
}

bool Quests::Daily::IsReceivable() const {
    return stampStep < MAX_STAMP_STEP && IsComplete();
}

int32_t Quests::Daily::AddStamp(int32_t adder) {
    const int32_t before = GetCurStampCount();
    stamp = Saturate(static_cast<int64_t>(stamp) + adder);
    // Only the visible change counts: at step 0, going from 3 to 7 stamps shows 3 and then 5, so
    // the result is 2.
    return GetCurStampCount() - before;
}

int32_t Quests::Daily::SetNextStampStep() {
    return ++stampStep;
}

int32_t Quests::AddProgress(const std::string& id, int32_t upCnt) {
    Data& data = Get(id);
    data.val = Saturate(static_cast<int64_t>(data.val) + upCnt);
    return data.val;
}

void Quests::SetNextStep(const std::string& id, int32_t require) {
    Data& data = Get(id);
    // With val 7 and require 5, 2 carries over. Nothing here checks that val covers require, so
    // the caller must do that first.
    data.val = Saturate(static_cast<int64_t>(data.val) - require);
    data.step += 1;
}

void Quests::SetData(const std::string& id, int32_t progress, int32_t step) {
    Data& data = Get(id);
    data.val = progress;
    data.step = step;
}

bool Quests::HasVal(const std::string& id) {
    const Data& data = Get(id);
    // The step test keeps the answer true after a step has consumed val down to 0.
    return data.val > 0 || data.step > 0;
}

void Quests::ResetDailyQuest(const std::vector<std::string>& ids, int64_t ts) {
    for (const std::string& id : ids)
        SetData(id, 0, 0);
    daily.Reset(ts);
}

}  // namespace UserData
