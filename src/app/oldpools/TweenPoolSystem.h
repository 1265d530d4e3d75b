// TweenPoolSystem: one reusable tween per transform, made on first use, kept after it completes
// and replayed from its start (or backwards) instead of being made again.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

class TweenPoolSystem {
public:
    // Makes the transform's tween on first use; a sequence is passed as its Tween.
    using TweenFactory = std::function<engine::Tween()>;

    // The cached tween of the transform; an empty handle when there is none.
    static engine::Tween GetTweener(const engine::Transform* target);
    static bool IsTweener(const engine::Transform* target);
    // Caches the tween onTween makes when there is none (kept after completing), then restarts it
    // from its start, delay included, when isRestart is set or it is not playing.
    static engine::Tween Play(engine::Transform* transform, const TweenFactory& onTween, bool isRestart);
    // The same, but plays it backwards from where it stands to its start instead of restarting it.
    static engine::Tween PlayBackwards(engine::Transform* transform, const TweenFactory& onTween,
                                       bool isRestart);
    // Pauses the cached tween, forwards or backwards.
    static void Pause(const engine::Transform* transform);
    // Stops the cached tween without completing it and forgets it.
    static void Kill(const engine::Transform* transform);

    // Whether the cached tween is moving, forwards or backwards.
    static bool IsPlaying(const engine::Transform* transform);
    static size_t Count();
};
