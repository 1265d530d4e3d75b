// TimeTools: a second set of calendar helpers beside TimeBase, and the countdown texts screens show
// ("01:02:05", "1d 02:03:04", "2m 5s ").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"

class TimeTools {
public:
    static constexpr int32_t UTC_MIDNIGHT_KR = 15;  // the UTC hour at which a day begins at UTC+9
    static constexpr int64_t ONE_SEC_MIL = 1000;
    static constexpr int64_t ONE_MIN_MIL = 60000;
    static constexpr int64_t ONE_HOUR_MIL = 3600000;
    static constexpr int64_t ONE_DAY_MIL = 86400000;

    // --- calendar helpers (hour, min and sec carry as in TimeBase; kinds are kept) ---
    static DateTime GetNextTime(DateTime now, int32_t hour, int32_t min, int32_t sec);
    static DateTime GetLastTime(DateTime now, int32_t hour, int32_t min, int32_t sec);
    static DateTime GetLastMidnight(DateTime bt) { return bt.Date(); }
    static DateTime GetNextMidnight(DateTime bt) { return bt.Date().AddDays(1); }
    // Weekday `week` (Sunday 0) at hour:min:sec of the week of baseTime, or of the next week when
    // that is not later in the week than baseTime's weekday at the same time of day (baseTime's
    // own time of day is not used, so a base on that weekday always gives next week's).
    static DateTime GetNextWeek(DateTime baseTime, int32_t week, int32_t hour, int32_t min, int32_t sec);
    // nowTs is strictly after the first reset at utcHour:00:00 after beforeTs.
    static bool IsNextTime(int64_t beforeTs, int64_t nowTs, int32_t utcHour);
    static bool IsNextWeek(int64_t beforeTs, int64_t nowTs, int32_t day, int32_t utcHour);
    // start <= now <= start + period.
    static bool IsInTime(int64_t now, int64_t start, int64_t period) {
        return start <= now && now <= start + period;
    }
    static int64_t SecToMillis(double sec) { return static_cast<int64_t>(sec * 1000.0); }
    static double MillisToSec(int64_t milliseconds) { return static_cast<double>(milliseconds) / 1000.0; }
    // Whole seconds, truncated toward zero; 2147483647 from 2147483647000 ms on.
    static int32_t ToSec(int64_t milliseconds);
    static TimeSpan GetRemained(DateTime target, DateTime now) { return target - now; }
    static int64_t GetRemained(int64_t target, int64_t now) { return target - now; }
    static TimeSpan GetElapsed(DateTime start, DateTime now) { return now - start; }
    // Milliseconds, not divided.
    static double GetElapsed(int64_t start, int64_t now) { return static_cast<double>(now - start); }
    // Year, month, day, hour, minute, second.
    static std::array<int32_t, 6> ToArray(DateTime dt);
    // Throws std::out_of_range for fields that name no date-time.
    static DateTime CreateDateTime(const std::array<int32_t, 6>& dtArr, DateTimeKind kind);

    // --- countdown texts. "Carry": seconds of 60 or more move their whole minutes into the
    // minutes, then minutes of 60 or more their whole hours into the hours. Values are zero or more ---
    // "hh:mm:ss" (hours not carried into days: 25 h gives 25:00:00).
    static std::string MakeTimeTextAll(int32_t hour, int32_t min, int32_t sec);
    // "<day><dayUnit> hh:mm:ss".
    static std::string MakeTimeTextAll(int32_t day, std::string_view dayUnit, int32_t hour, int32_t min,
                                       int32_t sec);
    // The shortest of "hh:mm:ss", "mm:ss", "ss", else "0".
    static std::string MakeTimeTextAllWithEmptyClear(int32_t hour, int32_t min, int32_t sec);
    // "<day><dayUnit> hh:mm:ss" with days, else the form above.
    static std::string MakeTimeTextAllWithEmptyClear(int32_t day, std::string_view dayUnit, int32_t hour,
                                                     int32_t min, int32_t sec);
    // "hh:mm:ss", "mm:ss", else "<s>s".
    static std::string MakeTimeText(int32_t hour, int32_t min, int32_t sec);
    // "mm:ss", seconds carried into minutes only.
    static std::string MakeTimeTextMin(int32_t min, int32_t sec);
    // "<whole seconds>.<hundredths, two digits>", both truncated: 1.239 gives "1.23".
    static std::string MakeTimeText(float sec);
    // The non-zero parts, each number followed by its unit, joined by blanks ("1h 5s"; minutes and
    // seconds alone end in a blank).
    static std::string MakeTimeText(int32_t hour, int32_t min, int32_t sec, std::string_view hUnit,
                                    std::string_view mUnit, std::string_view sUnit);
    // The same with days first; hours of 24 or more also carry into the days.
    static std::string MakeTimeText(int32_t day, int32_t hour, int32_t min, int32_t sec,
                                    std::string_view dUnit, std::string_view hUnit, std::string_view mUnit,
                                    std::string_view sUnit);
    // From the span's hours (0..23, days dropped), minutes and seconds: "hh:mm:ss", "mm:ss", else "<s>s".
    static std::string ToText(TimeSpan ts);
    static std::string ToText(DateTime dt);
    // The span of totalSec seconds in parentheses: "(hh:mm:ss)", "(mm:ss)", else "(ss)".
    static std::string ToText(int64_t totalSec);

private:
    static void Carry(int32_t& hour, int32_t& min, int32_t& sec);
    static std::string ClockText(int32_t hour, int32_t min, int32_t sec);
};
