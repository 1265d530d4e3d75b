// Unit: everything that takes part in a battle and is stepped by the stage each frame (monsters,
// traps, the treasure room, treasure, tokens, the player's skill units).
#pragma once

#include <cstdint>
#include <string>

#include "data/tables/CardEnums.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/text/EnumNames.h"
#include "foundation/Actor.h"

class Unit : public Actor {
public:
    // The member names are the keys of the unit cache.
    enum class Kind : int32_t { monster = 0, trap = 1, treasureRoom = 2, treasure = 3, token = 4, skillUnit = 5 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Kind, monster, trap, treasureRoom, treasure, token, skillUnit)

    Kind kind = Kind::monster;  // set on the template, never changed by code
    std::string id;             // design-table id given to Init; empty for kinds without a row
    int32_t floor = 0;          // 0 ground, 1..3 the basements, -1 outside the world

    // The child transforms "body", "head" and "headup", found when the object is created (null
    // when missing).
    engine::Transform* body() const;
    engine::Transform* head() const;
    engine::Transform* headUp() const;

    // Looks the three child transforms up; subclasses extend it and call the base.
    void OnCreate() override;

    virtual bool IsActivating() const = 0;
    virtual bool IsFacingRight() const = 0;
    virtual void Init(const std::string& unitId) = 0;
    virtual bool IsTargetable() const { return true; }
    virtual void Fin() {}
    virtual void Process() {}
    virtual LocateType GetLocate() const { return LocateType::land; }
    virtual void ToggleLog(bool /*isOn*/) {}

protected:
    Unit() = default;
    Unit(const Unit& other) : Actor(other), kind(other.kind), id(other.id), floor(other.floor) {}

private:
    engine::Ref<engine::Object> body_;
    engine::Ref<engine::Object> head_;
    engine::Ref<engine::Object> headUp_;
};
