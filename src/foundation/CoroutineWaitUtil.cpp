// CoroutineWaitUtil: the frame and second routines and the tags of the pending ones.
#include "foundation/CoroutineWaitUtil.h"

#include <unordered_map>
#include <vector>

#include "foundation/RunState.h"

namespace {

// The pending tagged waits of this run; ended ones are dropped when the tag is next used.
struct TaggedWaits {
    // Holds handles, not the waits themselves: one that has ended or been stopped through the
    // caller's handle stays listed until the tag's next WaitSecond or KillWaits.
    std::unordered_map<std::string, std::vector<engine::Routine>> byTag;
};

void Prune(std::vector<engine::Routine>& routines) {
    std::erase_if(routines, [](const engine::Routine& routine) { return !routine.IsRunning(); });
}

}  // namespace

engine::Routine CoroutineWaitUtil::Frames(Func func, int frame, Segment segment) {
    static const engine::wait::NextFrame nextFrame{};
    static const engine::wait::FixedStep fixedStep{};
    static const engine::wait::EndOfFrame endOfFrame{};
    // RealtimeUpdate takes the last branch and counts like Update, as a frame count does not
    // depend on the time scale.
    for (int counter = 0; counter < frame; ++counter) {
        if (segment == Segment::FixedUpdate) {
            co_await fixedStep;
        } else if (segment == Segment::EndOfFrame) {
            co_await endOfFrame;
        } else {
            co_await nextFrame;
        }
    }
    // An empty func is allowed: the routine then only waits.
    if (func) func();
}

engine::Routine CoroutineWaitUtil::Seconds(Func func, float second, Segment segment) {
    static const engine::wait::FixedStep fixedStep{};
    static const engine::wait::EndOfFrame endOfFrame{};
    if (segment == Segment::RealtimeUpdate) {
        const engine::wait::RealSeconds real(second);
        co_await real;
    } else {
        const engine::wait::Seconds scaled(second);
        co_await scaled;
    }
    // Comes after the timed wait, so the call falls on the first physics step or frame end once
    // the time is up, and can be later than `second`.
    if (segment == Segment::FixedUpdate) co_await fixedStep;
    if (segment == Segment::EndOfFrame) co_await endOfFrame;
    if (func) func();
}

void CoroutineWaitUtil::WaitFrame(Func func, int frame, Segment segment) {
    engine::Routine::StartGlobal(Frames(std::move(func), frame, segment));
}

engine::Routine CoroutineWaitUtil::WaitSecond(Func func, float second, const std::string& tag,
                                              Segment segment) {
    // Seconds waits before it calls func, so func does not run inside this call, before the handle
    // is tagged.
    engine::Routine started = engine::Routine::StartGlobal(Seconds(std::move(func), second, segment));
    std::vector<engine::Routine>& tagged = RunState<TaggedWaits>().byTag[tag];
    Prune(tagged);
    tagged.push_back(started);
    return started;
}

int CoroutineWaitUtil::KillWaits(const std::string& tag) {
    auto& byTag = RunState<TaggedWaits>().byTag;
    auto found = byTag.find(tag);
    if (found == byTag.end()) return 0;
    // The list leaves the map before any routine is stopped, so code that a stop sets off can use
    // the map, even with this tag, without disturbing the loop.
    std::vector<engine::Routine> tagged = std::move(found->second);
    byTag.erase(found);
    int stopped = 0;
    for (const engine::Routine& routine : tagged) {
        // Ended waits can still be listed here, and they do not count towards the result.
        if (!routine.IsRunning()) continue;
        routine.Stop();
        ++stopped;
    }
    return stopped;
}

// These two overloads record no tag, so KillWaits does not reach routines built here.
engine::Routine CoroutineWaitUtil::WaitFrame(Func func, int frame) {
    return Frames(std::move(func), frame, Segment::Update);
}

engine::Routine CoroutineWaitUtil::WaitSecond(Func func, float second) {
    return Seconds(std::move(func), second, Segment::Update);
}
