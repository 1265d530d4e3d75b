// The injectable device clock, the system clock on the C library's zone rules, and the test clock.
#include "engine/core/DeviceClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace engine {
namespace {

static_assert(sizeof(std::time_t) >= sizeof(int64_t), "the clock needs a 64-bit time_t");

// Beyond this many seconds (or milliseconds) from the epoch no calendar applies: such counts are
// passed through unchanged so that adding an offset can never overflow.
constexpr int64_t CountLimit = int64_t{1} << 60;

// A change of offset is looked for this far either side of a local reading: further than any
// offset (at most 26 hours apart) plus any gap a zone has made.
constexpr int64_t ChangeWindowSeconds = 2 * 86400;

int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0) --quotient;
    return quotient;
}

struct ClockHolder {
    std::unique_ptr<DeviceClock> clock = std::make_unique<SystemDeviceClock>();
};

// Never destroyed, so a reading during static destruction still finds a clock.
ClockHolder& Holder() {
    static ClockHolder* holder = new ClockHolder;
    return *holder;
}

}  // namespace

int64_t DeviceClock::LocalToUtcSeconds(int64_t localSeconds) const {
    if (localSeconds <= -CountLimit || localSeconds >= CountLimit) return localSeconds;
    const int64_t offsetBefore = UtcOffsetSeconds(localSeconds - ChangeWindowSeconds);
    const int64_t offsetAfter = UtcOffsetSeconds(localSeconds + ChangeWindowSeconds);
    const int64_t underBefore = localSeconds - offsetBefore;
    const int64_t underAfter = localSeconds - offsetAfter;
    const bool beforeHolds = UtcOffsetSeconds(underBefore) == offsetBefore;
    const bool afterHolds = UtcOffsetSeconds(underAfter) == offsetAfter;
    if (beforeHolds && afterHolds) return std::min(underBefore, underAfter);
    if (afterHolds) return underAfter;
    if (beforeHolds || offsetBefore != offsetAfter) return underBefore;
    // Two changes inside the window (no zone has had them, but the rules are outside input):
    // settle on the offset found at the first guess.
    return localSeconds - UtcOffsetSeconds(localSeconds - UtcOffsetSeconds(localSeconds));
}

int64_t DeviceClock::UtcToLocalMs(int64_t utcMs) const {
    if (utcMs <= -CountLimit || utcMs >= CountLimit) return utcMs;
    return utcMs + UtcOffsetSeconds(FloorDiv(utcMs, 1000)) * 1000;
}

int64_t DeviceClock::LocalToUtcMs(int64_t localMs) const {
    if (localMs <= -CountLimit || localMs >= CountLimit) return localMs;
    const int64_t seconds = FloorDiv(localMs, 1000);
    return LocalToUtcSeconds(seconds) * 1000 + (localMs - seconds * 1000);
}

int64_t DeviceClock::CurrentUtcOffsetSeconds() const {
    return UtcOffsetSeconds(FloorDiv(UtcNowMs(), 1000));
}

DeviceClock& DeviceClock::Get() {
    return *Holder().clock;
}

std::unique_ptr<DeviceClock> DeviceClock::Set(std::unique_ptr<DeviceClock> clock) {
    if (!clock) clock = std::make_unique<SystemDeviceClock>();
    std::swap(Holder().clock, clock);
    return clock;
}

int64_t SystemDeviceClock::UtcNowMs() const {
    using namespace std::chrono;
    return floor<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemDeviceClock::UtcOffsetSeconds(int64_t utcSeconds) const {
    if (utcSeconds <= -CountLimit || utcSeconds >= CountLimit) return 0;
    // localtime_r need not look at TZ again; tzset makes a changed TZ count from this reading on.
    ::tzset();
    const std::time_t instant = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (::localtime_r(&instant, &local) == nullptr) return 0;
    return local.tm_gmtoff;
}

uint32_t SystemDeviceClock::TickCount() const {
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) ::clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

int64_t FixedDeviceClock::UtcOffsetSeconds(int64_t utcSeconds) const {
    return rule_ ? rule_(utcSeconds) : offsetSeconds_;
}

void FixedDeviceClock::AdvanceMs(int64_t ms) {
    utcNowMs_ += ms;
    tickCount_ += static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void FixedDeviceClock::SetOffsetSeconds(int64_t offsetSeconds) {
    offsetSeconds_ = offsetSeconds;
    rule_ = nullptr;
}

}  // namespace engine
