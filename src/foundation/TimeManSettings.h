// TimeManSettings: the design values the game clock reads, on Port<TimeManSettings>. The design
// data installs the game config's values at start-up; the default is that config's own default.
#pragma once

#include <cstdint>

class TimeManSettings {
public:
    virtual ~TimeManSettings() = default;
    // GameConfig.MidnightResetTime, read at each reset computation: 0 or less resets at 00:00:00,
    // above 0 at the clock's test-midnight time of day.
    virtual int32_t MidnightResetTime() const { return 0; }
};
