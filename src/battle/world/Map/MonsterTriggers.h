// The map triggers without settings: TriggerMonsterFlip turns back monsters facing left,
// TriggerMonsterExit books the theft of a carrier leaving the map, and EntranceTrigger makes a
// monster coming back in look for treasure again.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/TriggerListener.h"

class Monster;

class TriggerMonsterFlip : public engine::Component, public engine::TriggerListener {
public:
    // A "Monster" collider whose monster faces left turns round and keeps walking.
    void OnTriggerEnter(engine::Collider& other) override;
};

class TriggerMonsterExit : public engine::Component, public engine::TriggerListener {
public:
    // A "Monster" collider whose monster carries a treasure: the stage books the theft and
    // removes the monster.
    void OnTriggerEnter(engine::Collider& other) override;
};

class EntranceTrigger : public engine::Component, public engine::TriggerListener {
public:
    // An activating monster forgets that it has been in the treasure room.
    void OnTriggerEnter(engine::Collider& other) override;
};
