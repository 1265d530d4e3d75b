// ParticleFx: a pooled visual effect (hits, bursts, marks, teleports): one or more particle systems
// under one root, taken from the "Particle" pool, placed, played and returned by itself when its
// play time is over, unless it loops without a life time, in which case its owner recycles it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Ref.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "foundation/Actor.h"

class ParticleFx : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* kDefaultSortingLayer = "FxFront";

    // Every particle system active in the object and its children when it was made.
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    engine::Ref<engine::SortingGroup> sortingGroup;

    ParticleFx() = default;
    // A copy collects its own systems and origin when it is created.
    ParticleFx(const ParticleFx& other) = default;

    // Places it at the world position, plays it and lists it as out of its pool. lifeTime (seconds
    // of game time) only counts for a looping effect: above 0 it ends it then; 0 or less keeps it
    // playing until its owner recycles it. A non-looping effect ends after its longest system.
    void Activate(glm::vec3 pos, float lifeTime);
    // Sets the sorting group's layer, places and plays; not listed as out and not marked as a new
    // activation (nothing calls it in play).
    void Activate(glm::vec3 pos, const std::string& sortingLayerName, float lifeTime);
    // Starts every system and the self-recycle wait (see Activate).
    void Play(float lifeTime);
    // Local scale times ratio, from what it is now; Deactivate restores the template's scale.
    void SetScale(float ratio);
    // Follows the object's world position every frame; none stops following.
    void SetFollow(engine::Object* target);
    // Stops the pending recycle and the following, and restores the origin placement.
    void Deactivate();
    // Back into the pool, once per activation: later calls until the next Activate do nothing.
    void Recycle() override;
    // The sorting group of its object (taken when none is set) on the "FxFront" layer.
    void Reset();

    // Seconds of the longest system seen so far (never shrinks).
    float Duration() const { return _duration; }
    bool IsRecycled() const { return isRecycled; }
    bool IsFollowing() const { return static_cast<bool>(_followTarget); }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    engine::Routine OnDurationEnd(float duration);
    void StopRecycleRoutine();

    float _duration = 0;
    engine::Routine _recycleRoutine;
    glm::vec3 originScale{1.0f};
    glm::vec3 originRotate{0.0f};  // degrees
    glm::vec3 originLocalPos{0.0f};
    engine::Ref<engine::Object> _followTarget;
    bool isRecycled = false;
};
