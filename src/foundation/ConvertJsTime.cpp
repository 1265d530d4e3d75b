// Epoch-millisecond conversion of date-times.
#include "foundation/ConvertJsTime.h"

// Turns a date-time into epoch milliseconds, negative before 1970, reading unspecified kinds as
// local.
int64_t ConvertJsTime::Convert(DateTime dt) {
    const DateTime utc = dt.Kind() == DateTimeKind::Utc ? dt : dt.ToUniversalTime();
    return (utc - unixEpoch).RoundedMilliseconds();
}
