// The arithmetic of SerializeDateTime: every result goes through DateTime, which checks the range.
#include "data/save/SerializeDateTime.h"

DateTime operator+(SerializeDateTime time, TimeSpan span) {
    return time.ToDateTime() + span;
}

DateTime operator+(DateTime time, SerializeDateTime add) {
    return time.AddTicks(add.Ticks);
}

TimeSpan operator-(SerializeDateTime a, SerializeDateTime b) {
    return a.ToDateTime() - b.ToDateTime();
}

TimeSpan operator-(DateTime now, SerializeDateTime before) {
    return now - before.ToDateTime();
}

DateTime operator-(SerializeDateTime time, TimeSpan span) {
    return time.ToDateTime() - span;
}
