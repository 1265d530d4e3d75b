// TrackEntry: one animation played on one track of an animation state, with its own loop flag,
// time scale, delay and notifications. Held by shared pointer: a handle stays valid after the entry
// has ended (it then only answers questions).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace engine {

// A named event keyed into an animation, as it fires.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;  // seconds into the animation
};

class TrackEntry {
public:
    const AnimationData& Animation() const { return *animation_; }
    const std::string& AnimationName() const { return animation_->name; }
    bool IsEmptyAnimation() const { return empty_; }
    int TrackIndex() const { return track_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Multiplies the state's time scale for this entry (0 holds it).
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds after the previous entry on the track starts (for queued entries).
    float Delay() const { return static_cast<float>(delay_); }
    // Accepted for callers that ask for a cross-fade; poses are not blended.
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds; }

    // Seconds since it began (negative while it waits for its delay).
    float TrackTime() const { return static_cast<float>(trackTime_); }
    // The time in the animation: wrapped for loops, held at the end otherwise.
    float AnimationTime() const;
    float Duration() const { return animation_->duration; }
    // At least one pass has reached its end.
    bool IsComplete() const { return completedPasses_ > 0; }
    int CompletedPasses() const { return completedPasses_; }
    // Replaced, cleared or ended: it will not play or notify again.
    bool HasEnded() const { return ended_; }

    // Notifications of this entry; the state's own come after these.
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;  // replaced by another animation before it ended
    Event<TrackEntry&> onEnd;        // will not be applied any more (after an interrupt, or cleared)
    Event<TrackEntry&> onComplete;   // at the end of every pass (each loop of a looping animation)
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    friend class AnimationState;

    SkeletonDataPtr data_;  // keeps the animation alive
    const AnimationData* animation_ = nullptr;
    bool empty_ = false;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    float mixDuration_ = 0.0f;
    double delay_ = 0;      // seconds of the previous entry's time at which this one starts
    double trackTime_ = 0;  // seconds
    bool begun_ = false;    // its events at time 0 have had their chance
    int completedPasses_ = 0;
    size_t cutoff_ = static_cast<size_t>(-1);  // notices of its playing from this queue place on are dropped
    bool ended_ = false;
    std::shared_ptr<TrackEntry> next_;  // queued after it
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace engine
