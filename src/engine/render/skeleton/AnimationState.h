// AnimationState: tracks of animations for one skeleton. Set replaces what a track plays, Add
// queues after it; Update advances time and raises the notifications; Apply poses a skeleton.
//
// Notifications (start, interrupt, end, complete, event) are raised in the order they happen,
// after the call that caused them has finished its work: inside Update, or at the end of
// Set/Add/Clear. A handler may set or clear animations. Rules:
// - complete comes at the end of every pass, so a looping animation completes once per loop;
// - events fire for the times passed, across loop ends and several loops in one update; an event
//   at the very end of a pass fires before that pass's complete, one at 0 right after it;
// - an animation replaced (or cleared) before its end never completes, nor fires its remaining
//   events, even ones already passed in the update that replaced it;
// - a track's time scale is the state's times the entry's; 0 holds everything.
// Poses are not blended: the highest track that keys a bone decides it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/skeleton/Skeleton.h"
#include "engine/render/skeleton/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(SkeletonDataPtr data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& Data() const { return *data_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Plays an animation on a track at once, replacing what it played (interrupt, end) and what was
    // queued on it. Null (with a log line) for a name the skeleton lacks or a track outside
    // 0..kMaxTracks-1.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    // Queues an animation after the last one on the track. delay > 0: seconds after that one starts;
    // delay <= 0: at the end of its current pass, plus delay. On an empty track it starts at once
    // (after a positive delay).
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // The empty animation: the track goes back to the set-up pose, completes, and is then cleared.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration = 0);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration = 0, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();

    // What the track plays now, or null.
    TrackEntry* GetCurrent(int track) const;
    TrackEntryPtr GetCurrentPtr(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` seconds times the time scales.
    void Update(float delta);
    // Poses the skeleton: bones from their set-up pose plus the keys of every track, and keyed
    // attachments. The skeleton must be made from the same data.
    void Apply(Skeleton& skeleton) const;

    // Notifications of every entry, after the entry's own.
    Event<TrackEntry&> onStart;
    Event<TrackEntry&> onInterrupt;
    Event<TrackEntry&> onEnd;
    Event<TrackEntry&> onComplete;
    Event<TrackEntry&, const SkeletonEvent&> onEvent;

private:
    enum class Kind { Start, Interrupt, End, Complete, Event };
    struct Notice {
        Kind kind;
        TrackEntryPtr entry;
        SkeletonEvent event;
    };

    bool ValidTrack(int track) const;
    const AnimationData* Find(std::string_view name) const;
    TrackEntryPtr NewEntry(int track, const AnimationData& animation, bool loop, bool empty);
    TrackEntryPtr Set(int track, const AnimationData& animation, bool loop, bool empty);
    TrackEntryPtr Add(int track, const AnimationData& animation, bool loop, float delay, bool empty);
    void Retire(const TrackEntryPtr& entry, bool interrupted);
    void Advance(int track, double delta);
    void Play(const TrackEntryPtr& entry, double from, double to);
    void FireEvents(const TrackEntryPtr& entry, double low, double high, bool includeLow);
    void Queue(Kind kind, const TrackEntryPtr& entry, SkeletonEvent event = {});
    void Drain();

    SkeletonDataPtr data_;
    AnimationData empty_;
    float timeScale_ = 1.0f;
    std::vector<TrackEntryPtr> tracks_;
    std::vector<Notice> queue_;
    bool draining_ = false;
    size_t drainIndex_ = 0;
};

}  // namespace engine
