// AudioSource: a component that plays a clip (volume 0..1, loop, output group) and layers
// one-shots on top. Disabling or destroying it stops everything it plays. A copy of the object
// gets the settings, not the sounds.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float Volume() const { return volume_; }
    // Clamped to 0..1; sounding voices follow in the same frame's audio step.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    // The mixer group it plays through; null plays at full gain.
    const std::shared_ptr<AudioMixerGroup>& Output() const { return output_; }
    void SetOutput(std::shared_ptr<AudioMixerGroup> group) { output_ = std::move(group); }

    // Starts the clip from its beginning, replacing the one playing. Nothing plays without a clip,
    // an audio system, or while the source is not active and enabled.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip (not the one-shots) is playing.
    bool IsPlaying() const;
    // Seconds into the clip; 0 when it does not play.
    double Time() const;
    // Plays a clip once on top of whatever plays, at the source's volume times the scale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    size_t OneShotsPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> output_;
    float volume_ = 1.0f;
    bool loop_ = false;
    AudioBackend::Voice voice_ = 0;
    std::vector<AudioBackend::Voice> oneShots_;
};

}  // namespace engine
