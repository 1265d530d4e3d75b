// A mixer of the sound manager, with the groups found in it by name.
#include "app/sound/SoundMan.h"

#include "foundation/LogEx.h"

// Finds groups of one mixer by name, remembering each one found so that a repeated request skips
// the search, and moves the mixer to a snapshot if it has one. A null mixer gives no group and no
// transition.
SoundMan::MixerInfo::MixerInfo(std::string name, std::shared_ptr<engine::AudioMixer> mixer)
    : _name(std::move(name)), _mixer(std::move(mixer)) {}

SoundMan::GroupPtr SoundMan::MixerInfo::GetMixerGroup(std::string_view groupName) {
    if (auto cached = _groups.find(groupName); cached != _groups.end()) return cached->second;
    if (!_mixer) return nullptr;
    std::vector<GroupPtr> groups = _mixer->FindMatchingGroups(groupName);
    // Only a single match is cached. None or several give null, and the next request for that name
    // searches and logs again.
    if (groups.size() == 1) {
        _groups.emplace(std::string(groupName), groups.front());
        return groups.front();
    }
    if (groups.empty()) {
        LogEx::E(Log::Sound, "Wrong MixerGroup Name! - Mixer:'{0}', MixerName:'{1}'", _mixer->Name(),
                 groupName);
    } else {
        LogEx::E(Log::Sound, "Same MixerGroup Names're existed more than one! - Mixer:'{0}', MixerName:'{1}'",
                 _mixer->Name(), groupName);
    }
    return nullptr;
}

void SoundMan::MixerInfo::TransitionTo(std::string_view snapshotName, float duration) {
    if (_mixer && _mixer->HasSnapshot(snapshotName)) _mixer->TransitionTo(snapshotName, duration);
}
