// TweenManager: the current runtime's running tweens, advanced in the frame's animation step, and
// the kill, complete and play controls that act on them. Engine-internal; game code uses Tweens.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

class TweenManager final : public FrameSystem {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The current runtime's manager, made on first use.
    static TweenManager& Get();
    // Null when the current runtime has made no tween yet (or there is no runtime).
    static TweenManager* Find();

    void Detach(Runtime& runtime) { runtime.RemoveSystem(this); }
    void Step(FramePhase phase) override;

    // Starts managing a new tween with the current defaults.
    void Add(std::shared_ptr<TweenCore> core);
    // Advances every playing tween: scaled ones by `scaledDelta`, unscaled ones by `unscaledDelta`
    // (seconds), each times its own time scale. Tweens added meanwhile start on the next call.
    void Update(double scaledDelta, double unscaledDelta);

    // Controls on one top-level tween (nested tweens are controlled through their sequence).
    // Kill with complete jumps to the end value and runs onComplete (unless it ran already) and
    // onKill; a tween whose target is gone ends without any callback.
    bool Kill(TweenCore& core, bool complete);
    bool Complete(TweenCore& core, bool withCallbacks);
    bool Restart(TweenCore& core);
    bool Rewind(TweenCore& core);
    bool Pause(TweenCore& core);
    bool Play(TweenCore& core);

    // The live top-level tweens for which `match` holds, in start order.
    std::vector<std::shared_ptr<TweenCore>> Select(const std::function<bool(const TweenCore&)>& match) const;
    // Kills every tween without callbacks and restores the default settings.
    void Reset();

    size_t Count() const;

    Ease defaultEase = kDefaultEase;
    bool defaultAutoKill = true;
    LoopType defaultLoopType = LoopType::Restart;
    RandomGenerator random{0x7eed};  // shakes and scrambles, apart from the game's own draws

private:
    void Advance(TweenCore& core, double delta);
    void EndQuietly(TweenCore& core);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> active_;
    // Killed by Reset while callbacks may still be running: released at the next compaction.
    std::vector<std::shared_ptr<TweenCore>> graveyard_;
    int updating_ = 0;
};

// The generator shakes and scrambled texts draw from.
RandomGenerator& TweenRandom();

}  // namespace engine::detail
