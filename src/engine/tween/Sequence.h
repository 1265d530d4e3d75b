// Sequence: a tween made of other tweens and callbacks placed on one timeline.
//
//   Sequence::Create()
//       .Append(TransformTweens::Scale(tf, 1.2f, 0.1f))
//       .Append(TransformTweens::Scale(tf, 1.0f, 0.1f))
//       .InsertCallback(0.1f, [] { ... })
//       .SetLoops(-1, LoopType::Yoyo);
//
// Tweens are added before the sequence starts (it starts in the next animation step); once nested
// they are driven by the sequence only. A nested tween reads its start value when the sequence first
// reaches it, so tweens appended one after another on the same property follow on from each other.
// The sequence's own ease (Linear unless set) shapes its whole timeline. Restart and incremental
// loops both start each pass again from the start values; callbacks run once per pass, forwards,
// and on the way back of a yoyo pass except at the two turning points.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    // A new, empty sequence (needs a runtime).
    static Sequence Create();

    // At the current end of the timeline.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween added last.
    Sequence& Join(const Tween& tween);
    // At a time (seconds from the start of the sequence).
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback) {
        return InsertCallback(0.0f, std::move(callback));
    }
    // Empty time at the end, or at the start (shifting everything).
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenHandle(std::move(core)) {}
    bool Accepts(const Tween& tween) const;
};

}  // namespace engine
