// The seven-day attendance: taking a reward and starting a new cycle.
#include "data/save/Attendance.h"

#include "foundation/TimeMan.h"

namespace UserData {

bool Attendance::IsReceivable() const {
    return TimeMan::In().IsMidnightOver(resetTs);
}

void Attendance::ReceiveReward() {
    ++day;
    resetTs = TimeMan::NowJs();
}

void Attendance::MidnightCheck() {
    if (IsReceivable() && day > 6) day = 0;
}

}  // namespace UserData
