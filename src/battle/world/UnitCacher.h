// UnitCacher: the stage's index of its registered units by kind, with the typed lists the stage
// rules, the user skills, the wave controller and the win and lose checks read.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "foundation/DicT.h"

class Monster;
class Token;
class Trap;
class Treasure;

// The stage's unit list, shared with its finder. A unit destroyed while still registered (at a
// scene change, say) reads as null and is skipped by every walk.
using UnitList = std::vector<engine::Ref<Unit>>;

class UnitCacher {
public:
    // One list per kind, keyed by the kind's member name ("monster", "trap", ...).
    DicT<UnitList> dicUnits;
    // Typed lists in registration order; the treasure room has none.
    std::vector<engine::Ref<Trap>> traps;
    std::vector<engine::Ref<Monster>> monsters;
    std::vector<engine::Ref<Token>> tokens;
    std::vector<engine::Ref<Treasure>> treasures;
    UnitList skillUnits;

    // Fresh, empty collections (each stage start).
    void Init();
    // Everything emptied (each stage end).
    void Fin();

    // Appends the unit to the list of its kind, then to its typed list.
    void AddCUnit(Unit* unit);
    // Takes the unit out of both lists; an absent unit changes nothing.
    void RemoveCUnit(Unit* unit);

    // Some registered treasure lies loose (no carrier) on the ground floor.
    bool IsTreasrureOnGroundFloor() const;
    // Units of the kind whose IsActivating holds, counted from the last entry to the first.
    int32_t GetLeftAliveUnit(Unit::Kind kind);

private:
    // The list of a kind; an absent kind gets an empty list stored under its name.
    UnitList& GetCUnits(Unit::Kind kind);
    void _AddUnitWithKind(Unit* unit);
    void _RemoveUnitWithKind(Unit* unit);
};
