// MonsterActiveDig: places a dig point on a random way tile at each activation; when the monster
// walks into it (without treasure) the dig active is tried, and once it ran the point is gone.
#pragma once

#include "battle/world/Active/MonsterActiveBase.h"
#include "battle/world/Map/TriggerObject.h"
#include "engine/core/Ref.h"

class MonsterActiveDig : public MonsterActiveBase {
public:
    static constexpr float TRIGGER_WIDTH = 0.25f;  // units
    static constexpr float TRIGGER_HEIGHT = 1.0f;  // units

    engine::Ref<TriggerObject> trigger;  // the dig point, or none

    MonsterActiveDig() = default;
    // A copy has no dig point of its own.
    MonsterActiveDig(const MonsterActiveDig& other) : MonsterActiveBase(other) {}

    // The base activation, then a dig point at the bottom of a random movable way tile other than
    // the treasure room's floor, the room's tile and the one above it, tiles above a blocked tile,
    // the entrance tiles and the start point.
    void Activate() override;
    // The dig point, if any, goes back to its pool.
    void Deactivate() override;
    // The monster entered the dig point.
    void OnEnterTrigger();

protected:
    // Forces the Dig state for the row's activeTime.
    void OnDoAction(Monster* monster, Unit* param) override;

private:
    void RecycleTrigger();
};
