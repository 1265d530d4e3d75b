// TimeBase: calendar helpers of the game clock (next and last time of day, next weekday, remaining
// and elapsed seconds, elapsed days), and a time source that keeps a server basis.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"

class TimeBase {
public:
    static constexpr int64_t ONE_SEC_MIL = 1000;
    static constexpr int64_t ONE_MIN_MIL = 60000;
    static constexpr int64_t ONE_HOUR_MIL = 3600000;
    static constexpr int64_t ONE_DAY_MIL = 86400000;
    static constexpr int64_t ONE_SEC = 1;
    static constexpr int64_t ONE_MIN_SEC = 60;
    static constexpr int64_t ONE_HOUR_SEC = 3600;
    static constexpr int64_t ONE_DAY_SEC = 86400;

    // --- static helpers. Hour, min and sec form one span, so values past 23, 59, 59 carry (an
    // hour of 24 is the next day's 00:00); times of day compare to the tick; results keep the
    // kind of their input ---
    // Seconds times 1000, truncated.
    static int64_t SecToMillis(double sec) { return static_cast<int64_t>(sec * 1000.0); }
    static double MillisToSec(int64_t milisec) { return static_cast<double>(milisec) / 1000.0; }
    // Seconds from now to target, negative once target is past.
    static double GetRemainedSec(DateTime now, DateTime target) { return (target - now).TotalSeconds(); }
    static double GetRemainedSec(int64_t now, int64_t target) {
        return static_cast<double>(target - now) / 1000.0;
    }
    static double GetElapsedSec(DateTime start, DateTime now) { return (now - start).TotalSeconds(); }
    static double GetElapsedSec(int64_t start, int64_t now) {
        return static_cast<double>(now - start) / 1000.0;
    }
    // Whole days between the calendar dates (times of day dropped first).
    static int32_t GetElapsedDay(int64_t start, int64_t end);
    static int32_t GetElapsedDay(DateTime start, DateTime end) { return (end.Date() - start.Date()).Days(); }
    // The latest moment at that time of day not after now.
    static DateTime GetLastTime(DateTime now, int32_t hour, int32_t min, int32_t sec);
    // The earliest moment at that time of day strictly after now.
    static DateTime GetNextTime(DateTime now, int32_t hour, int32_t min, int32_t sec);
    static DateTime GetLastMidnight(DateTime bt) { return bt.Date(); }
    static DateTime GetNextMidnight(DateTime bt) { return bt.Date().AddDays(1); }
    // Now moved forward to the weekday (Sunday 0), time of day kept; the same day when it is that weekday.
    static DateTime GetNextWeekday(DateTime now, int32_t dayOfWeek);
    // GetNextTime of GetNextWeekday.
    static DateTime GetNextWeek(DateTime now, int32_t dayOfWeek, int32_t hour, int32_t min, int32_t sec) {
        return GetNextTime(GetNextWeekday(now, dayOfWeek), hour, min, sec);
    }
    // nowTs has reached the first weekly reset (weekday `day`, midnightHour:00:00) after beforeTs.
    static bool IsNextWeek(int64_t beforeTs, int64_t nowTs, int32_t day, int32_t midnightHour);
    // delay - whole seconds elapsed from beforeTs to nowTs (truncated toward zero); -1 once negative.
    static int32_t GetLeftSec(int64_t nowTs, int64_t beforeTs, int32_t delay);

    // --- a time source with a server basis; the clock of the game itself is TimeMan ---
    using TimeQuery = std::function<void(std::function<void(int64_t)> onTime)>;

    // timeZoneOffset in minutes; refreshInterval in milliseconds (compared with the whole seconds
    // since the basis was set, times 1000).
    TimeBase(std::string name, float timeZoneOffset, TimeQuery timeQuery, float refreshInterval,
             std::function<void()> onRefreshedTime);
    virtual ~TimeBase() = default;
    TimeBase(const TimeBase&) = delete;
    TimeBase& operator=(const TimeBase&) = delete;

    const std::string& alias() const { return alias_; }
    bool isTimeQuerying() const { return isTimeQuerying_; }
    float timeZoneOffset() const { return timeZoneOffset_; }
    float timeZoneOffsetSec() const { return timeZoneOffsetSec_; }
    const std::optional<int64_t>& svrBasisTime() const { return svrBasisTime_; }
    bool initialized() const { return svrBasisTime_.has_value(); }

    // The game clock's readings (TimeMan); the server basis does not enter them.
    int64_t NowJs() const;
    DateTime Now() const;
    // Whole seconds of (real time since start-up - the stamp + offset), truncated, times 1000.
    int64_t GetElapsedAfterStamping(float offset) const;
    bool CheckNeedRefresh() const;
    // Stores the basis, stamps the real time and calls onRefreshedTime.
    virtual void Set(int64_t jsTime);
    // Queries when forced, or when a refresh is due and none runs; else calls onEnd at once.
    void RequestTimeRefresh(std::function<void()> onEnd, bool forcedUpdate);

    double GetRemainedSec(DateTime target) const { return GetRemainedSec(Now(), target); }
    double GetRemainedSec(int64_t target) const { return GetRemainedSec(NowJs(), target); }
    double GetElapsedSec(DateTime startTime) const { return GetElapsedSec(startTime, Now()); }
    double GetElapsedSec(int64_t startTime) const { return GetElapsedSec(startTime, NowJs()); }
    int32_t GetElapsedDay(int64_t startTime) const { return GetElapsedDay(startTime, NowJs()); }
    DateTime GetLastTime(int32_t hour, int32_t min, int32_t sec) const {
        return GetLastTime(Now(), hour, min, sec);
    }
    DateTime GetNextTime(int32_t hour, int32_t min, int32_t sec) const {
        return GetNextTime(Now(), hour, min, sec);
    }

private:
    std::string alias_;
    bool isTimeQuerying_ = false;
    std::optional<int64_t> svrBasisTime_;
    float localTimestamp_ = 0;          // real seconds since start-up when the basis was set
    float localTimestampInterval_ = 0;  // refresh interval, milliseconds
    float timeZoneOffset_ = 0;          // minutes
    float timeZoneOffsetSec_ = 0;
    TimeQuery timeQuery_;
    std::function<void()> onRefreshedTime_;
    // Answers that arrive after this source is gone are dropped.
    std::shared_ptr<bool> aliveToken_ = std::make_shared<bool>(true);
};
