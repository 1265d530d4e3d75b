// SequenceCore: a tween whose timeline holds other tweens and callbacks at given times.
// Engine-internal; game code builds sequences through engine::Sequence.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Item {
        double start = 0;                  // seconds on the sequence's timeline
        std::shared_ptr<TweenCore> tween;  // a nested tween, or
        std::function<void()> callback;    // a callback at that time
    };

    bool IsSequence() const override { return true; }
    // True when the tween is this sequence or nested somewhere inside it.
    bool Holds(const TweenCore* tween) const;
    // Whether a tween may still be added (not started, not nested, not this sequence's own parent).
    bool CanAdd(const TweenCore& tween, const char** why) const;

    void Insert(double at, std::shared_ptr<TweenCore> tween);
    void Append(std::shared_ptr<TweenCore> tween) { Insert(duration, std::move(tween)); }
    void Join(std::shared_ptr<TweenCore> tween) { Insert(lastStart_, std::move(tween)); }
    void InsertCallback(double at, std::function<void()> callback);
    void AppendInterval(double seconds) { duration += std::max(0.0, seconds); }
    void PrependInterval(double seconds);

    const std::vector<Item>& Items() const { return items_; }
    void Release() override;

protected:
    void Startup() override;
    void Render(int loop, double fraction, bool callbacks) override;
    void RewindValues() override;

private:
    // Moves the timeline from one position to another: forwards, nested tweens in order of their
    // start and callbacks with from < time <= to; backwards, in reverse order and callbacks with
    // to < time < from (so the turn of a yoyo runs no callback twice).
    void MoveTimeline(double from, double to, bool callbacks);
    bool Forward(int loop) const { return !(loopType == LoopType::Yoyo && (loop % 2) == 1); }

    std::vector<Item> items_;
    double lastStart_ = 0;  // where Join places the next tween
    int lastLoop_ = 0;
    double lastTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine::detail
