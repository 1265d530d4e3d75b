// ConvertJsTime: conversion between date-times and epoch milliseconds (game timestamps).
#pragma once

#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"

class ConvertJsTime {
public:
    // 1970-01-01 00:00:00, UTC.
    static inline const DateTime unixEpoch = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc);

    // Milliseconds from the epoch to `dt`. A UTC value is used as it stands; a local or unspecified
    // one is first converted from the device's time zone to UTC. Rounded half to even.
    static int64_t ToJsTime(DateTime dt) { return Convert(dt); }
    // The span in milliseconds, rounded half to even.
    static int64_t ToJsTime(TimeSpan timeSpan) { return Convert(timeSpan); }
    // The epoch plus `jsTime` milliseconds, UTC kind.
    static DateTime ToDateTime(int64_t jsTime) { return Convert(jsTime); }
    // ToDateTime converted to the device's local time, local kind.
    static DateTime ToLocalTime(int64_t jsTime) { return Convert(jsTime).ToLocalTime(); }
    static TimeSpan ToTimeSpan(int64_t jsTimeSpan) { return TimeSpan::FromMilliseconds(jsTimeSpan); }

private:
    static int64_t Convert(DateTime dt);
    static int64_t Convert(TimeSpan timeSpan) { return timeSpan.RoundedMilliseconds(); }
    static DateTime Convert(int64_t jsTime) { return unixEpoch.AddMilliseconds(jsTime); }
};
