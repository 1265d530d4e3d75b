// Finder: which units of a kind are where. Every query is one linear pass over the stage's unit
// list in registration order; list answers share one scratch list that the next query refills.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "battle/world/GameRect.h"
#include "battle/world/UnitCacher.h"
#include "data/tables/CardEnums.h"
#include "engine/text/EnumNames.h"

namespace engine {
class Transform;
}

class Finder {
public:
    using Units = std::vector<Unit*>;

    // Points the finder at the stage's unit list (not owned).
    void Init(const UnitList* stageUnits) {
        units = stageUnits;
        indexStamp_ = 0;
    }
    void Fin() {}

    // --- in an area, or anywhere ---
    bool IsUnitInGameView(Unit::Kind targetKind, const GameRect& rect);
    Unit* GetRandomUnitInGameView(Unit::Kind targetKind, const GameRect& rect);
    Unit* GetRandomUnit(Unit::Kind targetKind);

    // --- lists (the scratch list, valid until the next query) ---
    const Units& GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance);
    const Units& GetUnitsInDistanceWithLocateType(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                                  LocateType targetLocate);
    // Also units that are not activating (dying, pooled).
    const Units& GetUnitsInDistanceDeadOk(Unit::Kind targetKind, glm::vec3 pos, float distance,
                                          LocateType targetLocate);
    const Units& GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                    LocateType targetLocate, int32_t floor);
    const Units& GetUnitsInDistance(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                    int32_t floor);
    const Units& GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance);
    const Units& GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, int32_t floor);
    const Units& GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, int32_t floor,
                                     const engine::Transform& me, int32_t dir);
    // nearExpDistance <= x-distance <= distance.
    const Units& GetUnitsInDistanceXNotToNear(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                              int32_t floor, float nearExpDistance);
    const Units& GetUnitsInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, bool isRight,
                                     LocateType targetLocate, int32_t floor);
    // x-distance <= distance.x and y-distance <= distance.y.
    const Units& GetUnitsInDistanceXY(Unit::Kind targetKind, glm::vec3 pos, glm::vec2 distance);

    // --- first match in list order ---
    Unit* GetUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance);
    Unit* GetUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float distance, int32_t floor);
    // On me's floor, in the direction dir of me, within distance of me's x.
    Unit* GetHittableInDistanceXWithDirFloor(Unit::Kind targetKind, const Unit& me, float distance, int32_t dir);

    // --- nearest in x (a tie keeps the earlier unit) ---
    Unit* GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance);
    Unit* GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, int32_t floor);
    Unit* GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, bool isRight,
                                    int32_t floor);
    Unit* GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, bool isRight,
                                    int32_t floor, LocateType locate);
    Unit* GetNearestUnitInDistanceX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, int32_t floor,
                                    const engine::Transform& me, int32_t dir);
    // Nearest in straight-line distance within the limit (a tie keeps the earlier unit).
    Unit* GetNearestUnitInDistance(Unit::Kind targetKind, glm::vec3 pos, float limDistance);

    // --- nearest in straight-line distance (a tie takes the later unit) ---
    // Every unit of the list, whatever its kind or state.
    static Unit* GetNearestUnit(const Units& list, glm::vec3 pos);
    Unit* GetNearestUnit(Unit::Kind targetKind, glm::vec3 pos);
    Unit* GetNearestUnit(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore);
    Unit* GetNearestUnitInScreen(Unit::Kind targetKind, glm::vec3 pos, const GameRect& rect);
    // Nothing when the nearest is farther than limitDistance.
    Unit* GetNearestUnitWithoutIgnore(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore,
                                      float limitDistance);
    Unit* GetNearestUnitWithoutIgnore(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore, float limitDistance,
                                      int32_t floor);
    Unit* GetNearestUnitWithoutIgnores(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores,
                                       float limitDistance);
    Unit* GetNearestUnitWithoutIgnores(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores,
                                       float limitDistance, const GameRect& rect);

    // --- farthest (a unit at distance 0 is never chosen; a tie keeps the earlier unit) ---
    Unit* GetFarthestUnit(Unit::Kind targetKind, glm::vec3 pos, const Unit* ignore);
    Unit* GetFarthestUnit(Unit::Kind targetKind, glm::vec3 pos, const Units& ignores);

    // --- along the way path ---
    // The candidate a monster walking out meets first: on the shallowest floor among them, the
    // leftmost on an even floor (walked left to right), the rightmost on an odd one.
    Unit* GetNearestUnitByWayAtStartPoint(Unit::Kind targetKind);
    // The same leaving out the units in ignores.
    Unit* GetNearestUnitByWayAtStartPoint(Unit::Kind targetKind, const Units& ignores);
    // Never finds anything.
    Unit* GetNearestUnitByWay(Unit::Kind targetKind, const Unit* user);

private:
    // Best values a nearest or farthest search starts from: a unit beyond 999 units is never nearest.
    static constexpr float kNearestStart = 999.0f;
    static constexpr float kFarthestStart = 0.0f;

    template <class Keep>
    const Units& Collect(Unit::Kind targetKind, bool needActivating, Keep keep);
    template <class Keep>
    Unit* FirstOf(Unit::Kind targetKind, Keep keep) const;
    template <class Keep>
    Unit* NearestInX(Unit::Kind targetKind, glm::vec3 pos, float limDistance, Keep keep) const;
    template <class Keep>
    Unit* NearestTakingLater(Unit::Kind targetKind, glm::vec3 pos, Keep keep) const;
    template <class Keep>
    Unit* FarthestOf(Unit::Kind targetKind, glm::vec3 pos, Keep keep) const;
    Unit* RandomOfTemps();
    // The entries of the list whose unit is of the kind, in list order: rebuilt when the list has
    // changed since (a unit destroyed since reads as null, as in the list).
    const std::vector<const engine::Ref<Unit>*>& EntriesOf(Unit::Kind kind) const;

    static constexpr size_t kKinds = engine::EnumNames<Unit::Kind>().size();

    const UnitList* units = nullptr;  // the stage's list
    Units _temps;                     // the one result list of every list query
    mutable uint64_t indexStamp_ = 0;  // the list's stamp when the index was built; 0: none
    mutable std::vector<const engine::Ref<Unit>*> byKind_[kKinds];
    mutable std::vector<const engine::Ref<Unit>*> allEntries_;  // for a kind beyond the known ones
};
