// UnitCacher: registration by kind and the counts read by the win and lose checks.
#include "battle/world/UnitCacher.h"

#include <algorithm>

#include "battle/traps/Trap.h"
#include "battle/world/Monster.h"
#include "battle/world/Token.h"
#include "battle/world/Treasure.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace {

// The unit's component of its kind: as a rule the unit itself, else another component of its object.
template <class T>
T* TypedOf(Unit* unit) {
    if (auto* self = dynamic_cast<T*>(unit)) return self;
    return unit->GetComponent<T>();
}

template <class T>
void AddTyped(std::vector<engine::Ref<T>>& list, Unit* unit) {
    T* typed = TypedOf<T>(unit);
    if (typed == nullptr) {
        LogEx::E(Log::Battle, "the {0} unit {1} has no component of its kind: kept out of its typed list",
                 engine::ToString(unit->kind), unit->Owner()->Name());
        return;
    }
    list.emplace_back(typed);
}

// Removes the first entry that points at the target, alive or not (a typed list or the unit list).
template <class List, class U>
void RemoveFirst(List& list, const U* target) {
    const auto found = std::find_if(list.begin(), list.end(), [target](const auto& entry) {
        return static_cast<const void*>(entry.GetEvenIfDead()) == static_cast<const void*>(target);
    });
    if (found != list.end()) list.erase(found);
}

}  // namespace

void UnitCacher::Init() {
    dicUnits.Clear();
    traps.clear();
    monsters.clear();
    tokens.clear();
    treasures.clear();
    skillUnits.clear();
}

void UnitCacher::Fin() { Init(); }

UnitList& UnitCacher::GetCUnits(Unit::Kind kind) { return dicUnits.GetAdd(engine::ToString(kind)); }

void UnitCacher::AddCUnit(Unit* unit) {
    if (unit == nullptr) return;
    GetCUnits(unit->kind).emplace_back(unit);
    _AddUnitWithKind(unit);
}

void UnitCacher::RemoveCUnit(Unit* unit) {
    if (unit == nullptr) return;
    RemoveFirst(GetCUnits(unit->kind), unit);
    _RemoveUnitWithKind(unit);
}

void UnitCacher::_AddUnitWithKind(Unit* unit) {
    switch (unit->kind) {
        case Unit::Kind::monster: AddTyped(monsters, unit); break;
        case Unit::Kind::trap: AddTyped(traps, unit); break;
        case Unit::Kind::treasure: AddTyped(treasures, unit); break;
        case Unit::Kind::token: AddTyped(tokens, unit); break;
        case Unit::Kind::skillUnit: skillUnits.emplace_back(unit); break;
        case Unit::Kind::treasureRoom: break;
    }
}

void UnitCacher::_RemoveUnitWithKind(Unit* unit) {
    // Compared by object: the typed entry is the unit's component of that kind.
    switch (unit->kind) {
        case Unit::Kind::monster: RemoveFirst(monsters, TypedOf<Monster>(unit)); break;
        case Unit::Kind::trap: RemoveFirst(traps, TypedOf<Trap>(unit)); break;
        case Unit::Kind::treasure: RemoveFirst(treasures, TypedOf<Treasure>(unit)); break;
        case Unit::Kind::token: RemoveFirst(tokens, TypedOf<Token>(unit)); break;
        case Unit::Kind::skillUnit: RemoveFirst(skillUnits, unit); break;
        case Unit::Kind::treasureRoom: break;
    }
}

namespace {

// Some treasure of the list lies loose (no carrier) on a floor the test accepts.
template <typename FloorTest>
bool AnyLooseTreasure(const std::vector<engine::Ref<Treasure>>& treasures, FloorTest onFloor) {
    return std::any_of(treasures.begin(), treasures.end(), [&onFloor](const engine::Ref<Treasure>& entry) {
        const Treasure* treasure = entry.Get();
        return treasure != nullptr && !treasure->HasOwner() && onFloor(treasure->floor);
    });
}

}  // namespace

bool UnitCacher::IsTreasrureOnGroundFloor() const {
    return AnyLooseTreasure(treasures, [](int32_t floor) { return floor == 0; });
}

bool UnitCacher::IsLooseTreasureBelow(int32_t floor) const {
    return AnyLooseTreasure(treasures, [floor](int32_t at) { return at > floor; });
}

int32_t UnitCacher::GetLeftAliveUnit(Unit::Kind kind) {
    const UnitList& list = GetCUnits(kind);
    int32_t count = 0;
    for (size_t i = list.size(); i-- > 0;) {
        const Unit* unit = list[i].Get();
        if (unit != nullptr && unit->IsActivating()) ++count;
    }
    return count;
}
