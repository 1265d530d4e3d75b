// The records handed to a monster state with a transition. Each is made new by whoever requests
// the transition: the timed states count their duration down in the record itself, so a record
// shared by two transitions would carry the first one's remaining time into the second.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "battle/world/Fsm/State.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/Unit.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Fsm {

class AttackData : public StateData {
public:
    engine::Ref<Unit> target;
};

class DigData : public StateData {
public:
    float digTime = 0;  // seconds of scaled game time until the monster drops through
};

class ExplodeData : public StateData {
public:
    float duration = 0;  // seconds
    glm::vec2 power{0};  // the blast's velocity, units per second
};

class FrozenData : public StateData {
public:
    float duration = 0;  // seconds
};

class JumpData : public StateData {
public:
    float power = 0;  // upward velocity, units per second
};

class JumpDownData : public StateData {
public:
    engine::Ref<engine::Object> target;  // the landing mark; its side gives the jump's direction
    int32_t floor = 0;                   // carried for the caller, not read by the state
};

class JumpUpData : public StateData {
public:
    int32_t dir = 1;  // -1 left, +1 right
};

class KnockbackData : public StateData {
public:
    float power = 0;     // signed horizontal velocity, units per second
    float duration = 0;  // seconds
};

class PickTreasureData : public StateData {
public:
    engine::Ref<Treasure> treasure;    // or none
    engine::Ref<TreasureRoom> trRoom;  // or none
};

class SkillData : public StateData {
public:
    bool isLoop = false;
    int32_t skillIdx = 0;
};

class StunData : public StateData {
public:
    float duration = 0;  // seconds
};

class TeleportData : public StateData {
public:
    float teleportDelay = 0;  // seconds out of sight
    glm::vec3 targetPos{0};
};

class TransportData : public StateData {
public:
    glm::vec3 targetPos{0};
    int32_t floor = -1;          // -1: the exact target position
    float disappearDelay = 0;    // seconds of each fade, out and in
    float appearDelay = 0;       // carried for the caller: both fades take disappearDelay
    std::string completeFxId;    // effect played at the exit, or empty
    bool isDropAirUnit = false;  // a flying monster falls at the exit
    bool isDisappear = false;    // untargetable during the ride
};

class VerticalMoveData : public StateData {
public:
    int32_t dir = 1;                     // -1 down, +1 up
    engine::Ref<engine::Object> target;  // carried for the caller, not read by the state
    int32_t exitFloor = 0;
};

}  // namespace Fsm
