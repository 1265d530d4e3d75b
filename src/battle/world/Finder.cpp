// Finder: the filters and choices of the unit queries.
#include "battle/world/Finder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "foundation/ExtentionMethod.h"

namespace {

// Compares x alone, so height and depth never count: from x 2, a unit at x 5 is 3 away on any
// floor.
float DistanceX(glm::vec3 pos, const Unit& unit) { return std::fabs(pos.x - unit.position().x); }
// Straight-line distance over x, y and z, so a difference in depth counts as well.
float Distance(glm::vec3 pos, const Unit& unit) { return glm::distance(pos, unit.position()); }

// true keeps units at or right of pos, false those at or left of it.
bool OnSide(glm::vec3 pos, const Unit& unit, bool isRight) {
    const float x = unit.position().x;
    return isRight ? x >= pos.x : x <= pos.x;
}

// -1 keeps units not right of me; any other value those strictly right of me.
bool IsCorrectDirection(const engine::Transform& me, const Unit& unit, int32_t dir) {
    const float meX = me.Position().x;
    const float x = unit.position().x;
    // A unit exactly level with me belongs to the left: with me at x 5, a unit at x 5 passes for
    // -1 and fails for 1. A dir of 0 acts like 1.
    return dir == -1 ? !(x > meX) : x > meX;
}

// Compares addresses and never reads through them, so a null entry in ignores is harmless. The
// scan is linear and runs once per candidate, so a long ignore list multiplies the cost of a
// query.
bool IsIgnored(const Finder::Units& ignores, const Unit* unit) {
    return std::find(ignores.begin(), ignores.end(), unit) != ignores.end();
}

}  // namespace

// --- the walks every query shares ---

const std::vector<const engine::Ref<Unit>*>& Finder::EntriesOf(Unit::Kind kind) const {
    // Reads units unchecked, so each walk tests it for null before coming here. The index keeps
    // the addresses of the list's own entries, which makes it usable only while the list is
    // unchanged; a differing stamp forces the rebuild.
    if (indexStamp_ != units->Stamp()) {
        for (auto& list : byKind_)
            list.clear();
        allEntries_.clear();
        for (const engine::Ref<Unit>& entry : *units) {
            // Entries whose unit is already gone are kept here too, which is one reason the walks
            // test each entry for null.
            allEntries_.push_back(&entry);
            const Unit* unit = entry.Get();
            if (unit == nullptr) continue;  // destroyed: it never comes back
            // A unit whose kind has no bucket is filed in allEntries_ alone; the bounds test keeps
            // the write inside byKind_.
            const auto at = static_cast<size_t>(unit->kind);
            if (at < kKinds) byKind_[at].push_back(&entry);
        }
        indexStamp_ = units->Stamp();
    }
    const auto at = static_cast<size_t>(kind);
    // A kind without a bucket gets the whole list, so the walks must compare the kind themselves
    // and cannot rely on the entries being sorted out already.
    return at < kKinds ? byKind_[at] : allEntries_;
}

// Fills the shared scratch list with the units that pass keep, in list order. The returned
// reference is to _temps itself, so a caller that needs the answer past the next Collect must copy
// it.
template <class Keep>
const Finder::Units& Finder::Collect(Unit::Kind targetKind, bool needActivating, Keep keep) {
    // Emptied before the null test, so a finder without a stage list answers with an empty list
    // and not with the previous result.
    _temps.clear();
    if (units == nullptr) return _temps;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        // The unit may have been destroyed since the index was built, and its kind is read afresh
        // because the index only recorded it at build time.
        if (unit == nullptr || unit->kind != targetKind) continue;
        // Tested before keep, so a filter with side effects sees only units that are really
        // candidates.
        if (needActivating && !unit->IsActivating()) continue;
        if (keep(*unit)) _temps.push_back(unit);
    }
    return _temps;
}

// Stops at the first active unit that passes keep, so the answer depends on list order and not on
// distance. It leaves _temps alone, as the nearest and farthest walks do.
template <class Keep>
Unit* Finder::FirstOf(Unit::Kind targetKind, Keep keep) const {
    if (units == nullptr) return nullptr;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        if (unit == nullptr || unit->kind != targetKind || !unit->IsActivating()) continue;
        if (keep(*unit)) return unit;
    }
    return nullptr;
}

// The strict comparison keeps the earlier unit on a tie: from x 5, units at x 3 and x 7 are both 2
// away and the first in the list wins. It also means that a unit exactly 999 away is not chosen,
// however large limDistance is.
template <class Keep>
Unit* Finder::NearestInX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, Keep keep) const {
    if (units == nullptr) return nullptr;
    Unit* best = nullptr;
    float bestDistance = kNearestStart;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        if (unit == nullptr || unit->kind != targetKind || !unit->IsActivating() || !keep(*unit)) continue;
        const float distance = DistanceX(pos, *unit);
        // The limit is inclusive: a unit exactly limDistance away still competes.
        if (distance > limDistance) continue;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = unit;
        }
    }
    return best;
}

// Unlike NearestInX this measures in a straight line and lets an equal distance replace the best
// so far: of distances 4, 2, 2 the second 2 wins. A unit exactly 999 away can therefore be chosen,
// one beyond it cannot. There is no limit parameter; callers that have one apply it to the result.
template <class Keep>
Unit* Finder::NearestTakingLater(Unit::Kind targetKind, glm::vec3 pos, Keep keep) const {
    if (units == nullptr) return nullptr;
    Unit* best = nullptr;
    float bestDistance = kNearestStart;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        if (unit == nullptr || unit->kind != targetKind || !unit->IsActivating() || !keep(*unit)) continue;
        const float distance = Distance(pos, *unit);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = unit;
        }
    }
    return best;
}

// Starts from 0 and needs a strictly greater distance: of distances 4, 9, 9 the first 9 wins. If
// the sole candidate stands exactly at pos, the answer is null.
template <class Keep>
Unit* Finder::FarthestOf(Unit::Kind targetKind, glm::vec3 pos, Keep keep) const {
    if (units == nullptr) return nullptr;
    Unit* best = nullptr;
    float bestDistance = kFarthestStart;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        if (unit == nullptr || unit->kind != targetKind || !unit->IsActivating() || !keep(*unit)) continue;
        const float distance = Distance(pos, *unit);
        if (distance > bestDistance) {
            bestDistance = distance;
            best = unit;
        }
    }
    return best;
}

// Draws from whatever the last Collect left, so it must directly follow one. The empty test keeps
// the draw from being asked to pick out of nothing.
Unit* Finder::RandomOfTemps() { return _temps.empty() ? nullptr : ExtentionMethod::GetRandomValue(_temps); }

// --- in an area, or anywhere ---

bool Finder::IsUnitInGameView(Unit::Kind targetKind, const GameRect& rect) {
    return FirstOf(targetKind, [&rect](const Unit& unit) { return rect.Contains(unit.position()); }) != nullptr;
}

// Returns one unit but goes through Collect, so a list answer still held from an earlier query is
// overwritten.
Unit* Finder::GetRandomUnitInGameView(Unit::Kind targetKind, const GameRect& rect) {
    Collect(targetKind, true, [&rect](const Unit& unit) { return rect.Contains(unit.position()); });
    return RandomOfTemps();
}

// Refills the scratch list with every active unit of the kind, then draws one; null when there is
// none.
Unit* Finder::GetRandomUnit(Unit::Kind targetKind) {
    Collect(targetKind, true, [](const Unit&) { return true; });
    return RandomOfTemps();
}

// --- lists ---

const Finder::Units& Finder::GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance) {
    // The border counts as inside. A negative distance matches nothing, as a distance is never
    // below 0.
    return Collect(targetKind, true, [&](const Unit& unit) { return Distance(pos, unit) <= distance; });
}

const Finder::Units& Finder::GetUnitsInDistanceWithLocateType(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                              LocateType targetLocate) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return unit.GetLocate() == targetLocate && Distance(pos, unit) <= distance;
    });
}

// Passing false skips the activity test only. Destroyed units still drop out, since their entries
// read as null.
const Finder::Units& Finder::GetUnitsInDistanceDeadOk(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                      LocateType targetLocate) {
    return Collect(targetKind, false, [&](const Unit& unit) {
        return unit.GetLocate() == targetLocate && Distance(pos, unit) <= distance;
    });
}

// The side is judged by x alone while the range is a straight line, so the area is half a circle
// around pos, cut down to one floor. A unit level with pos in x passes for either side.
const Finder::Units& Finder::GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                                LocateType targetLocate, int32_t floor) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return unit.GetLocate() == targetLocate && OnSide(pos, unit, isRight) && unit.floor == floor &&
               Distance(pos, unit) <= distance;
    });
}

const Finder::Units& Finder::GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                                int32_t floor) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return OnSide(pos, unit, isRight) && unit.floor == floor && Distance(pos, unit) <= distance;
    });
}

// Ignores height and floor, so a unit several floors away but close in x is included; the
// overloads with a floor narrow this.
const Finder::Units& Finder::GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance) {
    return Collect(targetKind, true, [&](const Unit& unit) { return DistanceX(pos, unit) <= distance; });
}

const Finder::Units& Finder::GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                 int32_t floor) {
    return Collect(targetKind, true,
                   [&](const Unit& unit) { return unit.floor == floor && DistanceX(pos, unit) <= distance; });
}

// Direction is measured from me but distance from pos, and the two may differ: with me at x 8, pos
// at x 10, distance 3 and dir 1, units with x above 8 and up to 13 pass, although the range alone
// starts at 7.
const Finder::Units& Finder::GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                 int32_t floor, const engine::Transform& me, int32_t dir) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return IsCorrectDirection(me, unit, dir) && unit.floor == floor && DistanceX(pos, unit) <= distance;
    });
}

// Both ends are inclusive: with pos at x 0, nearExpDistance 2, distance 5 and isRight true, units
// from x 2 to x 5 pass. A nearExpDistance above distance leaves an empty list.
const Finder::Units& Finder::GetUnitsInDistanceXNotToNear(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                          bool isRight, int32_t floor, float nearExpDistance) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        const float x = DistanceX(pos, unit);
        return OnSide(pos, unit, isRight) && unit.floor == floor && nearExpDistance <= x && x <= distance;
    });
}

const Finder::Units& Finder::GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                                 LocateType targetLocate, int32_t floor) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return unit.GetLocate() == targetLocate && OnSide(pos, unit, isRight) && unit.floor == floor &&
               DistanceX(pos, unit) <= distance;
    });
}

// Tests each axis on its own, so the area is a box: with distance (3, 1) a unit offset by (3, 1)
// passes although it is about 3.16 away in a straight line.
const Finder::Units& Finder::GetUnitsInDistanceXY(Unit::Kind targetKind, glm::vec3 pos, glm::vec2 distance) {
    return Collect(targetKind, true, [&](const Unit& unit) {
        return DistanceX(pos, unit) <= distance.x && std::fabs(pos.y - unit.position().y) <= distance.y;
    });
}

// --- first match ---

Unit* Finder::GetUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance) {
    return FirstOf(targetKind, [&](const Unit& unit) { return DistanceX(pos, unit) <= distance; });
}

// Returns the first such unit in the list, which need not be the nearest one;
// GetNearestUnitInDistanceX serves that need.
Unit* Finder::GetUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, int32_t floor) {
    return FirstOf(targetKind,
                   [&](const Unit& unit) { return unit.floor == floor && DistanceX(pos, unit) <= distance; });
}

Unit* Finder::GetHittableInDistanceXWithDirFloor(Unit::Kind targetKind, const Unit& me, float distance,
                                                 int32_t dir) {
    // The transform is dereferenced unchecked, so me must have one.
    const engine::Transform& meTf = *me.cTrf();
    const glm::vec3 mePos = meTf.Position();
    return FirstOf(targetKind, [&](const Unit& unit) {
        return unit.floor == me.floor && IsCorrectDirection(meTf, unit, dir) && DistanceX(mePos, unit) <= distance;
    });
}

// --- nearest in x ---

Unit* Finder::GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance) {
    return NearestInX(targetKind, pos, limDistance, [](const Unit&) { return true; });
}

Unit* Finder::GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, int32_t floor) {
    return NearestInX(targetKind, pos, limDistance, [floor](const Unit& unit) { return unit.floor == floor; });
}

// The side test includes units level with pos, so such a unit passes for either value of isRight
// and, being 0 away, wins over any other that is not.
Unit* Finder::GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, bool isRight,
                                        int32_t floor) {
    return NearestInX(targetKind, pos, limDistance,
                      [&](const Unit& unit) { return unit.floor == floor && OnSide(pos, unit, isRight); });
}

Unit* Finder::GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, bool isRight,
                                        int32_t floor, LocateType locate) {
    return NearestInX(targetKind, pos, limDistance, [&](const Unit& unit) {
        return unit.floor == floor && OnSide(pos, unit, isRight) && unit.GetLocate() == locate;
    });
}

Unit* Finder::GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, int32_t floor,
                                        const engine::Transform& me, int32_t dir) {
    return NearestInX(targetKind, pos, limDistance,
                      [&](const Unit& unit) { return unit.floor == floor && IsCorrectDirection(me, unit, dir); });
}

// Written out as its own loop because it joins a straight-line distance with the tie rule of
// NearestInX. The limit is inclusive, but the start value still shuts out units 999 or more away.
Unit* Finder::GetNearestUnitInDistance(Unit::Kind targetKind, glm::vec3 pos, float limDistance) {
    if (units == nullptr) return nullptr;
    Unit* best = nullptr;
    float bestDistance = kNearestStart;
    for (const engine::Ref<Unit>* entry : EntriesOf(targetKind)) {
        Unit* unit = entry->Get();
        if (unit == nullptr || unit->kind != targetKind || !unit->IsActivating()) continue;
        const float distance = Distance(pos, *unit);
        if (distance <= limDistance && distance < bestDistance) {
            bestDistance = distance;
            best = unit;
        }
    }
    return best;
}

// --- nearest, a tie taking the later unit ---

Unit* Finder::GetNearestUnit(const Units& list, glm::vec3 pos) {
    // Works on the given list alone, so it needs no stage list and can be handed the result of a
    // list query. Null entries are skipped; an empty list gives null.
    Unit* best = nullptr;
    float bestDistance = kNearestStart;
    for (Unit* unit : list) {
        if (unit == nullptr) continue;
        const float distance = Distance(pos, *unit);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = unit;
        }
    }
    return best;
}

Unit* Finder::GetNearestUnit(Unit::Kind targetKind, glm::vec3 pos) {
    return NearestTakingLater(targetKind, pos, [](const Unit&) { return true; });
}

// A null ignore leaves nobody out, since no unit's address equals null.
Unit* Finder::GetNearestUnit(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore) {
    return NearestTakingLater(targetKind, pos, [ignore](const Unit& unit) { return &unit != ignore; });
}

// The area is part of the filter, so a closer unit outside rect cannot hide a farther one inside
// it.
Unit* Finder::GetNearestUnitInScreen(Unit::Kind targetKind, glm::vec3 pos, const GameRect& rect) {
    return NearestTakingLater(targetKind, pos, [&rect](const Unit& unit) { return rect.Contains(unit.position()); });
}

namespace {

// Checking the limit after the search gives the same answer as checking it during the search: if
// the nearest unit is too far, so are all the others. Null passes through as null, and a unit
// exactly at the limit is kept.
Unit* WithinLimit(Unit* best, glm::vec3 pos, float limitDistance) {
    return best != nullptr && Distance(pos, *best) <= limitDistance ? best : nullptr;
}

}  // namespace

Unit* Finder::GetNearestUnitWithoutIgnore(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore,
                                          float limitDistance) {
    Unit* best = NearestTakingLater(targetKind, pos, [ignore](const Unit& unit) { return &unit != ignore; });
    return WithinLimit(best, pos, limitDistance);
}

// The floor has to be tested inside the search. Tested afterwards, a nearer unit on another floor
// would win and then be thrown away, hiding a valid one.
Unit* Finder::GetNearestUnitWithoutIgnore(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore,
                                          float limitDistance, int32_t floor) {
    Unit* best = NearestTakingLater(targetKind, pos,
                                    [&](const Unit& unit) { return &unit != ignore && unit.floor == floor; });
    return WithinLimit(best, pos, limitDistance);
}

Unit* Finder::GetNearestUnitWithoutIgnores(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores,
                                           float limitDistance) {
    Unit* best = NearestTakingLater(targetKind, pos, [&](const Unit& unit) { return !IsIgnored(ignores, &unit); });
    return WithinLimit(best, pos, limitDistance);
}

// Ignored units and those outside rect are dropped before the comparison; the limit is applied to
// the winner only.
Unit* Finder::GetNearestUnitWithoutIgnores(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores,
                                           float limitDistance, const GameRect& rect) {
    Unit* best = NearestTakingLater(targetKind, pos, [&](const Unit& unit) {
        return !IsIgnored(ignores, &unit) && rect.Contains(unit.position());
    });
    return WithinLimit(best, pos, limitDistance);
}

// --- farthest ---

Unit* Finder::GetFarthestUnit(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore) {
    return FarthestOf(targetKind, pos, [ignore](const Unit& unit) { return &unit != ignore; });
}

// Takes the ignore list by reference and only reads it during the walk, so a result of an earlier
// list query may be passed here.
Unit* Finder::GetFarthestUnit(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores) {
    return FarthestOf(targetKind, pos, [&ignores](const Unit& unit) { return !IsIgnored(ignores, &unit); });
}

// --- along the way path ---

Unit* Finder::GetNearestUnitByWayAtStartPoint(Unit::Kind targetKind) {
    return GetNearestUnitByWayAtStartPoint(targetKind, Units());
}

// Runs in two passes: Collect gathers the candidates and finds their lowest floor number, then the
// loop picks by x on that floor. With units at floor 2 x 4, floor 2 x 1 and floor 3 x -5, the
// floor is 2 and the unit at x 1 wins. ignores must not be this finder's own result list, because
// Collect empties that before the filter reads it.
Unit* Finder::GetNearestUnitByWayAtStartPoint(Unit::Kind targetKind, const Units& ignores) {
    // Also an upper bound: if all candidates are on floors above 10, this stays 10, no unit
    // matches and the answer is null.
    int32_t topFloor = 10;
    Collect(targetKind, true, [&topFloor, &ignores](const Unit& unit) {
        // Must come before the minimum is taken, or an ignored unit could set a floor on which no
        // candidate stands.
        if (std::find(ignores.begin(), ignores.end(), &unit) != ignores.end()) return false;
        topFloor = std::min(topFloor, unit.floor);
        return true;
    });
    Unit* best = nullptr;
    const bool walkedRight = topFloor % 2 == 0;
    // Starts beyond the far end of the walk so that the first unit on the floor replaces it; x
    // values are expected to lie strictly between -999 and 999.
    float bestX = walkedRight ? 999.0f : -999.0f;
    for (Unit* unit : _temps) {
        if (unit->floor != topFloor) continue;
        const float x = unit->position().x;
        // Strict either way, so of two units at the same x the earlier in the list stays.
        if (walkedRight ? x < bestX : x > bestX) {
            bestX = x;
            best = unit;
        }
    }
    return best;
}

Unit* Finder::GetNearestUnitByWay(Unit::Kind /*targetKind*/, const Unit* /*user*/) { return nullptr; }
