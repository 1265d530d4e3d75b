// DateTime calendar arithmetic (proleptic Gregorian calendar) and zone conversion through the
// device clock.
#include "foundation/DateTime.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/DeviceClock.h"

namespace {

// Whole days per calendar cycle, leap days included: 400 x 365 + 97, 100 x 365 + 24 and 4 x 365 +
// 1.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int64_t kDaysPerYear = 365;

// Row 0 is a common year, row 1 a leap year. Entry m - 1 holds the days before month m, so entry m
// minus entry m - 1 is the length of month m; the 13th entry makes that work for December.
constexpr int32_t kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

int64_t CheckTicks(int64_t ticks) {
    if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks)
        throw std::out_of_range("DateTime outside the years 1 to 9999");
    return ticks;
}

int64_t DateToTicks(int32_t year, int32_t month, int32_t day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range("DateTime date out of range");
    // The month must have passed the check above before it indexes the table.
    const int32_t* before = kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0];
    if (day < 1 || day > before[month] - before[month - 1])
        throw std::out_of_range("DateTime day out of range");
    const int64_t y = year - 1;
    // Counts days from 0001-01-01 as day 0: 365 for each full year before this one, plus their
    // leap days, plus the days gone in this year. For 1970-01-01, y is 1969 and the sum is 718685
    // + 492 - 19 + 4 + 0 + 1 - 1 = 719162.
    const int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + before[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int32_t hour, int32_t minute, int32_t second, int32_t millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime time of day out of range");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero:
// -15 by 10 gives -1 with remainder -5, corrected to -2.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if ((value % divisor) < 0) --quotient;
    return quotient;
}

// Used for clock readings and zone shifts, which stop at the ends of the range; the constructors
// and the Add methods throw instead.
int64_t Clamp(int64_t ticks) {
    if (ticks < DateTime::MinTicks) return DateTime::MinTicks;
    if (ticks > DateTime::MaxTicks) return DateTime::MaxTicks;
    return ticks;
}

// Signed overflow is undefined in C++, so the builtin detects it before the sum is tested against
// the range.
int64_t CheckedAdd(int64_t ticks, int64_t delta) {
    int64_t sum = 0;
    if (__builtin_add_overflow(ticks, delta, &sum))
        throw std::out_of_range("DateTime outside the years 1 to 9999");
    return CheckTicks(sum);
}

int64_t CheckedScale(int64_t units, int64_t ticksPerUnit) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(units, ticksPerUnit, &ticks))
        throw std::out_of_range("DateTime outside the years 1 to 9999");
    return ticks;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(CheckTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

// The time of day is under 24 hours, so the sum stays within the day already validated and needs
// no further range check.
DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0)), kind_(kind) {}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
    const int64_t ms = engine::DeviceClock::Get().UtcNowMs();
    // Clamp has already brought the ticks into range, so the unchecked constructor is enough.
    return DateTime(Clamp(UnixEpochTicks + ms * TimeSpan::TicksPerMillisecond), DateTimeKind::Utc,
                    Unchecked{});
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

bool DateTime::IsLeapYear(int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
    if (year < 1 || year > 9999 || month < 1 || month > 12)
        throw std::out_of_range("DateTime month out of range");
    const int32_t* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

// Splits the day count by taking out the largest cycles first: 400, 100, 4 and then single years.
// What remains in n is the zero-based day of the year.
void DateTime::DateParts(int32_t& year, int32_t& month, int32_t& day, int32_t& dayOfYear) const {
    int64_t n = ticks_ / TimeSpan::TicksPerDay;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    // Only the fourth century of a cycle has the extra day, so the division can give 4. For the
    // last day of year 400, n is 146096 = 4 x 36524; with y100 held at 3, n becomes 36524.
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / kDaysPerYear;
    // Continuing that example, y4 is 24 and n is 1460 = 4 x 365; with y1 held at 3, n becomes 365,
    // giving year 300 + 96 + 3 + 1 = 400 and day 366.
    if (y1 == 4) y1 = 3;  // the last day of a leap year
    n -= y1 * kDaysPerYear;
    year = static_cast<int32_t>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    dayOfYear = static_cast<int32_t>(n) + 1;
    const int32_t* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    int32_t m = 1;
    // Stops at the first month that ends after day n. With n = 59, a common year gives 1 March (59
    // >= 59 moves on) and a leap year 29 February (59 < 60). The last entry exceeds every valid n,
    // so m never passes 12.
    while (n >= before[m])
        ++m;
    month = m;
    day = static_cast<int32_t>(n - before[m - 1]) + 1;
}

int32_t DateTime::Year() const {
    int32_t y, m, d, doy;
    DateParts(y, m, d, doy);
    return y;
}

int32_t DateTime::Month() const {
    int32_t y, m, d, doy;
    DateParts(y, m, d, doy);
    return m;
}

int32_t DateTime::Day() const {
    int32_t y, m, d, doy;
    DateParts(y, m, d, doy);
    return d;
}

int32_t DateTime::DayOfYear() const {
    int32_t y, m, d, doy;
    DateParts(y, m, d, doy);
    return doy;
}

// Plain tick arithmetic that keeps the kind: no zone lookup is made, so a local value is not
// adjusted for a daylight-saving change in between.
DateTime DateTime::Add(TimeSpan span) const {
    return DateTime(CheckedAdd(ticks_, span.Ticks()), kind_, Unchecked{});
}
DateTime DateTime::AddTicks(int64_t ticks) const {
    return DateTime(CheckedAdd(ticks_, ticks), kind_, Unchecked{});
}
DateTime DateTime::AddMilliseconds(int64_t milliseconds) const {
    // Two separate checks apply: the scaling to ticks may overflow, and the resulting date may
    // leave the range. Either one throws out_of_range; the other unit methods work the same way.
    return AddTicks(CheckedScale(milliseconds, TimeSpan::TicksPerMillisecond));
}
DateTime DateTime::AddSeconds(int64_t seconds) const {
    return AddTicks(CheckedScale(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddMinutes(int64_t minutes) const {
    return AddTicks(CheckedScale(minutes, TimeSpan::TicksPerMinute));
}
DateTime DateTime::AddHours(int64_t hours) const {
    return AddTicks(CheckedScale(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(int64_t days) const {
    return AddTicks(CheckedScale(days, TimeSpan::TicksPerDay));
}

DateTime DateTime::operator-(TimeSpan span) const {
    int64_t ticks = 0;
    // Subtracts directly instead of adding the negated span, because the smallest 64-bit value has
    // no positive counterpart.
    if (__builtin_sub_overflow(ticks_, span.Ticks(), &ticks))
        throw std::out_of_range("DateTime outside the years 1 to 9999");
    return DateTime(CheckTicks(ticks), kind_, Unchecked{});
}

DateTime DateTime::ToUniversalTime() const {
    // Only a UTC value returns unchanged; an unspecified one is converted as if it were local.
    if (kind_ == DateTimeKind::Utc) return *this;
    // The clock works in whole seconds since 1970. Flooring keeps times before 1970 in the second
    // they belong to, where truncation would move them to the next one.
    const int64_t localSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t utcSeconds = engine::DeviceClock::Get().LocalToUtcSeconds(localSeconds);
    const int64_t offsetTicks = (localSeconds - utcSeconds) * TimeSpan::TicksPerSecond;
    // The offset is applied to the full ticks, so the fraction of a second survives: 09:00:00.250
    // in a zone 9 hours ahead becomes 00:00:00.250.
    return DateTime(Clamp(ticks_ - offsetTicks), DateTimeKind::Utc, Unchecked{});
}

DateTime DateTime::ToLocalTime() const {
    // An unspecified value goes on to be treated as UTC here, the opposite of ToUniversalTime, so
    // calling both on one does not give back the same time.
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t utcSeconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    const int64_t offsetTicks =
        engine::DeviceClock::Get().UtcOffsetSeconds(utcSeconds) * TimeSpan::TicksPerSecond;
    return DateTime(Clamp(ticks_ + offsetTicks), DateTimeKind::Local, Unchecked{});
}

std::string DateTime::ToString() const {
    int32_t y, m, d, doy;
    DateParts(y, m, d, doy);
    char buffer[64];
    // The temporary std::string lives until the whole call ends, so the pointer from c_str() stays
    // valid while snprintf reads it.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d %s", y, m, d, Hour(), Minute(),
                  Second(), Millisecond(), std::string(engine::EnumName(kind_)).c_str());
    return buffer;
}
