// GameConfigTimeSettings: the game clock's settings read from the game config at the moment the
// clock asks, so a config loaded or changed later is seen as before.
#pragma once

#include "foundation/TimeManSettings.h"

class GameConfigTimeSettings : public TimeManSettings {
public:
    // Puts it on Port<TimeManSettings> for this run.
    static void Install();

    int32_t MidnightResetTime() const override;
};
