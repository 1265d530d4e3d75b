// The silent backend's bookkeeping.
#include "engine/audio/AudioBackendNull.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

// Stands in for a sound device by keeping a list of started voices. Start always succeeds, even
// for a null clip, which is recorded with an empty name; Stop and SetGain ignore voices not in the
// list.
bool AudioBackendNull::Start(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) {
    playing_.push_back({voice, clip ? clip->Name() : std::string(), loop, gain});
    ++started_;
    return true;
}

void AudioBackendNull::Stop(Voice voice) {
    std::erase_if(playing_, [&](const Playing& p) { return p.voice == voice; });
}

void AudioBackendNull::SetGain(Voice voice, float gain) {
    for (Playing& p : playing_)
        if (p.voice == voice) p.gain = gain;
}

// The pointer refers into the list, so a later Start or Stop can invalidate it.
const AudioBackendNull::Playing* AudioBackendNull::Find(Voice voice) const {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice == voice; });
    return it == playing_.end() ? nullptr : &*it;
}

}  // namespace engine
