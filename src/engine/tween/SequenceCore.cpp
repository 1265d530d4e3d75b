// Sequences: their timeline of nested tweens and callbacks, passes and yoyo turns.
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::detail {
namespace {
// Lies before every possible item start, so the first forward move meets item.start > from even
// for a callback at 0 seconds. With 0 in its place that callback would be missed.
constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();

// A nested tween whose target was destroyed ends quietly; the rest of the sequence plays on.
bool SkipGone(TweenCore& tween) {
    // True tells the caller to pass this tween by: it was dead already, or its target is gone and
    // it is marked killed here.
    if (!tween.TargetGone()) return !tween.Alive();
    tween.lifeState = TweenLife::Killed;
    return true;
}
}  // namespace

bool SequenceCore::Holds(const TweenCore* tween) const {
    // The search goes down through nested sequences and comes to an end because CanAdd refuses a
    // sequence that already holds this one.
    if (tween == this) return true;
    for (const Item& item : items_) {
        if (!item.tween) continue;
        if (item.tween.get() == tween) return true;
        if (item.tween->IsSequence() && static_cast<const SequenceCore&>(*item.tween).Holds(tween))
            return true;
    }
    return false;
}

// The first check that fails sets *why. On success *why is left untouched, so the caller must give
// it a value beforehand.
bool SequenceCore::CanAdd(const TweenCore& tween, const char** why) const {
    if (started) {
        *why = "the sequence has started";
    } else if (!Alive()) {
        *why = "the sequence was killed";
    } else if (!tween.Alive()) {
        *why = "the tween was killed";
    } else if (tween.parent) {
        *why = "the tween is already in a sequence";
    } else if (tween.started) {
        *why = "the tween has started";
    } else if (tween.IsSequence() && static_cast<const SequenceCore&>(tween).Holds(this)) {
        *why = "a sequence cannot hold itself";
    } else {
        return true;
    }
    return false;
}

// Checks nothing about the tween itself, so callers ask CanAdd first.
void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    at = std::max(0.0, at);
    // Has to happen before Span() is used below, because the timeline needs a finite length.
    if (tween->Endless()) {
        Log::Warning("an endless tween inside a sequence plays one pass");
        tween->loops = 1;
    }
    tween->parent = this;
    tween->playing = false;
    // The end moves only when the new tween reaches past it: in a 2 s sequence a 1 s tween at 0.5
    // leaves 2, while at 1.5 it gives 2.5.
    duration = std::max(duration, at + tween->Span());
    lastStart_ = at;
    items_.push_back(Item{at, std::move(tween), {}});
}

// A callback past the end stretches the timeline to its time, but lastStart_ stays, so a later
// Join still lines up with the last tween.
void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    at = std::max(0.0, at);
    duration = std::max(duration, at);
    items_.push_back(Item{at, nullptr, std::move(callback)});
}

void SequenceCore::PrependInterval(double seconds) {
    seconds = std::max(0.0, seconds);
    for (Item& item : items_)
        item.start += seconds;
    duration += seconds;
    // Moves along with the items: when the last tween goes from 1 to 1.5, Join has to follow it
    // there.
    lastStart_ += seconds;
}

void SequenceCore::Startup() {
    // Items are stored in the order they were added, and Prepend adds at the back too.
    // MoveTimeline needs them in order of time, and the stable sort keeps items with equal starts
    // in the order they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    lastLoop_ = 0;
    lastTime_ = kBeforeStart;
}

void SequenceCore::MoveTimeline(double from, double to, bool callbacks) {
    if (to >= from) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.tween) {
                if (to < item.start) continue;
                TweenCore& tween = *item.tween;
                if (SkipGone(tween)) continue;
                // Past its end a tween is held at its span: one starting at 1 and lasting 0.5 gets
                // 0.5 when the timeline jumps to 3, so a long step still lands on the end value.
                const double local = std::min(to - item.start, tween.Span());
                // A finished tween stays at its span, and without this it would be moved there
                // again at every later step.
                if (tween.started && local == tween.position) continue;
                if (tween.Goto(local, callbacks) && callbacks) Fire(tween.onComplete);
            } else if (callbacks && item.start > from && item.start <= to) {
                Fire(item.callback);
            }
            // A callback may have killed this sequence, and then nothing further on the timeline
            // may run.
            if (lifeState == TweenLife::Killed) return;
        }
        return;
    }
    // Going from last to first lets the earliest of several tweens on one property write last, so
    // its start value is the one that remains.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween) {
            TweenCore& tween = *item.tween;
            if (!tween.started || SkipGone(tween)) continue;
            // A move to kBeforeStart gives minus infinity here, which the clamp turns into 0, the
            // tween's own start.
            const double local = std::clamp(to - item.start, 0.0, tween.Span());
            if (local == tween.position) continue;
            tween.Goto(local, callbacks);
        } else if (callbacks && item.start < from && item.start > to) {
            Fire(item.callback);
        }
        if (lifeState == TweenLife::Killed) return;
    }
}

void SequenceCore::Render(int loop, double fraction, bool callbacks) {
    const double time = static_cast<double>(PassProgress(loop, fraction)) * duration;
    // Example for linear yoyo passes of 2 s: a step from 1.8 in pass 0 to 0.5 s into pass 1 first
    // moves 1.8 to 2, then 2 back to 1.5.
    if (loop != lastLoop_) {
        // Finish the pass it was in, in that pass's direction, then set up the new one.
        MoveTimeline(lastTime_, Forward(lastLoop_) ? duration : 0.0, callbacks);
        if (lifeState == TweenLife::Killed) return;
        if (loopType == LoopType::Yoyo) {
            lastTime_ = Forward(loop) ? 0.0 : duration;
        } else {
            // Restart and incremental passes both start over from the start values.
            MoveTimeline(duration, kBeforeStart, false);
            lastTime_ = kBeforeStart;
        }
        lastLoop_ = loop;
    }
    MoveTimeline(lastTime_, time, callbacks);
    lastTime_ = time;
}

void SequenceCore::RewindValues() {
    // When lastTime_ is still kBeforeStart, a move from there to kBeforeStart would count as
    // forwards and reset nothing. Starting from duration makes it a backward move.
    MoveTimeline(lastTime_ == kBeforeStart ? duration : lastTime_, kBeforeStart, false);
    lastLoop_ = 0;
    lastTime_ = kBeforeStart;
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (Item& item : items_) {
        if (item.tween) {
            // Marked killed before its own Release(), since a nested tween does not outlive the
            // sequence that drives it.
            item.tween->lifeState = TweenLife::Killed;
            item.tween->Release();
        }
        item.callback = nullptr;
    }
}

}  // namespace engine::detail
