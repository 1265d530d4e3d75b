// JavaTimeConverter: a second epoch-millisecond converter that takes every reading as it stands,
// whatever its kind (no time-zone conversion).
#pragma once

#include <cstdint>

#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"

class JavaTimeConverter {
public:
    // 1970-01-01 00:00:00, unspecified kind.
    static inline const DateTime dateTime19700101 =
        DateTime(DateTime::UnixEpochTicks, DateTimeKind::Unspecified);

    // Milliseconds from 1970-01-01 to the reading, rounded half to even.
    static int64_t Convert(DateTime from) { return (from - dateTime19700101).RoundedMilliseconds(); }
    static int64_t Convert(TimeSpan tspan) { return tspan.RoundedMilliseconds(); }
    // 1970-01-01 plus the milliseconds, unspecified kind.
    static DateTime Convert(int64_t from) { return dateTime19700101.AddMilliseconds(from); }
};
