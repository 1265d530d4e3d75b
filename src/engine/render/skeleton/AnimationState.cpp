// Animation tracks: queues, time, passes, events and completions, and posing.
#include "engine/render/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Frame times summed up drift a little: 60 steps of 1/60 s must end a one-second animation.
constexpr double kSlack = 1e-6;
// More passes than this in one update are not each reported (a tiny animation and a huge step).
constexpr int kMaxPassesPerUpdate = 1000;

// Needs at least one key, sorted by time. A time before the first key gives the first key, and one
// after the last gives the last, both with progress 0. A key exactly at `time` counts as reached,
// and of several at the same time the last one wins.
template <class Key>
const Key* Segment(const std::vector<Key>& keys, float time, float& progress) {
    // The key at or before `time`; progress (0..1) towards the next one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    if (next == keys.begin()) {
        progress = 0;
        return &keys.front();
    }
    const Key& key = *(next - 1);
    if (next == keys.end()) {
        progress = 0;
        return &key;
    }
    const float span = next->time - key.time;
    // The curve reshapes the plain fraction: between keys at 1 and 3, time 1.5 hands it 0.25.
    progress = span > 0 ? key.curve.Apply((time - key.time) / span) : 1.0f;
    return &key;
}

glm::vec2 SampleVector(const std::vector<VectorKey>& keys, float time) {
    float p = 0;
    const VectorKey* key = Segment(keys, time, p);
    // Holding the value on the last key also keeps key + 1 inside the list.
    if (p <= 0 || key == &keys.back()) return {key->x, key->y};
    const VectorKey& next = *(key + 1);
    return {key->x + (next.x - key->x) * p, key->y + (next.y - key->y) * p};
}

// Blends the plain numbers and does not look for the shorter way round: keys of 350 and 10 give
// 180 at the halfway point.
float SampleAngle(const std::vector<AngleKey>& keys, float time) {
    float p = 0;
    const AngleKey* key = Segment(keys, time, p);
    if (p <= 0 || key == &keys.back()) return key->angle;
    return key->angle + ((key + 1)->angle - key->angle) * p;
}

}  // namespace

// Turns the ever-growing track time into a time within the animation. With duration 2 and track
// time 5, a looping entry gives 1 and any other stays at 2. An entry still in its delay gives 0.
float TrackEntry::AnimationTime() const {
    const double duration = animation_->duration;
    if (trackTime_ <= 0 || duration <= 0) return 0.0f;
    if (!loop_) return static_cast<float>(std::min(trackTime_, duration));
    return static_cast<float>(std::fmod(trackTime_, duration));
}

AnimationState::AnimationState(SkeletonDataPtr data) : data_(std::move(data)) {
    empty_.name = "<empty>";
}

// Guards the callers that grow tracks_ to hold the given index.
bool AnimationState::ValidTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error("skeleton \"" + data_->Name() + "\": no track " + std::to_string(track));
    return false;
}

const AnimationData* AnimationState::Find(std::string_view name) const {
    const AnimationData* animation = data_->FindAnimation(name);
    if (!animation)
        Log::Error("skeleton \"" + data_->Name() + "\" has no animation \"" + std::string(name) + "\"");
    return animation;
}

// animation_ is a plain pointer, into the data for a named animation and to this state's empty_
// for an empty one. Empty entries never loop, so they can complete and leave their track.
TrackEntryPtr AnimationState::NewEntry(int track, const AnimationData& animation, bool loop, bool empty) {
    auto entry = std::make_shared<TrackEntry>();
    entry->data_ = data_;
    entry->animation_ = &animation;
    entry->empty_ = empty;
    entry->track_ = track;
    entry->loop_ = loop && !empty;
    return entry;
}

// Ends an entry and everything queued behind it, but leaves the track slot for the caller to
// replace or clear. Queued entries are only marked as ended and get no notices, since they never
// started.
void AnimationState::Retire(const TrackEntryPtr& entry, bool interrupted) {
    // What was queued after it never starts.
    for (TrackEntryPtr queued = entry->next_; queued; queued = queued->next_)
        queued->ended_ = true;
    entry->next_ = nullptr;
    entry->ended_ = true;
    // Nothing of its playing that comes after this moment is reported: when a handler replaces it,
    // the notices still queued behind that handler's are dropped.
    entry->cutoff_ = draining_ ? drainIndex_ + 1 : queue_.size();
    // These two come after the cutoff, yet they are still delivered because Drain tests it only
    // for Complete and Event. If the handler of notice 3 replaces the entry, the cutoff is 4 and
    // its later Complete and Event notices are dropped.
    if (interrupted) Queue(Kind::Interrupt, entry);
    Queue(Kind::End, entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationData* animation = ValidTrack(track) ? Find(name) : nullptr;
    return animation ? Set(track, *animation, loop, false) : nullptr;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntryPtr entry = Set(track, empty_, false, true);
    entry->mixDuration_ = mixDuration;
    return entry;
}

// The old entry retires before the new one is queued, so handlers hear Interrupt, End and then
// Start. Those handlers run in Drain and may replace the new entry, so the one returned can
// already have ended.
TrackEntryPtr AnimationState::Set(int track, const AnimationData& animation, bool loop, bool empty) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    if (tracks_[track]) Retire(tracks_[track], true);
    TrackEntryPtr entry = NewEntry(track, animation, loop, empty);
    tracks_[track] = entry;
    Queue(Kind::Start, entry);
    Drain();
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationData* animation = ValidTrack(track) ? Find(name) : nullptr;
    return animation ? Add(track, *animation, loop, delay, false) : nullptr;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntryPtr entry = Add(track, empty_, false, delay, true);
    entry->mixDuration_ = mixDuration;
    return entry;
}

TrackEntryPtr AnimationState::Add(int track, const AnimationData& animation, bool loop, float delay,
                                  bool empty) {
    if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<size_t>(track) + 1);
    TrackEntryPtr entry = NewEntry(track, animation, loop, empty);
    TrackEntry* last = tracks_[track].get();
    while (last && last->next_)
        last = last->next_.get();
    if (!last) {
        // On a free track the entry becomes current at once and its delay is a negative time: 0.5
        // starts it at -0.5. Start is reported now, while events and completion wait until the
        // time reaches 0.
        entry->trackTime_ = -std::max(0.0, static_cast<double>(delay));
        tracks_[track] = entry;
        Queue(Kind::Start, entry);
        Drain();
        return entry;
    }
    // A positive delay is counted on the clock of the entry before it, from that entry's start and
    // not from now.
    double start = delay;
    if (delay <= 0) {
        // The end of the pass it is in (its first pass when it has not started yet).
        const double duration = last->animation_->duration;
        // Without a loop, the end is the duration, or the present time if that is already past.
        // For a loop of duration 2 at time 5, the present pass ends at 6, so a delay of -0.5
        // starts the next entry at 5.5.
        double end = std::max(duration, last->trackTime_);
        if (last->loop_ && duration > 0)
            end = duration * (1.0 + std::floor((std::max(0.0, last->trackTime_) + kSlack) / duration));
        start = std::max(0.0, end + delay);
    }
    entry->delay_ = start;
    last->next_ = entry;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    // An unknown or empty track is ignored here without an error in the log.
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track]) return;
    Retire(tracks_[track], false);
    // The slot is emptied before handlers run, so an animation that a handler sets on this track
    // is not wiped.
    tracks_[track] = nullptr;
    Drain();
}

// All tracks are retired before any notice goes out; draining inside the loop would let a handler
// start an animation that a later turn then clears.
void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (!tracks_[i]) continue;
        Retire(tracks_[i], false);
        tracks_[i] = nullptr;
    }
    Drain();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return GetCurrentPtr(track).get();
}

TrackEntryPtr AnimationState::GetCurrentPtr(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track];
}

// Tracks only queue notices while they advance; handlers hear of them once every track has moved.
void AnimationState::Update(float delta) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (!tracks_[i]) continue;
        Advance(static_cast<int>(i), static_cast<double>(delta) * timeScale_);
    }
    Drain();
}

void AnimationState::Advance(int track, double delta) {
    TrackEntryPtr entry = tracks_[track];
    double step = delta * entry->timeScale_;
    // Each turn plays the current entry; when the next one is due it takes over with what is left.
    for (int guard = 0; guard <= kMaxPassesPerUpdate && entry; ++guard) {
        const double from = entry->trackTime_;
        // A negative step counts as 0, so track time never runs backwards.
        const double to = from + std::max(0.0, step);
        TrackEntryPtr next = entry->next_;
        if (next && to + kSlack >= next->delay_) {
            // The due time may already lie behind the present time, in which case the next entry
            // takes over right away.
            const double at = std::max(from, next->delay_);
            Play(entry, from, at);
            entry->trackTime_ = at;
            const double left = to - at;
            // The remainder is in the old entry's time, so its scale is divided out and the new
            // one's applied: 0.4 left at scale 2 becomes 0.2 at scale 1. A remainder just below 0,
            // which the slack allows, is clamped on the next turn.
            step = entry->timeScale_ > 0 ? left * next->timeScale_ / entry->timeScale_ : 0.0;
            // Unlinked first, because Retire would otherwise mark the entry taking over, and all
            // behind it, as ended.
            entry->next_ = nullptr;
            Retire(entry, true);
            tracks_[track] = next;
            Queue(Kind::Start, next);
            entry = next;
            continue;
        }
        Play(entry, from, to);
        entry->trackTime_ = to;
        // An empty animation has done its work once it completed: the track is cleared.
        if (entry->empty_ && entry->completedPasses_ > 0 && !entry->next_) {
            // This is an end of its own accord, so End is reported without Interrupt.
            Retire(entry, false);
            tracks_[track] = nullptr;
        }
        return;
    }
}

// Queues the events and completions between two track times; moving trackTime_ is left to Advance.
void AnimationState::Play(const TrackEntryPtr& self, double from, double to) {
    TrackEntry& entry = *self;
    if (to < 0) return;  // still waiting for its delay
    // The first stretch includes events at its very start. Later ones leave theirs out, since the
    // stretch before already reported that moment.
    bool first = !entry.begun_;
    if (from < 0) {
        from = 0;
        first = true;
    }
    entry.begun_ = true;
    const double duration = entry.animation_->duration;
    // This also keeps the divisions by duration below away from zero.
    if (duration <= kSlack) {
        // Nothing to play: its events and its one completion happen at once.
        if (entry.completedPasses_ == 0) {
            FireEvents(self, 0, 0, true);
            ++entry.completedPasses_;
            Queue(Kind::Complete, self);
        }
        return;
    }
    if (!entry.loop_) {
        // Track time goes on climbing after the end, but a finished entry must not report its
        // events again.
        if (entry.completedPasses_ > 0) return;
        FireEvents(self, from, std::min(to, duration), first);
        if (to + kSlack >= duration) {
            ++entry.completedPasses_;
            Queue(Kind::Complete, self);
        }
        return;
    }
    // With duration 1, going from 0.9 to 2.3 reports events after 0.9 up to 1, a completion, 0 to
    // 1, a second completion, and then 0 to 0.3. The slack counts a time of 0.9999999 as the start
    // of the second pass, and max() then keeps low from falling below 0.
    double pass = std::floor((from + kSlack) / duration);
    double low = std::max(0.0, from - pass * duration);
    bool includeLow = first;
    for (int guard = 0; guard < kMaxPassesPerUpdate; ++guard) {
        const double passEnd = (pass + 1) * duration;
        if (to + kSlack < passEnd) {
            FireEvents(self, low, to - pass * duration, includeLow);
            return;
        }
        FireEvents(self, low, duration, includeLow);
        ++entry.completedPasses_;
        Queue(Kind::Complete, self);
        pass += 1;
        low = 0;
        // A new pass has not reported its start yet, so events at time 0 fire again on every loop.
        includeLow = true;
    }
}

// Needs the events sorted by time, as it stops at the first one beyond `high`. The upper bound is
// included and the lower one usually not: an event at 0.5 fires in the stretch from 0 to 0.5 and
// is skipped in the one from 0.5 to 1.
void AnimationState::FireEvents(const TrackEntryPtr& entry, double low, double high, bool includeLow) {
    for (const EventKey& key : entry->animation_->events) {
        const double t = key.time;
        if (includeLow ? t < low - kSlack : t <= low + kSlack) continue;
        if (t > high + kSlack) break;
        SkeletonEvent event{key.data.name, key.data.intValue, key.data.floatValue, key.data.stringValue,
                            key.time};
        Queue(Kind::Event, entry, std::move(event));
    }
}

void AnimationState::Queue(Kind kind, const TrackEntryPtr& entry, SkeletonEvent event) {
    if (!entry) return;
    // The notice carries the entry itself, so it can be delivered after the entry has left its
    // track.
    queue_.push_back(Notice{kind, entry, std::move(event)});
}

void AnimationState::Drain() {
    // A call made from within a handler returns here, and the loop already running delivers what
    // it queued. Handlers therefore hear notices in queue order, not nested in one another.
    if (draining_) return;
    draining_ = true;
    // Index access: handlers may set animations, which queue more notices.
    for (size_t i = 0; i < queue_.size(); ++i) {
        drainIndex_ = i;
        // A copy, because a handler that queues more can make the vector move its elements.
        Notice notice = queue_[i];
        TrackEntry& entry = *notice.entry;
        // A replaced entry reports nothing more of its own playing.
        if ((notice.kind == Kind::Complete || notice.kind == Kind::Event) && i >= entry.cutoff_) continue;
        try {
            switch (notice.kind) {
                // For every kind, the entry's own handlers run before those of the whole state.
                case Kind::Start:
                    entry.onStart.Invoke(entry);
                    onStart.Invoke(entry);
                    break;
                case Kind::Interrupt:
                    entry.onInterrupt.Invoke(entry);
                    onInterrupt.Invoke(entry);
                    break;
                case Kind::End:
                    entry.onEnd.Invoke(entry);
                    onEnd.Invoke(entry);
                    break;
                case Kind::Complete:
                    entry.onComplete.Invoke(entry);
                    onComplete.Invoke(entry);
                    break;
                case Kind::Event:
                    entry.onEvent.Invoke(entry, notice.event);
                    onEvent.Invoke(entry, notice.event);
                    break;
            }
        } catch (...) {
            // A throwing handler is reported and the loop goes on. If the exception escaped,
            // draining_ would stay true and no later Drain would deliver anything.
            if (Runtime* runtime = Runtime::Instance()) {
                runtime->ReportException("skeleton \"" + data_->Name() + "\" notification",
                                         std::current_exception());
            } else {
                Log::Error("skeleton \"" + data_->Name() + "\": a notification handler threw");
            }
        }
    }
    queue_.clear();
    draining_ = false;
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Timelines address bones and slots by index, which fits only a skeleton built on the same
    // data.
    if (skeleton.DataPtr() != data_) return;
    skeleton.SetBonesToSetupPose();
    auto& bones = skeleton.Bones();
    // Tracks are laid on in rising order, and a later one replaces what an earlier one set for the
    // same bone property or slot.
    for (const TrackEntryPtr& entry : tracks_) {
        if (!entry || entry->trackTime_ < 0) continue;
        const AnimationData& animation = *entry->animation_;
        const float time = entry->AnimationTime();
        for (const BoneTimeline& timeline : animation.bones) {
            Skeleton::Bone& bone = bones[static_cast<size_t>(timeline.bone)];
            if (!timeline.translate.empty()) {
                const glm::vec2 offset = SampleVector(timeline.translate, time);
                // Counted from the setup value and not from the bone's present one, so tracks do
                // not add up: setup 10 with offset 3 gives 13 whatever a lower track wrote.
                // Rotation works the same way, and scale multiplies the setup scale.
                bone.x = bone.data->x + offset.x;
                bone.y = bone.data->y + offset.y;
            }
            if (!timeline.rotate.empty())
                bone.rotation = bone.data->rotation + SampleAngle(timeline.rotate, time);
            if (!timeline.scale.empty()) {
                const glm::vec2 factor = SampleVector(timeline.scale, time);
                bone.scaleX = bone.data->scaleX * factor.x;
                bone.scaleY = bone.data->scaleY * factor.y;
            }
        }
        for (const SlotTimeline& timeline : animation.slots) {
            // Before its first key a timeline leaves the slot as it is. This also makes sure that
            // there is a key before `after` to step back to.
            if (timeline.attachment.empty() || time + kSlack < timeline.attachment.front().time) continue;
            // Attachments switch without blending, so a time that rounding left just short of a
            // key must already count as having reached it.
            const float at = time + static_cast<float>(kSlack);
            auto after = std::upper_bound(timeline.attachment.begin(), timeline.attachment.end(), at,
                                          [](float t, const AttachmentKey& k) { return t < k.time; });
            const AttachmentKey& key = *(after - 1);
            const std::string& slotName = skeleton.Slots()[static_cast<size_t>(timeline.slot)].Name();
            skeleton.SetAttachment(slotName, key.name);
        }
    }
}

}  // namespace engine
