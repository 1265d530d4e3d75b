// PushTemplates: the templates of the pushing traps (named after their classes, as the trap rows'
// prefabName gives them) and of the power fan's wind skill.
#pragma once

#include "app/TemplateRegistry.h"

class PushTemplates {
public:
    // The zones and boxes, in units around the trap's foot. The fan's zone reaches two tiles to
    // its front and a little behind it; the machine's zone and fist cover the tile in front; the
    // spring's zone and launch area stand on its own tile.
    static constexpr float kZoneHeight = 1.6f;
    static constexpr float kFanZoneWidth = 4.2f;
    static constexpr float kFanZoneFront = 1.6f;  // centre of the fan's zone ahead of the foot
    static constexpr float kPunchZoneWidth = 1.6f;
    static constexpr float kPunchZoneFront = 0.6f;
    static constexpr float kFistWidth = 1.4f;
    static constexpr float kFistHeight = 1.2f;
    static constexpr float kSpringWidth = 1.6f;
    static constexpr float kSpringHeight = 1.0f;

    // PowerFan, PunchMachine, Spring and the skill Fan.
    static TemplateRegistry::List List();
};
