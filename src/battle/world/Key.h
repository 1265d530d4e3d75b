// Key: the show-piece of a dropped key: it hops sideways for 1 s, then turns into a "+1" pop and an
// effect and goes back to "POOL_OBJ_Key". The count itself is booked by the kill rewards; a key is
// never registered with the stage.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/world/Unit.h"

class Key : public Unit, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "Key";
    static constexpr float HOP_RANGE = 2.0f;     // units either side of the drop point
    static constexpr float HOP_HEIGHT = 1.0f;    // units
    static constexpr float HOP_SECONDS = 1.0f;   // game time
    static constexpr const char* POP_TEXT = "+1";

    std::string fxKey = "fx_game_getKeyToken";

    Key() = default;
    Key(const Key& other) : Unit(other), Velmora::PoolingSystem::IPooler(other), fxKey(other.fxKey) {}

    void Init(const std::string& /*unitId*/) override {}
    bool IsFacingRight() const override { return true; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }

    // Moves to pos and hops to a random side; Absorb when the hop lands.
    virtual void Activate(glm::vec3 pos);
    // The "+1" pop and the key effect at the key, then Recycle.
    virtual void Absorb();
    // Completes and kills its hop.
    virtual void DeActivate();
    // Completes and kills its hop, then back to "POOL_OBJ_Key"; once per Activate.
    void Recycle() override;

private:
    bool recycled_ = false;
};
