// The headless link opener: checks and records.
#include "engine/io/LinkRecorder.h"

#include "engine/base/Log.h"

namespace engine {

LinkResult LinkRecorder::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Link refused: " + Summary(url));
        return LinkResult::Refused;
    }
    opened_.push_back(url);
    Log::Info("Link recorded (headless): " + Summary(url));
    return LinkResult::Recorded;
}

}  // namespace engine
