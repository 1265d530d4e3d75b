// DateTime: a calendar date and time of day (years 1 to 9999) in 100-nanosecond ticks since
// 0001-01-01 00:00:00, with a kind (UTC, local or unspecified) and the device time zone's conversions.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/text/EnumNames.h"
#include "foundation/TimeSpan.h"

enum class DateTimeKind : int32_t { Unspecified = 0, Utc = 1, Local = 2 };
DEEPVAULT_ENUM_NAMES(DateTimeKind, Unspecified, Utc, Local)

enum class DayOfWeek : int32_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};
DEEPVAULT_ENUM_NAMES(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday)

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // 0001-01-01 00:00:00, unspecified.
    constexpr DateTime() = default;
    // Every constructor and every arithmetic result outside years 1 to 9999 throws std::out_of_range.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond, DateTimeKind kind);

    // The device clock's readings (engine::DeviceClock): UTC kind, and the local reading of local kind.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) {
        return DateTime(value.ticks_, kind, Unchecked{});
    }

    static bool IsLeapYear(int32_t year);
    // Throws std::out_of_range for a month outside 1..12 or a year outside 1..9999.
    static int32_t DaysInMonth(int32_t year, int32_t month);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    // 1..366.
    int32_t DayOfYear() const;
    int32_t Hour() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int32_t Minute() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int32_t Second() const { return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int32_t Millisecond() const {
        return static_cast<int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    // Sunday 0 ... Saturday 6.
    DayOfWeek Weekday() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    // 00:00:00 of the same date, same kind.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, Unchecked{}); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    // Same kind; out of range throws.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(int64_t milliseconds) const;
    DateTime AddSeconds(int64_t seconds) const;
    DateTime AddMinutes(int64_t minutes) const;
    DateTime AddHours(int64_t hours) const;
    DateTime AddDays(int64_t days) const;

    // A local or unspecified value read as the device's local time, converted to UTC (under the
    // zone rules at that date); a UTC value unchanged. A result beyond the range is clamped to it.
    DateTime ToUniversalTime() const;
    // A UTC or unspecified value read as UTC, converted to the device's local time; a local value
    // unchanged. Clamped like ToUniversalTime.
    DateTime ToLocalTime() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    // The kinds are not looked at: only the readings are compared and subtracted.
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    // "2024-03-05 23:59:59.400 Utc", for logs and test messages.
    std::string ToString() const;

private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}
    // Year, month and day of the reading.
    void DateParts(int32_t& year, int32_t& month, int32_t& day, int32_t& dayOfYear) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
