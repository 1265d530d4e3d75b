// AudioBackend: the device end of the audio system. The system decides what plays, for how long
// (on the frame clock) and how loud; a backend only starts, stops and sets the gain of voices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using Voice = uint64_t;  // 0 is never a voice

    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a clip from its beginning; false when the device cannot play it (the voice is then
    // still timed by the system, silently).
    virtual bool Start(Voice voice, const std::shared_ptr<AudioClip>& clip, bool loop, float gain) = 0;
    virtual void Stop(Voice voice) = 0;
    // Linear gain, 0..1 after the mixer's product (values above 1 are clipped by the device).
    virtual void SetGain(Voice voice, float gain) = 0;
};

// Which device the runtime's builder asks for: Null for headless runs and tests, Sdl for a window.
enum class AudioDevice { Null, Sdl };

// The backend for a device. Sdl falls back to the null backend, with a warning, when no audio
// device can be opened, so a machine without sound still runs the game.
std::unique_ptr<AudioBackend> CreateAudioBackend(AudioDevice device);

}  // namespace engine
