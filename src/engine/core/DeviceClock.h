// The device's wall clock and time zone: UTC now, the local offset at any instant, local/UTC
// conversion under the zone rules, and the tick count. Injectable, so tests fix every reading.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// Seconds are whole seconds since 1970-01-01 00:00:00. A "local" count is the local wall-clock
// reading written as if it were UTC (local seconds = UTC seconds + offset).
class DeviceClock {
public:
    virtual ~DeviceClock() = default;

    // Milliseconds since the Unix epoch, UTC.
    virtual int64_t UtcNowMs() const = 0;
    // Local time minus UTC, in seconds, at the given UTC instant (3600 for UTC+1, -18000 for UTC-5).
    virtual int64_t UtcOffsetSeconds(int64_t utcSeconds) const = 0;
    // Milliseconds since the system started, wrapping at 2^32 (about every 49.7 days).
    virtual uint32_t TickCount() const = 0;

    // The UTC instant of a local wall-clock reading. A reading that occurs twice (the clocks go
    // back) gives the earlier instant, the one under the offset from before the change. A reading
    // that never occurs (the clocks go forward) is read with the offset from before the change,
    // so it lands as far past the change as it lies inside the gap: 02:30 in a gap from 02:00 to
    // 03:00 gives the instant that reads 03:30. Built on UtcOffsetSeconds; assumes at most one
    // change of offset within two days of the reading.
    virtual int64_t LocalToUtcSeconds(int64_t localSeconds) const;

    // Millisecond forms of the above (offsets are whole seconds, so the milliseconds carry over).
    int64_t UtcToLocalMs(int64_t utcMs) const;
    int64_t LocalToUtcMs(int64_t localMs) const;
    // The local wall-clock reading now, in milliseconds written as if UTC.
    int64_t LocalNowMs() const { return UtcToLocalMs(UtcNowMs()); }
    // The offset in force now, in seconds.
    int64_t CurrentUtcOffsetSeconds() const;

    // The clock every engine and game reading goes through; the system clock until Set.
    // Do not keep the reference across a Set.
    static DeviceClock& Get();
    // Installs a clock (main thread) and returns the previous one; nullptr puts the system clock back.
    static std::unique_ptr<DeviceClock> Set(std::unique_ptr<DeviceClock> clock);
};

// The real clock: the system's UTC time, the zone rules of the C library (TZ, else
// /etc/localtime; a change of TZ through setenv is picked up on the next reading), and the
// time since boot for the tick count.
class SystemDeviceClock : public DeviceClock {
public:
    int64_t UtcNowMs() const override;
    // 0 for an instant the C library cannot break down (far outside years 1 to 9999).
    int64_t UtcOffsetSeconds(int64_t utcSeconds) const override;
    uint32_t TickCount() const override;
};

// A clock for tests: the time and tick count move only when told, and the zone is a fixed
// offset or a rule function (UTC seconds -> offset seconds).
class FixedDeviceClock : public DeviceClock {
public:
    using OffsetRule = std::function<int64_t(int64_t utcSeconds)>;

    explicit FixedDeviceClock(int64_t utcNowMs = 0, int64_t offsetSeconds = 0)
        : utcNowMs_(utcNowMs), offsetSeconds_(offsetSeconds) {}

    int64_t UtcNowMs() const override { return utcNowMs_; }
    int64_t UtcOffsetSeconds(int64_t utcSeconds) const override;
    uint32_t TickCount() const override { return tickCount_; }

    // Sets the wall clock alone, as a user changing the device time does; the tick count stays.
    void SetUtcNowMs(int64_t utcNowMs) { utcNowMs_ = utcNowMs; }
    // Lets time pass: the wall clock and the tick count move together (the tick count wraps).
    void AdvanceMs(int64_t ms);
    void SetTickCount(uint32_t ticks) { tickCount_ = ticks; }
    // A fixed offset; drops any rule.
    void SetOffsetSeconds(int64_t offsetSeconds);
    // An offset that depends on the instant, for daylight-saving cases; an empty rule means the
    // fixed offset again.
    void SetOffsetRule(OffsetRule rule) { rule_ = std::move(rule); }

private:
    int64_t utcNowMs_;
    int64_t offsetSeconds_;
    uint32_t tickCount_ = 0;
    OffsetRule rule_;
};

}  // namespace engine
