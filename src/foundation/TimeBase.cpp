// Calendar helpers of the game clock and the server-basis time source.
#include "foundation/TimeBase.h"

#include "engine/core/Time.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/TimeMan.h"

// Turns clock readings into calendar moments and keeps a server time basis for whoever needs one.
// The static helpers split a moment into its date and time of day, move it by whole days and add
// the wanted time of day back. The instance part depends on Set, which stores the basis and stamps
// the real time since start-up; CheckNeedRefresh measures that stamp's age, and RequestTimeRefresh
// runs the query and feeds a good answer back into Set.
int32_t TimeBase::GetElapsedDay(int64_t start, int64_t end) {
    return GetElapsedDay(ConvertJsTime::ToDateTime(start), ConvertJsTime::ToDateTime(end));
}

DateTime TimeBase::GetLastTime(DateTime now, int32_t hour, int32_t min, int32_t sec) {
    const TimeSpan at(hour, min, sec);
    if (at <= now.TimeOfDay()) return now.Date() + at;
    return now.Date().AddDays(-1) + at;
}

DateTime TimeBase::GetNextTime(DateTime now, int32_t hour, int32_t min, int32_t sec) {
    const TimeSpan at(hour, min, sec);
    if (at <= now.TimeOfDay()) return now.Date().AddDays(1) + at;
    return now.Date() + at;
}

// Adding 7 before the remainder keeps the step between 0 and 6 for weekdays 0 to 6: from 5 to 2 it
// is (2 - 5 + 7) % 7 = 4 days.
DateTime TimeBase::GetNextWeekday(DateTime now, int32_t dayOfWeek) {
    const int32_t today = static_cast<int32_t>(now.Weekday());
    return now.AddDays((dayOfWeek - today + 7) % 7);
}

bool TimeBase::IsNextWeek(int64_t beforeTs, int64_t nowTs, int32_t day, int32_t midnightHour) {
    return nowTs >=
           ConvertJsTime::ToJsTime(GetNextWeek(ConvertJsTime::ToDateTime(beforeTs), day, midnightHour, 0, 0));
}

// With a delay of 60, 59,999 ms elapsed leaves 1, 60,000 leaves 0 and 61,000 gives -1.
int32_t TimeBase::GetLeftSec(int64_t nowTs, int64_t beforeTs, int32_t delay) {
    const int64_t left = int64_t{delay} - (nowTs - beforeTs) / 1000;
    return left < 0 ? -1 : static_cast<int32_t>(left);
}

TimeBase::TimeBase(std::string name, float timeZoneOffset, TimeQuery timeQuery, float refreshInterval,
                   std::function<void()> onRefreshedTime)
    : alias_(std::move(name)),
      localTimestampInterval_(refreshInterval),
      timeZoneOffset_(timeZoneOffset),
      timeZoneOffsetSec_(timeZoneOffset * 60.0f),
      timeQuery_(std::move(timeQuery)),
      onRefreshedTime_(std::move(onRefreshedTime)) {}

int64_t TimeBase::NowJs() const {
    return TimeMan::NowJs();
}

DateTime TimeBase::Now() const {
    return TimeMan::Now();
}

int64_t TimeBase::GetElapsedAfterStamping(float offset) const {
    const float elapsed = static_cast<float>(engine::Time::RealSinceStartup()) - localTimestamp_ + offset;
    return static_cast<int64_t>(elapsed) * 1000;
}

// Without a basis no refresh is ever due, so the first one needs Set or a forced request.
bool TimeBase::CheckNeedRefresh() const {
    if (!svrBasisTime_) return false;
    return static_cast<double>(localTimestampInterval_) < static_cast<double>(GetElapsedAfterStamping(0.0f));
}

void TimeBase::Set(int64_t jsTime) {
    svrBasisTime_ = jsTime;
    localTimestamp_ = static_cast<float>(engine::Time::RealSinceStartup());
    if (onRefreshedTime_) onRefreshedTime_();
}

void TimeBase::RequestTimeRefresh(std::function<void()> onEnd, bool forcedUpdate) {
    if (timeQuery_ && (forcedUpdate || (CheckNeedRefresh() && !isTimeQuerying_))) {
        // Set before the call, because a query that answers at once clears the flag inside it.
        isTimeQuerying_ = true;
        // The answer may come on a later frame; the source may be gone by then.
        std::weak_ptr<bool> weak = aliveToken_;
        timeQuery_([this, weak, onEnd = std::move(onEnd)](int64_t t) {
            if (weak.expired()) return;
            isTimeQuerying_ = false;
            // An answer of 0 or less keeps the old basis, yet onEnd still runs.
            if (t > 0) Set(t);
            if (onEnd) onEnd();
        });
        return;
    }
    if (onEnd) onEnd();
}
