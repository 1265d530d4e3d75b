// AudioSystem: the voices that play and the mixers they play through. Once a frame, in the
// late-update step after tweens have moved volumes, it advances snapshot transitions, ends voices
// whose clip has run out and gives every voice its gain: the source's volume times the voice's
// own scale times the product of mixer gains down its output group's chain.
// Voices are timed on the frame clock's unscaled delta (a fixed step headless), never on the
// device, so the same frames give the same results with any backend.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public FrameSystem {
public:
    using Voice = AudioBackend::Voice;

    struct VoiceInfo {
        Voice voice = 0;
        std::string clip;
        bool loop = false;
        float gain = 0;     // what the backend was last given
        double time = 0;    // seconds played
    };

    // Registers with the runtime and becomes the current audio system; destroy it before the runtime.
    AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources play through; null when none was built.
    static AudioSystem* Current();

    AudioBackend& Backend() { return *backend_; }

    // A mixer from "Sound/Mixers/<name>.json", loaded once (a failure is logged, cached and gives
    // null), with its output linked to the mixer it names.
    std::shared_ptr<AudioMixer> LoadMixer(std::string_view name);
    // Adds a mixer built elsewhere (tests, tools) under its name, replacing one of that name.
    void AddMixer(std::shared_ptr<AudioMixer> mixer);

    // Voices, for sources. A clip of no length gives no voice (0).
    Voice Play(AudioSource& source, std::shared_ptr<AudioClip> clip, bool loop, float volumeScale);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    // Drops from the list the voices that no longer play, keeping the order of the rest. Quickest
    // on a list in start order (a source's one-shots).
    void KeepPlaying(std::vector<Voice>& list) const;
    double TimeOf(Voice voice) const;
    // What plays now, in start order.
    std::vector<VoiceInfo> Voices() const;

    void Step(FramePhase phase) override;

private:
    struct Entry {
        Voice voice;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        bool loop;
        float volumeScale;
        double time = 0;
        int64_t startFrame = 0;
        float gain = -1;
    };
    float GainOf(const Entry& entry) const;
    const Entry* Find(Voice voice) const;
    std::vector<Entry>::iterator Locate(Voice voice);

    Runtime* runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> mixers_;
    std::vector<Entry> voices_;
    Voice nextVoice_ = 1;
};

}  // namespace engine
