// Calendar helpers and countdown texts of TimeTools.
#include "foundation/TimeTools.h"

#include <limits>

#include "engine/text/Format.h"
#include "foundation/ConvertJsTime.h"
#include "foundation/TimeBase.h"

// Finds the next or last occurrence of a clock time or weekday, and writes lengths of time as
// text. The reset checks turn timestamps into date-times, find the reset that follows the earlier
// one, and compare it with the later one in milliseconds. The MakeTimeText functions for whole
// numbers first carry excess seconds and minutes upward, then pick a pattern from the carried
// values, whereas the ToText functions start from parts already in range. No state is kept between
// calls.
DateTime TimeTools::GetNextTime(DateTime now, int32_t hour, int32_t min, int32_t sec) {
    return TimeBase::GetNextTime(now, hour, min, sec);
}

DateTime TimeTools::GetLastTime(DateTime now, int32_t hour, int32_t min, int32_t sec) {
    return TimeBase::GetLastTime(now, hour, min, sec);
}

DateTime TimeTools::GetNextWeek(DateTime baseTime, int32_t week, int32_t hour, int32_t min, int32_t sec) {
    const TimeSpan timeOfDay(hour, min, sec);
    const int32_t baseWeekday = static_cast<int32_t>(baseTime.Weekday());
    const TimeSpan target = TimeSpan::FromDays(week) + timeOfDay;
    const TimeSpan current = TimeSpan::FromDays(baseWeekday) + timeOfDay;
    // Stepping back by the weekday number reaches Sunday at midnight, the origin that target is
    // counted from.
    DateTime weekStart = baseTime.Date().AddDays(-baseWeekday);
    // Both sides hold the same time of day, so the weekdays decide: from a Wednesday (3), Friday
    // (5) stays in this week, while Wednesday itself or Monday (1) moves on seven days.
    if (target <= current) weekStart = weekStart.AddDays(7);
    return weekStart + target;
}

bool TimeTools::IsNextTime(int64_t beforeTs, int64_t nowTs, int32_t utcHour) {
    // With utcHour 15 and beforeTs at 14:00, the reset is 15:00 that day; nowTs at exactly 15:00
    // still gives false, one millisecond later true.
    return ConvertJsTime::ToJsTime(GetNextTime(ConvertJsTime::ToDateTime(beforeTs), utcHour, 0, 0)) < nowTs;
}

bool TimeTools::IsNextWeek(int64_t beforeTs, int64_t nowTs, int32_t day, int32_t utcHour) {
    // A beforeTs on the reset weekday counts toward the following week even when its hour is
    // before utcHour: Monday 01:00 with a Monday 05:00 reset waits for the next Monday.
    return ConvertJsTime::ToJsTime(GetNextWeek(ConvertJsTime::ToDateTime(beforeTs), day, utcHour, 0, 0)) <
           nowTs;
}

int32_t TimeTools::ToSec(int64_t milliseconds) {
    if (milliseconds < 2147483647000LL) return static_cast<int32_t>(milliseconds / 1000);
    return std::numeric_limits<int32_t>::max();
}

// Fractions of a second and the kind are not in the array, so CreateDateTime needs the kind from
// its caller.
std::array<int32_t, 6> TimeTools::ToArray(DateTime dt) {
    return {dt.Year(), dt.Month(), dt.Day(), dt.Hour(), dt.Minute(), dt.Second()};
}

DateTime TimeTools::CreateDateTime(const std::array<int32_t, 6>& dtArr, DateTimeKind kind) {
    return DateTime(dtArr[0], dtArr[1], dtArr[2], dtArr[3], dtArr[4], dtArr[5], kind);
}

// Changes its arguments in place. Seconds go first because their carry can fill the minutes: 0,
// 59, 75 becomes 60 min 15 s, then 1, 0, 15. Hours are left to grow past 23.
void TimeTools::Carry(int32_t& hour, int32_t& min, int32_t& sec) {
    if (sec >= 60) {
        min += sec / 60;
        sec %= 60;
    }
    if (min >= 60) {
        hour += min / 60;
        min %= 60;
    }
}

// Expects carried values, since the largest non-zero part picks the pattern: 1, 0, 5 gives
// "01:00:05", and 0, 0, 5 gives an unpadded "5s".
std::string TimeTools::ClockText(int32_t hour, int32_t min, int32_t sec) {
    if (hour > 0) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hour, min, sec);
    if (min > 0) return engine::Format("{0:D2}:{1:D2}", min, sec);
    return engine::Format("{0}s", sec);
}

std::string TimeTools::MakeTimeTextAll(int32_t hour, int32_t min, int32_t sec) {
    Carry(hour, min, sec);
    return engine::Format("{0:D2}:{1:D2}:{2:D2}", hour, min, sec);
}

std::string TimeTools::MakeTimeTextAll(int32_t day, std::string_view dayUnit, int32_t hour, int32_t min,
                                       int32_t sec) {
    Carry(hour, min, sec);
    return engine::Format("{0}{1} {2:D2}:{3:D2}:{4:D2}", day, dayUnit, hour, min, sec);
}

std::string TimeTools::MakeTimeTextAllWithEmptyClear(int32_t hour, int32_t min, int32_t sec) {
    Carry(hour, min, sec);
    // Tested after the carry, so 60 seconds show as "01:00".
    if (hour > 0) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hour, min, sec);
    if (min > 0) return engine::Format("{0:D2}:{1:D2}", min, sec);
    if (sec > 0) return engine::Format("{0:D2}", sec);
    return "0";
}

std::string TimeTools::MakeTimeTextAllWithEmptyClear(int32_t day, std::string_view dayUnit, int32_t hour,
                                                     int32_t min, int32_t sec) {
    // Hours do not carry into days on either path: 25 hours give "25:00:00" without days and "1d
    // 25:00:00" with one day and the unit "d".
    if (day <= 0) return MakeTimeTextAllWithEmptyClear(hour, min, sec);
    Carry(hour, min, sec);
    return engine::Format("{0}{1} {2:D2}:{3:D2}:{4:D2}", day, dayUnit, hour, min, sec);
}

std::string TimeTools::MakeTimeText(int32_t hour, int32_t min, int32_t sec) {
    Carry(hour, min, sec);
    return ClockText(hour, min, sec);
}

std::string TimeTools::MakeTimeTextMin(int32_t min, int32_t sec) {
    // Carry is not used here because it would move minutes into hours that this text cannot show:
    // 75 min 90 s gives "76:30".
    if (sec >= 60) {
        min += sec / 60;
        sec %= 60;
    }
    return engine::Format("{0:D2}:{1:D2}", min, sec);
}

std::string TimeTools::MakeTimeText(float sec) {
    const int32_t whole = static_cast<int32_t>(sec);
    // Truncation keeps the text from running ahead of the value: 59.999 shows "59.99", not
    // "60.00".
    const int32_t hundredths = static_cast<int32_t>((sec - static_cast<float>(whole)) * 100.0f);
    return engine::Format("{0}.{1:D2}", whole, hundredths);
}

namespace {

// Joins the non-zero parts (number then unit) with blanks; minutes and seconds without hours end
// in a blank, as the screens have always shown them.
std::string UnitText(int32_t day, int32_t hour, int32_t min, int32_t sec, std::string_view dUnit,
                     std::string_view hUnit, std::string_view mUnit, std::string_view sUnit) {
    std::string text;
    auto part = [&text](int32_t value, std::string_view unit) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
        text += unit;
    };
    if (day != 0) part(day, dUnit);
    if (hour != 0) part(hour, hUnit);
    if (min != 0) part(min, mUnit);
    if (sec != 0) part(sec, sUnit);
    // Only the hours are tested, so a text with days ends in the blank too: "1d 2m 5s ". With all
    // parts zero the text stays empty.
    if (hour == 0 && min != 0 && sec != 0) text += ' ';
    return text;
}

}  // namespace

std::string TimeTools::MakeTimeText(int32_t hour, int32_t min, int32_t sec, std::string_view hUnit,
                                    std::string_view mUnit, std::string_view sUnit) {
    Carry(hour, min, sec);
    // Day 0 is skipped, so its empty unit is never used, and 25 hours stay 25.
    return UnitText(0, hour, min, sec, {}, hUnit, mUnit, sUnit);
}

std::string TimeTools::MakeTimeText(int32_t day, int32_t hour, int32_t min, int32_t sec,
                                    std::string_view dUnit, std::string_view hUnit, std::string_view mUnit,
                                    std::string_view sUnit) {
    Carry(hour, min, sec);
    // Needs the hours after Carry, which may have raised them: 1 day 48 h 60 min becomes 49 hours,
    // then 3 days 1 hour.
    if (hour >= 24) {
        day += hour / 24;
        hour %= 24;
    }
    return UnitText(day, hour, min, sec, dUnit, hUnit, mUnit, sUnit);
}

std::string TimeTools::ToText(TimeSpan ts) {
    return ClockText(ts.Hours(), ts.Minutes(), ts.Seconds());
}

std::string TimeTools::ToText(DateTime dt) {
    return ClockText(dt.Hour(), dt.Minute(), dt.Second());
}

std::string TimeTools::ToText(int64_t totalSec) {
    // Throws std::out_of_range when totalSec does not fit in ticks. Whole days drop out of the
    // parts below: 90,000 s gives "(01:00:00)".
    const TimeSpan ts = TimeSpan::FromSeconds(totalSec);
    if (ts.Hours() > 0)
        return engine::Format("({0:D2}:{1:D2}:{2:D2})", ts.Hours(), ts.Minutes(), ts.Seconds());
    if (ts.Minutes() > 0) return engine::Format("({0:D2}:{1:D2})", ts.Minutes(), ts.Seconds());
    return engine::Format("({0:D2})", ts.Seconds());
}
