// Effect play, self-recycle and follow.
#include "app/effects/ParticleFx.h"

#include <algorithm>

#include "app/OutPoolMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "foundation/YieldCache.h"

// Runs a pooled effect from activation to its return. Creation records the particle systems and
// the original placement; Activate places and plays the effect; Play starts a timer that ends in
// Recycle. Recycle undoes scale, rotation, position and following before the object goes back to
// the pool. A looping effect without a life time gets no timer, so its owner must call Recycle.
void ParticleFx::OnCreate() {
    if (!sortingGroup) sortingGroup = GetComponent<engine::SortingGroup>();
    particleSystems.clear();
    for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(false))
        particleSystems.emplace_back(system);
    originScale = localScale();
    originRotate = cTrf()->LocalEulerAngles();
    originLocalPos = localPosition();
}

void ParticleFx::Reset() {
    if (!sortingGroup) sortingGroup = GetComponent<engine::SortingGroup>();
    if (engine::SortingGroup* group = sortingGroup.Get()) group->SetSortingLayerName(kDefaultSortingLayer);
}

void ParticleFx::Activate(glm::vec3 pos, float lifeTime) {
    // Reopens the guard in Recycle, which would otherwise ignore the end of this new activation.
    isRecycled = false;
    SetPosition(pos);
    Play(lifeTime);
    OutPoolMan::In()->Add(this);
}

void ParticleFx::Activate(glm::vec3 pos, const std::string& sortingLayerName, float lifeTime) {
    if (engine::SortingGroup* group = sortingGroup.Get()) group->SetSortingLayerName(sortingLayerName);
    SetPosition(pos);
    Play(lifeTime);
}

void ParticleFx::Play(float lifeTime) {
    bool looping = false;
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems) {
        engine::ParticleSystem* system = ref.Get();
        if (system == nullptr) continue;
        // The wait covers the longest system: with durations of 0.5 and 0.8 seconds the effect is
        // recycled after 0.8.
        _duration = std::max(_duration, system->Duration());
        system->Play(true);
        looping = looping || system->Loop();
    }
    float wait = _duration;
    if (looping) {
        if (lifeTime <= 0) return;  // plays until its owner recycles it
        // One looping system is enough for the caller's life time to replace the computed wait,
        // even if that cuts other systems short.
        wait = lifeTime;
    }
    _recycleRoutine = StartRoutine(OnDurationEnd(wait));
}

engine::Routine ParticleFx::OnDurationEnd(float duration) {
    co_await YieldCache::WaitForSeconds(duration);
    Recycle();
}

void ParticleFx::SetScale(float ratio) {
    SetLocalScale(localScale() * ratio);
}

void ParticleFx::SetFollow(engine::Object* target) {
    _followTarget = target;
}

void ParticleFx::OnUpdate() {
    if (engine::Object* target = _followTarget.Get()) SetPosition(target->Tf().Position());
}

void ParticleFx::StopRecycleRoutine() {
    if (_recycleRoutine) StopRoutine(_recycleRoutine);
    _recycleRoutine = engine::Routine();
}

void ParticleFx::Deactivate() {
    StopRecycleRoutine();
    _followTarget = nullptr;
    SetLocalScale(originScale);
    cTrf()->SetEulerAngles(originRotate);
    SetLocalPosition(originLocalPos);
}

void ParticleFx::Recycle() {
    if (isRecycled) return;
    // Set before the clean-up, so the timer and an owner cannot both put the same object into the
    // pool.
    isRecycled = true;
    Deactivate();
    OutPoolMan::In()->Remove(this);
    Velmora::PoolingSystem::PoolMan::In()->Put<ParticleFx>(PoolFactory::PARTICLEFX, this);
}

void ParticleFx::OnDisable() {
    // A disabled effect must not recycle itself later, so the pending timer is cancelled here as
    // well.
    StopRecycleRoutine();
}
