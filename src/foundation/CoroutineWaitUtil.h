// CoroutineWaitUtil: a call after a number of frames or seconds, run as a host-less routine (it
// belongs to no object, so no deactivation or scene change stops it) in a chosen part of the frame.
#pragma once

#include <functional>
#include <string>

#include "engine/routine/Routine.h"

class CoroutineWaitUtil {
public:
    using Func = std::function<void()>;

    // Where in the frame the routine counts and calls.
    enum class Segment {
        Update,          // the frame's routine step; seconds of scaled game time
        FixedUpdate,     // right after a physics step; seconds of scaled game time
        EndOfFrame,      // the end of the frame; seconds of scaled game time
        RealtimeUpdate,  // the frame's routine step; seconds of real time, unaffected by the time scale
    };

    // Calls func after `frame` frames in that segment (one wait per frame); with `frame` 0 or less
    // at once, inside this call.
    static void WaitFrame(Func func, int frame, Segment segment);
    // Calls func after `second` seconds (a later frame even for 0), then at the segment's point of
    // that frame. The handle stops it; so does KillWaits(tag).
    static engine::Routine WaitSecond(Func func, float second, const std::string& tag, Segment segment);
    // Stops every pending WaitSecond of that tag; returns how many.
    static int KillWaits(const std::string& tag);

    // The same routines in the Update segment, built and not started.
    static engine::Routine WaitFrame(Func func, int frame);
    static engine::Routine WaitSecond(Func func, float second);

private:
    static engine::Routine Frames(Func func, int frame, Segment segment);
    static engine::Routine Seconds(Func func, float second, Segment segment);
};
