// SerializeDateTime: a calendar date-time kept as its tick count alone, so that it is written as
// {"Ticks": n} and read back to the same tick (100-nanosecond ticks since 0001-01-01 00:00:00).
#pragma once

#include <cstdint>

#include "engine/io/JsonFields.h"
#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"

struct SerializeDateTime {
    int64_t Ticks = 0;

    SerializeDateTime() = default;
    explicit SerializeDateTime(int64_t ticks) : Ticks(ticks) {}
    // From a date-time: its ticks (the kind is not kept).
    SerializeDateTime(DateTime time)
        : Ticks(time.Ticks()) {}  // NOLINT: converts like the date-time it stands for

    // The date-time of Ticks; throws std::out_of_range outside years 1 to 9999, as every
    // operation below that builds a date-time does.
    DateTime ToDateTime() const { return DateTime(Ticks); }
    operator DateTime() const { return ToDateTime(); }  // NOLINT: converts back implicitly

    // Ticks read as a length of time.
    double TotalDays() const { return TimeSpan(Ticks).TotalDays(); }
    int32_t Days() const { return TimeSpan(Ticks).Days(); }
    double TotalHours() const { return TimeSpan(Ticks).TotalHours(); }
    double TotalMinutes() const { return TimeSpan(Ticks).TotalMinutes(); }
    double TotalSeconds() const { return TimeSpan(Ticks).TotalSeconds(); }

    // Sunday 0 ... Saturday 6; 0001-01-01 is a Monday.
    ::DayOfWeek DayOfWeek() const { return ToDateTime().Weekday(); }

    friend bool operator==(SerializeDateTime a, SerializeDateTime b) { return a.Ticks == b.Ticks; }

    DEEPVAULT_JSON_FIELDS(Ticks)
};

DateTime operator+(SerializeDateTime time, TimeSpan span);
// The date-time whose ticks are the sum of both tick counts.
DateTime operator+(DateTime time, SerializeDateTime add);
TimeSpan operator-(SerializeDateTime a, SerializeDateTime b);
// How long ago a stored time was: the cloud screens' time since the last save or load.
TimeSpan operator-(DateTime now, SerializeDateTime before);
DateTime operator-(SerializeDateTime time, TimeSpan span);
