// TimeSpan construction with range checks, checked arithmetic and the text form.
#include "foundation/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {

// Turns counts of larger units into 64-bit ticks and does checked arithmetic on them. The
// constructors and the From functions scale through one overflow-checked multiplication, which
// throws std::out_of_range. The operators check their tick results and throw std::overflow_error
// instead, so a wrapped value never becomes a span. The text form splits the tick count into days,
// clock parts and a fraction.
int64_t CheckedTicks(int64_t units, int64_t ticksPerUnit) {
    int64_t ticks = 0;
    if (__builtin_mul_overflow(units, ticksPerUnit, &ticks)) throw std::out_of_range("TimeSpan too long");
    return ticks;
}

}  // namespace

// Since floor goes downward, the fraction lies in 0 to 1 for negative values too: -2.5 has whole
// -3 and fraction 0.5, and the odd whole moves up to -2, while 2.5 stays at 2. The value must lie
// in the int64_t range, as the cast is undefined outside it.
int64_t RoundHalfToEven(double value) {
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<int64_t>(whole);
}

// Widened before multiplying: 600,000 hours are already 2,160,000,000 seconds, more than an
// int32_t holds.
TimeSpan::TimeSpan(int32_t hours, int32_t minutes, int32_t seconds)
    : ticks_(CheckedTicks(int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds, TicksPerSecond)) {}

TimeSpan::TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
    // At most about 2^31 days of 8.64e10 ms: fits in 64 bits before the tick scale.
    const int64_t totalMs =
        ((int64_t{days} * 3600 * 24 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000) +
        milliseconds;
    // Long spans are caught here: 64-bit ticks hold about 10.67 million days, far fewer than an
    // int32_t day count can ask for.
    ticks_ = CheckedTicks(totalMs, TicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(int64_t milliseconds) {
    return TimeSpan(CheckedTicks(milliseconds, TicksPerMillisecond));
}
TimeSpan TimeSpan::FromSeconds(int64_t seconds) {
    return TimeSpan(CheckedTicks(seconds, TicksPerSecond));
}
TimeSpan TimeSpan::FromMinutes(int64_t minutes) {
    return TimeSpan(CheckedTicks(minutes, TicksPerMinute));
}
TimeSpan TimeSpan::FromHours(int64_t hours) {
    return TimeSpan(CheckedTicks(hours, TicksPerHour));
}
TimeSpan TimeSpan::FromDays(int64_t days) {
    return TimeSpan(CheckedTicks(days, TicksPerDay));
}

int64_t TimeSpan::RoundedMilliseconds() const {
    return RoundHalfToEven(TotalMilliseconds());
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    int64_t ticks = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &ticks)) throw std::overflow_error("TimeSpan too long");
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t ticks = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &ticks)) throw std::overflow_error("TimeSpan too long");
    return TimeSpan(ticks);
}

TimeSpan TimeSpan::operator-() const {
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (ticks_ == std::numeric_limits<int64_t>::min()) throw std::overflow_error("TimeSpan too long");
    return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, so the most negative span prints too.
    const bool negative = ticks_ < 0;
    // Unsigned subtraction wraps by definition, so the minimum yields 2^63 without signed
    // overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    const uint64_t days = magnitude / TicksPerDay;
    const uint64_t rest = magnitude % TicksPerDay;
    const unsigned hours = static_cast<unsigned>(rest / TicksPerHour);
    // One day plus 7384.5 s leaves 2 hours, 123 whole minutes (3 after % 60) and 4 seconds:
    // "1.02:03:04.5000000".
    const unsigned minutes = static_cast<unsigned>(rest / TicksPerMinute % 60);
    const unsigned seconds = static_cast<unsigned>(rest / TicksPerSecond % 60);
    const unsigned fraction = static_cast<unsigned>(rest % TicksPerSecond);
    char buffer[64];
    int used = std::snprintf(buffer, sizeof buffer, "%s", negative ? "-" : "");
    if (days > 0)
        used += std::snprintf(buffer + used, sizeof buffer - used, "%llu.",
                              static_cast<unsigned long long>(days));
    used += std::snprintf(buffer + used, sizeof buffer - used, "%02u:%02u:%02u", hours, minutes, seconds);
    // Padded to seven digits to keep the place value: 50,000 ticks (5 ms) print as ".0050000".
    if (fraction > 0) std::snprintf(buffer + used, sizeof buffer - used, ".%07u", fraction);
    return buffer;
}
