// AudioMixerGroup: one group of a mixer's tree. Its volume comes from the mixer's snapshot unless an
// exposed parameter overrides it; what reaches the speakers is the product of the gains down the
// chain of parents, continued into the group another mixer sends its output to.
#pragma once

#include <string>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name_; }
    // The names from the mixer's root down to this group, joined by '/' ("Master/Sfx").
    const std::string& Path() const { return path_; }
    AudioMixer& Mixer() const { return *mixer_; }
    AudioMixerGroup* Parent() const { return parent_; }

    // Decibels now (-80 and below is silence).
    float VolumeDb() const;
    // This group's own linear gain.
    float Gain() const;
    // The gain a sound routed here plays with: this group's, its parents', and those of the
    // groups the mixer's output leads into.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
    AudioMixerGroup* parent_ = nullptr;
    std::string name_;
    std::string path_;
    size_t index_ = 0;
};

}  // namespace engine
