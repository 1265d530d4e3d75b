// The per-runtime tween manager: frame updates, completion and kills, and the compaction of the
// list once no callback can be running.
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/RuntimeBound.h"

namespace engine::detail {
namespace {

// The function-local static is built on first use, and Get and Find both go through it, so they
// look at the same binding.
RuntimeBound<TweenManager>& Bound() {
    static RuntimeBound<TweenManager> bound;
    return bound;
}

// Warns as a side effect, so callers test it last in their conditions: a call that would be
// refused anyway logs nothing.
bool Nested(const TweenCore& core, const char* what) {
    if (!core.parent) return false;
    Log::Warning(std::string("a tween inside a sequence cannot be given ") + what + " on its own");
    return true;
}

}  // namespace

TweenManager::TweenManager(Runtime& runtime) {
    runtime.AddSystem(FramePhase::Animation, this, 0);
}

// Handles may still share these cores, so each is marked killed before its functions are dropped.
// No onKill runs here.
TweenManager::~TweenManager() {
    for (auto& core : active_) {
        core->lifeState = TweenLife::Killed;
        core->Release();
    }
    for (auto& core : graveyard_)
        core->Release();
}

TweenManager& TweenManager::Get() {
    return Bound().Get();
}

TweenManager* TweenManager::Find() {
    return Runtime::Instance() ? Bound().Find() : nullptr;
}

RandomGenerator& TweenRandom() {
    return TweenManager::Get().random;
}

void TweenManager::Step(FramePhase) {
    Update(Time::Delta(), Time::UnscaledDelta());
}

// Overwrites ease, autoKill and loopType with the current defaults, so settings of these made
// before this call are lost; chained setters must come after it. Sequences take Linear whatever
// defaultEase is.
void TweenManager::Add(std::shared_ptr<TweenCore> core) {
    core->ease = core->IsSequence() ? Ease::Linear : defaultEase;
    core->autoKill = defaultAutoKill;
    core->loopType = defaultLoopType;
    active_.push_back(std::move(core));
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    // A counter rather than a flag: while any walk is on the stack, Compact returns at once and
    // the indices below stay valid.
    ++updating_;
    const size_t count = active_.size();
    bool ended = false;
    // Index access: callbacks may add tweens (they start next time) or reset the list.
    for (size_t i = 0; i < count && i < active_.size(); ++i) {
        // Refers to the heap object, not the list slot, so a callback that grows active_ cannot
        // invalidate it. A Reset moves the owner to graveyard_, which is not emptied while
        // updating_ is above zero.
        TweenCore& core = *active_[i];
        if (core.lifeState != TweenLife::Active || core.parent) {
            ended = true;
            continue;
        }
        if (!core.playing) continue;
        Advance(core, core.unscaled ? unscaledDelta : scaledDelta);
        ended = ended || core.lifeState != TweenLife::Active;
    }
    --updating_;
    // Tweens killed behind the walk (by a callback, or between frames) are found on the next one.
    if (ended || !graveyard_.empty()) Compact();
}

// With a delta of 0.02 and a timeScale of 0.5 the position moves by 0.01. A step of zero still
// reaches Goto until the tween has started, so one without a delay reads its start values even
// when time is held.
void TweenManager::Advance(TweenCore& core, double delta) {
    if (core.TargetGone()) {
        EndQuietly(core);
        return;
    }
    const double step = delta * static_cast<double>(core.timeScale);
    // Held (time scale 0): nothing to apply, and the target keeps whatever else set it meanwhile.
    if (step <= 0.0 && core.started) return;
    if (!core.Goto(core.position + std::max(0.0, step), true)) return;
    // Callbacks run inside Goto may already have killed or completed it; going on would run
    // onComplete a second time.
    if (core.lifeState != TweenLife::Active || core.complete) return;
    // Both flags are set before onComplete, so a Restart made in that callback on a tween without
    // autoKill is not undone afterwards.
    core.complete = true;
    core.playing = false;
    TweenCore::Fire(core.onComplete);
    if (core.autoKill && core.lifeState == TweenLife::Active) {
        core.lifeState = TweenLife::Killed;
        TweenCore::Fire(core.onKill);
    }
}

// Runs no callback and applies no value, since what they would touch is gone. The entry stays in
// active_ until Compact.
void TweenManager::EndQuietly(TweenCore& core) {
    core.lifeState = TweenLife::Killed;
    core.playing = false;
}

bool TweenManager::Kill(TweenCore& core, bool complete) {
    if (core.lifeState != TweenLife::Active || Nested(core, "a kill")) return false;
    if (core.TargetGone()) {
        EndQuietly(core);
        return true;
    }
    // Marked first: a completion that kills the same tween again finds it gone.
    core.lifeState = TweenLife::Ending;
    if (complete) {
        core.GotoEnd(true);
        // A tween kept after completing has already had its onComplete, so only onKill is left for
        // it.
        if (core.lifeState == TweenLife::Ending && !core.complete) {
            core.complete = true;
            TweenCore::Fire(core.onComplete);
        }
    }
    if (core.lifeState != TweenLife::Ending) return true;  // reset meanwhile
    core.lifeState = TweenLife::Killed;
    core.playing = false;
    TweenCore::Fire(core.onKill);
    return true;
}

// An endless tween goes to the end of its current pass: with no delay, a duration of 2 and a
// position of 5, it lands on 6. Without callbacks onComplete is skipped, but an autoKill tween
// still runs onKill.
bool TweenManager::Complete(TweenCore& core, bool withCallbacks) {
    if (core.lifeState != TweenLife::Active || core.complete || Nested(core, "a completion")) return false;
    if (core.TargetGone()) {
        EndQuietly(core);
        return true;
    }
    core.GotoEnd(withCallbacks);
    if (core.lifeState != TweenLife::Active) return true;
    core.complete = true;
    core.playing = false;
    if (withCallbacks) TweenCore::Fire(core.onComplete);
    if (core.autoKill && core.lifeState == TweenLife::Active) {
        core.lifeState = TweenLife::Killed;
        TweenCore::Fire(core.onKill);
    }
    return true;
}

// Rewind leaves `started` set, so onStart does not run again on the new play.
bool TweenManager::Restart(TweenCore& core) {
    if (core.lifeState != TweenLife::Active || Nested(core, "a restart")) return false;
    if (core.TargetGone()) {
        EndQuietly(core);
        return true;
    }
    core.Rewind();
    core.playing = true;
    return true;
}

bool TweenManager::Rewind(TweenCore& core) {
    if (core.lifeState != TweenLife::Active || Nested(core, "a rewind")) return false;
    if (core.TargetGone()) {
        EndQuietly(core);
        return true;
    }
    core.Rewind();
    core.playing = false;
    return true;
}

bool TweenManager::Pause(TweenCore& core) {
    if (core.lifeState != TweenLife::Active || !core.playing || Nested(core, "a pause")) return false;
    core.playing = false;
    return true;
}

// A completed tween is refused, as it has nothing left to play; Restart or Rewind clears
// `complete` first.
bool TweenManager::Play(TweenCore& core) {
    if (core.lifeState != TweenLife::Active || core.playing || core.complete || Nested(core, "a play"))
        return false;
    core.playing = true;
    return true;
}

// Returns owning copies, so the caller can kill or add tweens while going through the result.
// Nested tweens are left out without a warning.
std::vector<std::shared_ptr<TweenCore>> TweenManager::Select(
    const std::function<bool(const TweenCore&)>& match) const {
    std::vector<std::shared_ptr<TweenCore>> out;
    for (const auto& core : active_) {
        if (core->lifeState == TweenLife::Active && !core->parent && match(*core)) out.push_back(core);
    }
    return out;
}

// Ends everything without running onKill and puts the defaults back for tweens added later. During
// a walk the cores wait in graveyard_ until Update compacts.
void TweenManager::Reset() {
    for (auto& core : active_) {
        core->lifeState = TweenLife::Killed;
        core->playing = false;
    }
    graveyard_.insert(graveyard_.end(), active_.begin(), active_.end());
    active_.clear();
    defaultEase = kDefaultEase;
    defaultAutoKill = true;
    defaultLoopType = LoopType::Restart;
    if (updating_ == 0) Compact();
}

// Paused tweens and completed ones that were kept count too; killed entries still waiting for
// Compact do not.
size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(active_.begin(), active_.end(), [](const auto& core) {
        return core->lifeState == TweenLife::Active && !core->parent;
    }));
}

void TweenManager::Compact() {
    if (updating_ > 0) return;
    std::erase_if(active_, [&](const std::shared_ptr<TweenCore>& core) {
        if (core->parent) return true;  // driven by its sequence from now on
        if (core->lifeState != TweenLife::Killed) return false;
        graveyard_.push_back(core);
        return true;
    });
    // Nothing runs at this point, so no callback of these can be on the stack.
    std::vector<std::shared_ptr<TweenCore>> gone;
    // Releasing destroys captured objects, whose destructors may call back into the manager, so
    // the loop runs over a local list that such calls cannot change.
    gone.swap(graveyard_);
    for (auto& core : gone)
        core->Release();
}

}  // namespace engine::detail
