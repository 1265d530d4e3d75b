// UnitCacher: the stage's index of its registered units by kind, with the typed lists the stage
// rules, the user skills, the wave controller and the win and lose checks read.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "foundation/DicT.h"

class Monster;
class Token;
class Trap;
class Treasure;

// The stage's unit list, shared with its finder. A unit destroyed while still registered (at a
// scene change, say) reads as null and is skipped by every walk. Every change stamps the list
// anew, so the finder knows when its index by kind is out of date; entries are changed only
// through the list's own calls.
class UnitList {
public:
    using value_type = engine::Ref<Unit>;
    using const_iterator = std::vector<value_type>::const_iterator;

    UnitList() = default;
    UnitList(const UnitList& other) : items_(other.items_), stamp_(NextStamp()) {}
    UnitList& operator=(const UnitList& other) {
        items_ = other.items_;
        stamp_ = NextStamp();
        return *this;
    }

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const value_type& operator[](size_t index) const { return items_[index]; }

    template <class... Args>
    const value_type& emplace_back(Args&&... args) {
        stamp_ = NextStamp();
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    void push_back(value_type unit) {
        stamp_ = NextStamp();
        items_.push_back(std::move(unit));
    }
    const_iterator erase(const_iterator at) {
        stamp_ = NextStamp();
        return items_.erase(at);
    }
    void clear() {
        stamp_ = NextStamp();
        items_.clear();
    }

    // Differs after every change, and between any two lists.
    uint64_t Stamp() const { return stamp_; }

private:
    static uint64_t NextStamp() {
        static uint64_t last = 0;
        return ++last;
    }

    std::vector<value_type> items_;
    uint64_t stamp_ = NextStamp();
};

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
    // Some registered treasure lies loose on a floor deeper than the given one (floors count down).
    bool IsLooseTreasureBelow(int32_t floor) const;
    // Units of the kind whose IsActivating holds, counted from the last entry to the first.
    int32_t GetLeftAliveUnit(Unit::Kind kind);

private:
    // The list of a kind; an absent kind gets an empty list stored under its name.
    UnitList& GetCUnits(Unit::Kind kind);
    void _AddUnitWithKind(Unit* unit);
    void _RemoveUnitWithKind(Unit* unit);
};
