// TweenCore: the settings, state and timeline of one tween or sequence, shared by its handles and
// the tween manager. Engine-internal; game code uses Tween, Sequence and Tweens.
//
// A tween's timeline runs from 0 through its delay and then its passes (loops); Goto moves it to a
// position on that timeline, applies the value there and runs the callbacks passed on the way.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"

namespace engine::detail {

class SequenceCore;

// Active: playing or paused. Ending: being completed by a kill, its callbacks running. Killed: gone.
enum class TweenLife : uint8_t { Active, Ending, Killed };

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // --- settings ---
    double duration = 0;  // seconds of one pass
    double delay = 0;     // seconds before the first pass
    int loops = 1;        // passes; -1 for endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    EaseParams easeParams;
    std::shared_ptr<const Curve> curve;  // when set, replaces the ease
    float timeScale = 1;                 // multiplies the frame time given to this tween
    bool unscaled = false;               // advances on unscaled time (ignores the time scale)
    bool autoKill = true;                // killed when it completes
    bool relative = false;               // the end value is an offset from the start value
    const void* target = nullptr;        // the key Tweens::Kill(target) finds it by
    Ref<Lifetime> life;                  // when set, the tween ends quietly once this is destroyed
    bool hasLife = false;
    TweenId id;
    std::function<void()> onStart;         // once, when the delay is over and the start values are read
    std::function<void()> onUpdate;        // after every change of value
    std::function<void()> onStepComplete;  // at the end of every pass
    std::function<void()> onComplete;      // once, at the end of the last pass
    std::function<void()> onKill;          // once, when the tween is killed (by completing or by a call)

    // --- state ---
    TweenLife lifeState = TweenLife::Active;
    bool playing = true;
    bool started = false;   // start values read
    bool complete = false;  // reached its end (and ran onComplete when it did so by playing)
    bool atEnd = false;
    SequenceCore* parent = nullptr;  // the sequence it is nested in
    double position = 0;             // seconds on its own timeline, delay included
    int completedLoops = 0;

    bool Alive() const { return lifeState != TweenLife::Killed; }
    bool TargetGone() const { return hasLife && !life; }
    bool Endless() const { return loops < 0; }
    // Delay and every pass, in seconds; infinity for endless loops.
    double Span() const;
    // The shape of the ease (or curve) at progress t of a pass.
    float EaseProgress(float t) const;
    // The eased progress of a pass, turned round on the backward passes of a yoyo.
    float PassProgress(int loop, double fraction) const;

    // Moves to a timeline position, applying the value and, when `callbacks`, running onStart,
    // onUpdate and onStepComplete on the way. True when this call reached the end of the last pass.
    bool Goto(double newPosition, bool callbacks);
    // Jumps to the end value: the end of the last pass, or of the current pass for endless loops.
    void GotoEnd(bool callbacks);
    // Back to the start of the timeline; a tween that had started shows its start values again.
    void Rewind();

    virtual bool IsSequence() const { return false; }
    // Runs a callback, reporting what it throws to the runtime.
    static void Fire(const std::function<void()>& callback);
    // Drops every function it holds (and whatever they captured). Called once it is killed and no
    // callback of it can be running.
    virtual void Release();

protected:
    // Reads the start values (once, when the delay is over).
    virtual void Startup() {}
    // Applies the value at a fraction (0..1) of a pass.
    virtual void Render(int loop, double fraction, bool callbacks) = 0;
    // Shows the start values again.
    virtual void RewindValues() { Render(0, 0.0, false); }
};

// A tween that changes nothing: intervals and delayed calls.
class EmptyTween final : public TweenCore {
protected:
    void Render(int, double, bool) override {}
};

}  // namespace engine::detail
