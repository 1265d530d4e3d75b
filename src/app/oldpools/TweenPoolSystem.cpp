// Cached tweens per transform, restarted or played backwards.
#include "app/oldpools/TweenPoolSystem.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"
#include "foundation/RunState.h"

namespace {

struct Cached {
    engine::Ref<engine::Object> owner;  // an address reused by a new transform is not the same one
    engine::Tween tween;
    engine::Tween backwards;  // drives the tween back to its start while it runs
};

// Keyed by the transform's identity; only the address of a live owner identifies it.
std::unordered_map<const engine::Transform*, Cached>& Cache() {
    struct Slot {
        std::unordered_map<const engine::Transform*, Cached> value;
    };
    return RunState<Slot>().value;
}

// The live entry of the transform; stale ones (owner gone, tween killed elsewhere) are dropped.
Cached* Find(const engine::Transform* target) {
    if (target == nullptr) return nullptr;
    auto& cache = Cache();
    const auto it = cache.find(target);
    if (it == cache.end()) return nullptr;
    if (it->second.owner.Get() != &target->Owner() || !it->second.tween.IsActive()) {
        it->second.backwards.Kill();
        cache.erase(it);
        return nullptr;
    }
    return &it->second;
}

Cached* FindOrMake(engine::Transform* transform, const TweenPoolSystem::TweenFactory& onTween) {
    if (Cached* cached = Find(transform)) return cached;
    if (transform == nullptr || !onTween) return nullptr;
    engine::Tween tween = onTween();
    if (!tween.IsActive()) return nullptr;
    tween.SetAutoKill(false);
    Cached entry{engine::Ref<engine::Object>(&transform->Owner()), tween, {}};
    return &(Cache()[transform] = std::move(entry));
}

bool Moving(const Cached& cached) {
    return cached.tween.IsPlaying() || cached.backwards.IsPlaying();
}

}  // namespace

engine::Tween TweenPoolSystem::GetTweener(const engine::Transform* target) {
    const Cached* cached = Find(target);
    return cached ? cached->tween : engine::Tween();
}

bool TweenPoolSystem::IsTweener(const engine::Transform* target) {
    return Find(target) != nullptr;
}

engine::Tween TweenPoolSystem::Play(engine::Transform* transform, const TweenFactory& onTween,
                                    bool isRestart) {
    Cached* cached = FindOrMake(transform, onTween);
    if (cached == nullptr) return {};
    if (isRestart || !Moving(*cached)) {
        cached->backwards.Kill();
        cached->tween.Restart();
    }
    return cached->tween;
}

engine::Tween TweenPoolSystem::PlayBackwards(engine::Transform* transform, const TweenFactory& onTween,
                                             bool isRestart) {
    Cached* cached = FindOrMake(transform, onTween);
    if (cached == nullptr) return {};
    if (!isRestart && Moving(*cached)) return cached->tween;
    cached->backwards.Kill();
    // The tween itself holds still while a driver moves its timeline back, at its own speed and on
    // its own clock, running its update callbacks on the way.
    const std::shared_ptr<engine::detail::TweenCore> core = cached->tween.Core();
    cached->tween.Pause();
    const double from = core->position;
    if (from <= 0.0) return cached->tween;
    const float speed = core->timeScale > 0.0f ? core->timeScale : 1.0f;
    const std::weak_ptr<engine::detail::TweenCore> weak = core;
    cached->backwards =
        engine::Tween::Virtual(static_cast<float>(from), 0.0f, static_cast<float>(from / speed),
                               [weak](float position) {
                                   const auto live = weak.lock();
                                   if (!live || !live->Alive()) return;
                                   // Back from the end, it is no longer complete.
                                   live->complete = false;
                                   live->Goto(position, true);
                               })
            .SetEase(engine::Ease::Linear)
            .SetUpdate(core->unscaled);
    return cached->tween;
}

void TweenPoolSystem::Pause(const engine::Transform* transform) {
    if (Cached* cached = Find(transform)) {
        cached->tween.Pause();
        cached->backwards.Pause();
    }
}

void TweenPoolSystem::Kill(const engine::Transform* transform) {
    if (Cached* cached = Find(transform)) {
        cached->backwards.Kill();
        cached->tween.Kill();
        Cache().erase(transform);
    }
}

bool TweenPoolSystem::IsPlaying(const engine::Transform* transform) {
    const Cached* cached = Find(transform);
    return cached != nullptr && Moving(*cached);
}

size_t TweenPoolSystem::Count() {
    size_t live = 0;
    for (const auto& [transform, cached] : Cache()) {
        if (cached.owner && cached.tween.IsActive()) ++live;
    }
    return live;
}
