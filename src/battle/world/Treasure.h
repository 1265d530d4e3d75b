// Treasure: one treasure out of the room: carried by a monster (following its head-up anchor,
// physics off), lying loose after its carrier died (physics on, another monster may take it), or
// flying back to the room. Pooled under "POOL_OBJ_Treasure".
#pragma once

#include <functional>
#include <string>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
class Collider;
class ParticleSystem;
class PlatformerBody;
class Tween;
}  // namespace engine
namespace Buff {
class BuffBase;
}
class Monster;

class Treasure : public Unit, public Velmora::PoolingSystem::IPooler, public engine::TriggerListener {
public:
    static constexpr const char* TEMPLATE = "Treasure";
    static constexpr float RETRIEVE_SECONDS = 2.0f;  // flight back to the room, game time
    static constexpr float SLOWED_SCALE = 1.2f;      // a carrier slowed by the treasure-weight skill

    engine::Ref<Monster> owner;                      // the carrier; null while loose or flying
    engine::Ref<engine::PlatformerBody> controller;  // the loose treasure's body
    engine::Ref<Buff::BuffBase> dmgBuff;             // the carrier's treasure-curse buff
    engine::Ref<Buff::BuffBase> slowBuff;            // the carrier's treasure-weight buff
    engine::Ref<engine::ParticleSystem> fxCursed;
    engine::Ref<engine::ParticleSystem> fxRetrieved;

    Treasure() { kind = Kind::treasure; }
    Treasure(const Treasure& other);

    void OnCreate() override;

    void Init(const std::string& /*unitId*/) override {}
    bool IsFacingRight() const override { return true; }
    bool IsActivating() const override;
    void Fin() override;
    // While carried, the treasure sits at the carrier's head-up anchor.
    void Process() override;

    void Activate();
    // Stops both effects and forgets the buffs.
    void DeActivate();
    // The monster carries it now: physics off, the treasure skills may buff the carrier.
    void SetOwner(Monster* monster);
    bool HasOwner() const { return owner.Get() != nullptr; }
    // Flying back to the room: neither taken by a monster nor retrieved again.
    bool IsRetrieving() const { return retrieving_; }

    // A loose treasure touched by an activating monster that carries none is taken by it.
    void OnTriggerEnter(engine::Collider& other) override;

    // The carrier died: the treasure falls loose and the carrier's treasure buffs are removed.
    void Drop(Monster* monster);
    // Shown or hidden with its carrier.
    void Toggle(bool isActivate);
    // Unregisters from the stage and returns to the pool (once per take).
    void Recycle() override;
    // Flies to pos over 2 s; on arrival onComplete runs, the treasure recycles itself and the
    // retrieve sound plays. Ignored while already flying.
    void RetrieveToRoom(glm::vec3 pos, std::function<void()> onComplete);

private:
    void StopFx(engine::ParticleSystem* fx);
    void Arrive();

    bool retrieving_ = false;
    bool recycled_ = true;  // in the pool (or never taken); cleared by Activate
    std::function<void()> onRetrieved_;
};
