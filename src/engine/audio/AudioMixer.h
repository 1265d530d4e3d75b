// AudioMixer: a tree of groups with exposed volume parameters and snapshots, loaded from
// "Sound/Mixers/<name>.json":
//   {
//     "groups": { "name": "Master", "volume": 0,            volume in dB, -80..20 (default 0)
//                 "children": [ { "name": "Sfx" }, ... ] },
//     "exposed": { "SfxVol": "Master/Sfx" },                 parameter name -> group path
//     "snapshots": { "Snapshot": {}, "Paused": { "Master": -12, "Master/Sfx": -80 } },
//     "startSnapshot": "Snapshot",                           applied at once when loaded
//     "output": { "mixer": "Master", "group": "Sfx" }        optional: where this mixer's root plays into
//   }
// A snapshot gives a volume per group path; groups it does not name take their "volume".
// Group names are not empty, hold no '/', and differ between siblings.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The mixer, or null with the reason in error.
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::ordered_json& json, std::string name,
                                                std::string* error);

    const std::string& Name() const { return name_; }

    // Groups matching a sub-path, in tree order (depth first). The sub-path is one or more group
    // names joined by '/', matched against whole names at the end of each group's path: "Sfx"
    // matches "Master/Sfx" and "Master/UI/Sfx", "UI/Sfx" only the latter. A sub-path starting
    // with '/' is anchored at the root ("/Master/Sfx"). Matching is case-sensitive; an empty
    // sub-path matches nothing. Several matches are all returned: the caller decides.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    std::shared_ptr<AudioMixerGroup> Root() const;

    // Exposed parameters in dB. Setting overrides the snapshot for its group until cleared;
    // values are clamped to -80..20. False for an unknown name.
    bool SetParameter(std::string_view name, float db);
    bool ClearParameter(std::string_view name);
    // The parameter's value now (its override, else the snapshot's volume of its group).
    std::optional<float> GetParameter(std::string_view name) const;
    bool IsParameterSet(std::string_view name) const;

    bool HasSnapshot(std::string_view name) const;
    // Moves every group's volume from where it is now to the snapshot's, linearly in dB over the
    // given seconds of unscaled time (0: at once). False, and nothing changes, for an unknown name.
    bool TransitionTo(std::string_view snapshot, double seconds);
    // The snapshot last transitioned to (empty before any).
    const std::string& CurrentSnapshot() const { return snapshot_; }
    bool InTransition() const { return transitionLeft_ > 0; }
    // Advances a running transition (the audio system calls it each frame with the unscaled delta).
    void Advance(double seconds);

    // Sends this mixer's root into a group of another mixer; refused (false) when that would
    // make a loop. Null detaches it.
    bool SetOutput(std::shared_ptr<AudioMixerGroup> group);
    const std::shared_ptr<AudioMixerGroup>& Output() const { return output_; }
    // The mixer and group named by "output", for whoever links mixers by name.
    const std::string& OutputMixerName() const { return outputMixer_; }
    const std::string& OutputGroupName() const { return outputGroup_; }

private:
    friend class AudioMixerGroup;
    struct Parameter {
        size_t group;
        std::optional<float> value;
    };

    float VolumeDb(size_t group) const;
    float EffectiveGain(size_t group) const;
    void AddGroup(const nlohmann::ordered_json& json, AudioMixerGroup* parent, const std::string& where);

    std::string name_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;   // tree order
    std::vector<float> baseDb_;
    std::vector<float> snapshotDb_;   // the volume each group has now from snapshots
    std::vector<float> fromDb_;
    std::vector<float> toDb_;
    // Each group's last volume and its gain: volumes rarely move, and every voice asks each frame.
    struct KeptGain {
        bool known = false;
        float db = 0;
        float gain = 0;
    };
    mutable std::vector<KeptGain> kept_;
    double transitionLength_ = 0;     // seconds
    double transitionLeft_ = 0;
    std::map<std::string, std::vector<float>, std::less<>> snapshots_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::string snapshot_;
    std::shared_ptr<AudioMixerGroup> output_;
    std::string outputMixer_;
    std::string outputGroup_;
};

// Decibels to a linear gain; -80 dB and below give exactly 0.
float DbToGain(float db);

}  // namespace engine
