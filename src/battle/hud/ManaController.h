// ManaController: the stage's mana pool, which pays for building, merging and trashing, takes
// refunds and bonuses, regenerates in PVP, and announces every change with "ManaChanged".
#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/ManaInfo.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class ManaController : public engine::Component {
public:
    ManaController() = default;
    // A copy (a template instantiated) takes the values, not the running regeneration.
    ManaController(const ManaController& other);

    // Takes the rules: the cap, the start mana (cut to the cap) and the regeneration.
    virtual void Init(const ManaInfo& manaInfo);
    // The same from four values.
    void Init(int32_t startMana, int32_t maxMana, float regenTerm, int32_t regenTick);
    // Stops regenerating (the stage's Fin).
    virtual void Fin();

    // The current mana.
    float mana() const { return _mana; }
    // Stores min(value, the cap) and sends "ManaChanged", changed or not. No lower bound.
    void SetMana(float value);
    float maxMana() const { return _maxMana; }
    float regenTerm() const { return _regenTerm; }  // seconds of game time between steps
    int32_t regenTick() const { return _regenTick; }  // mana per step
    bool IsRegenerating() const;

    // Pays the cost when the pool holds at least that much (true); otherwise false, unchanged.
    bool UseMana(int32_t cost);
    bool HasEnough(int32_t cost) const { return _mana >= static_cast<float>(cost); }
    // Adds the amount up to the cap: refunds, drops and bonuses.
    void GetMana(int32_t amount);
    // Pays the card row's manaCost; false (logged) when mana is short or the card is unknown.
    bool UseBuildCost(const std::string& cardId);

    // Only with a tick and a term above 0: (re)starts the regeneration, which adds the tick every
    // term seconds of game time while the pool is below the cap. It runs on this component, so
    // it also stops when the stage object is deactivated.
    void StartManaRegen();

private:
    engine::Routine ManaRegenCo();

    float _mana = 0.0f;
    float _maxMana = 0.0f;
    float _regenTerm = 0.0f;  // seconds of game time
    int32_t _regenTick = 0;
    engine::Routine regenCo;
};
