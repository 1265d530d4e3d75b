// The one-frame debug lines of a runtime.
#include "engine/render/DebugLines.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// Collects line segments in a service of the runtime, stamped with the frame they belong to. The
// first line of a new frame drops the old set, and Current compares the stamp, so old lines vanish
// even if nothing new is added.
void DebugLines::Add(glm::vec3 from, glm::vec3 to, Color color) {
    Runtime* runtime = Runtime::Instance();
    if (runtime == nullptr) return;
    DebugLines& lines = runtime->Service<DebugLines>();
    const int64_t frame = Time::Frame();
    if (lines.frame_ != frame) {
        lines.segments_.clear();
        lines.frame_ = frame;
    }
    lines.segments_.push_back({from, to, color});
}

const std::vector<DebugLines::Segment>& DebugLines::Current() {
    // Static, so the returned reference stays valid when there is no list to refer to.
    static const std::vector<Segment> kNone;
    Runtime* runtime = Runtime::Instance();
    const DebugLines* lines = runtime ? runtime->FindService<DebugLines>() : nullptr;
    if (lines == nullptr || lines->frame_ != Time::Frame()) return kNone;
    return lines->segments_;
}

}  // namespace engine
