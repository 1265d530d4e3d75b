// AudioBackendNull: plays nothing and remembers what would be playing, with its gain.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioBackendNull : public AudioBackend {
public:
    struct Playing {
        Voice voice = 0;
        std::string clip;  // the clip's name
        bool loop = false;
        float gain = 0;
    };

    const char* Name() const override { return "null"; }
    bool Start(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
    void Stop(Voice voice) override;
    void SetGain(Voice voice, float gain) override;

    // The voices started and not yet stopped, in start order.
    const std::vector<Playing>& Voices() const { return playing_; }
    const Playing* Find(Voice voice) const;
    // Voices started since the backend was made.
    size_t StartCount() const { return started_; }

private:
    std::vector<Playing> playing_;
    size_t started_ = 0;
};

}  // namespace engine
