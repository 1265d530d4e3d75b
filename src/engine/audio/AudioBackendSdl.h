// AudioBackendSdl: voices on SDL_mixer channels, one channel per voice, with the gain as the
// channel volume (128 steps). Clips are turned into mixer chunks once and kept while they are used.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class AudioBackendSdl : public AudioBackend {
public:
    // Opens the default audio device (44100 Hz stereo); null with the reason in error when none opens.
    static std::unique_ptr<AudioBackendSdl> Open(std::string* error);
    ~AudioBackendSdl() override;
    AudioBackendSdl(const AudioBackendSdl&) = delete;
    AudioBackendSdl& operator=(const AudioBackendSdl&) = delete;

    const char* Name() const override { return "sdl"; }
    bool Start(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override;
    void Stop(Voice voice) override;
    void SetGain(Voice voice, float gain) override;

    // For tests: the voice's channel (-1 when none), whether the device still plays it, its volume 0..128.
    int ChannelOf(Voice voice) const;
    bool DevicePlaying(Voice voice) const;
    int DeviceVolume(Voice voice) const;

private:
    AudioBackendSdl() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip);
    int FreeChannel();
    void ReleaseUnusedChunks();

    struct CachedChunk {
        std::shared_ptr<AudioClip> clip;  // keeps the samples a quick-loaded chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, CachedChunk> chunks_;
    std::map<Voice, int> channels_;
    std::map<Voice, const AudioClip*> voiceClips_;
    std::vector<bool> channelUsed_;
};

}  // namespace engine
