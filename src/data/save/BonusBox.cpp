// The bonus box chain: waits, opening, and the reset after the last box.
#include "data/save/BonusBox.h"

#include <algorithm>

#include "data/save/LocalData.h"
#include "data/save/Pass.h"
#include "data/tables/BonusBox.h"
#include "data/tables/Rules.h"
#include "foundation/LogEx.h"

namespace UserData {

int32_t TimeBox::LeftOf(int64_t since, int64_t nowTs, int32_t delay) {
    // Whole seconds only: from 10000 to 14900 ms counts as 4, so a delay of 10 leaves 6. An unset
    // start of 0 lies so far back that nothing is left.
    const int64_t elapsedSec = (nowTs - since) / 1000;
    const int64_t left = int64_t{delay} - elapsedSec;
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, INT32_MAX));
}

int32_t BonusBox::_resetDelay() {
    return Tables::Rules::Db().data.bonusBoxResetTime;
}

int32_t BonusBox::BoxCount() {
    if (!Tables::BonusBox::isLoaded()) {
        LogEx::E(Log::UD, "the bonus box table is not loaded: the chain has no boxes");
        return 0;
    }
    return Tables::BonusBox::GetMax();
}

int32_t BonusBox::GetLeftReceivableTime(int64_t nowTs, int32_t delay) const {
    const Pass* pass = LocalData::HasInstance() ? LocalData::In().pass() : nullptr;
    if (pass != nullptr && pass->trapPass.hasPass) return 0;
    return tBox.GetLeftReceivableTime(nowTs, delay);
}

void BonusBox::OpenBox(int64_t nowTs) {
    // Must be stored before SetNextBox, which measures the reset wait from it; with 0 there the
    // wait would look over and the chain would restart at once.
    if (grade >= BoxCount()) tBox.rcvTs = nowTs;
    SetNextBox(nowTs);
}

void BonusBox::SetNextBox(int64_t nowTs) {
    if (grade < BoxCount()) {
        ++grade;
        tBox.Reset();
    } else if (GetLeftResetTime(nowTs) <= 0) {
        Reset();
    }
}

void BonusBox::CheckReset(int64_t nowTs) {
    // The received check keeps a chain still in progress from being reset, as its unset time also
    // reads as a finished wait.
    if (tBox.IsReceived() && GetLeftResetTime(nowTs) <= 0) Reset();
}

}  // namespace UserData
