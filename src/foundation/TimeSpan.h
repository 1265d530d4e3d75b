// TimeSpan: a signed length of time counted in 100-nanosecond ticks, with the parts (days, hours
// 0..23, minutes, seconds) and totals that the clock and the countdown texts read.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Hours, minutes and seconds summed into one length, so values past 23, 59 and 59 carry:
    // (24, 0, 0) is one day, (0, 90, 0) is 1 h 30 min. Throws std::out_of_range past the range.
    TimeSpan(int32_t hours, int32_t minutes, int32_t seconds);
    TimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Whole units; throw std::out_of_range when the length does not fit.
    static TimeSpan FromMilliseconds(int64_t milliseconds);
    static TimeSpan FromSeconds(int64_t seconds);
    static TimeSpan FromMinutes(int64_t minutes);
    static TimeSpan FromHours(int64_t hours);
    static TimeSpan FromDays(int64_t days);

    constexpr int64_t Ticks() const { return ticks_; }
    // The parts; all carry the sign of the span (-90 s has minutes -1 and seconds -30).
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>((ticks_ / TicksPerHour) % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>((ticks_ / TicksPerMinute) % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>((ticks_ / TicksPerSecond) % 60); }
    constexpr int32_t Milliseconds() const {
        return static_cast<int32_t>((ticks_ / TicksPerMillisecond) % 1000);
    }

    double TotalDays() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerDay); }
    double TotalHours() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerHour); }
    double TotalMinutes() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerMinute); }
    double TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond); }
    // Ticks times 0.0001, as the epoch-millisecond conversions compute it.
    double TotalMilliseconds() const { return static_cast<double>(ticks_) * 0.0001; }
    // TotalMilliseconds rounded to the nearest whole number, a tie going to the even neighbour
    // (1.5 ms gives 2, 2.5 ms gives 2).
    int64_t RoundedMilliseconds() const;

    // Throw std::overflow_error when the result does not fit.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

    // "[-][d.]hh:mm:ss[.fffffff]", for logs and test messages.
    std::string ToString() const;

private:
    int64_t ticks_ = 0;
};

// Rounds to the nearest whole number, a tie going to the even neighbour.
int64_t RoundHalfToEven(double value);
