// ReaperSpawner: the reaper perk's unit; it judges every damaged monster once it is low on hit
// points and may send a reaper to finish it. Made once from the template "ReaperSpawner".
#pragma once

#include "battle/world/Unit.h"

class Monster;

class ReaperSpawner : public Unit {
public:
    static constexpr const char* TEMPLATE = "ReaperSpawner";

    // Starts listening for deaths with a fresh list of judged monsters.
    virtual void Activate() = 0;
    // conHp: the hit-point threshold in percent of MaxHp; ratio: the chance in percent.
    virtual void Set(float conHp, float ratio) = 0;
    // The check of a monster that took a hit and lives on.
    virtual void Reap(Monster* monster) = 0;

protected:
    ReaperSpawner() { kind = Kind::skillUnit; }
    ReaperSpawner(const ReaperSpawner& other) = default;
};
