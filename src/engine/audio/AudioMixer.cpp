// Mixer trees: loading, group look-up by sub-path, parameters, snapshots and their transitions.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Builds a mixer from JSON and computes the gain of its groups. FromJson lets AddGroup fill
// groups_ and baseDb_ in step, so a group's index_ is its place in those and in the other
// per-group vectors. TransitionTo and Advance move snapshotDb_ between snapshots, and a set
// parameter takes precedence over it in VolumeDb. EffectiveGain multiplies the gains from a group
// up to its root and goes on through output_ into the next mixer. Loading errors are thrown as
// MixerError with the place in the JSON and end in FromJson.
struct MixerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The small tolerance accepts rounding in the file: -80.0000005 passes and becomes exactly -80 as
// a float, which DbToGain treats as silence. NaN needs the isfinite test, since it would pass both
// comparisons.
float ReadDb(const Json& value, const std::string& where) {
    if (!value.is_number()) throw MixerError(where + " must be a number of decibels");
    const double db = value.get<double>();
    if (!std::isfinite(db) || db < AudioMixer::kSilentDb - 1e-6 || db > AudioMixer::kMaxDb + 1e-6)
        throw MixerError(where + " must be between -80 and 20 dB");
    return static_cast<float>(db);
}

// The parts are views into the caller's text, which must outlive them. Empty parts are kept:
// "/Sfx" gives "" and "Sfx", and an empty path gives one empty part.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (true) {
        const size_t slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

// 0 dB gives 1, 20 dB gives 10 and -20 dB gives 0.1. Without the cut-off, -80 dB would still give
// 0.0001 instead of silence.
float DbToGain(float db) {
    if (db <= AudioMixer::kSilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::VolumeDb() const { return mixer_->VolumeDb(index_); }

float AudioMixerGroup::Gain() const { return DbToGain(VolumeDb()); }

float AudioMixerGroup::EffectiveGain() const { return mixer_->EffectiveGain(index_); }

// Adds the group before its children, so groups_ ends up depth first with parents ahead of their
// children. A throw may leave groups_ and baseDb_ out of step, which does no harm because FromJson
// then drops the whole mixer.
void AudioMixer::AddGroup(const Json& json, AudioMixerGroup* parent, const std::string& where) {
    if (!json.is_object()) throw MixerError(where + " must be an object");
    if (!json.contains("name") || !json["name"].is_string()) throw MixerError(where + ".name is required");
    const std::string name = json["name"].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos)
        throw MixerError(where + ".name must be a non-empty name without '/'");
    auto group = std::make_unique<AudioMixerGroup>();
    group->mixer_ = this;
    group->parent_ = parent;
    group->name_ = name;
    group->path_ = parent ? parent->path_ + "/" + name : name;
    group->index_ = groups_.size();
    // Names hold no '/', so equal paths can only come from siblings with the same name.
    for (const auto& existing : groups_)
        if (existing->path_ == group->path_) throw MixerError("two groups share the path \"" + group->path_ + "\"");
    // Stays valid while groups_ grows, because the vector moves the owning pointers and not the
    // groups.
    AudioMixerGroup* raw = group.get();
    groups_.push_back(std::move(group));
    // Must come before the children are added, or their volumes would land at the wrong indices.
    baseDb_.push_back(json.contains("volume") ? ReadDb(json["volume"], where + ".volume") : 0.0f);
    if (json.contains("children")) {
        const Json& children = json["children"];
        if (!children.is_array()) throw MixerError(where + ".children must be an array");
        for (size_t i = 0; i < children.size(); ++i)
            AddGroup(children[i], raw, where + ".children[" + std::to_string(i) + "]");
    }
}

// The order of the steps matters: exposed and snapshots look up paths in the finished group tree,
// and startSnapshot needs the snapshots.
std::shared_ptr<AudioMixer> AudioMixer::FromJson(const Json& json, std::string name, std::string* error) {
    try {
        if (!json.is_object()) throw MixerError("a mixer must be a JSON object");
        auto mixer = std::make_shared<AudioMixer>();
        mixer->name_ = std::move(name);
        if (!json.contains("groups")) throw MixerError("groups is required");
        mixer->AddGroup(json["groups"], nullptr, "groups");
        auto pathIndex = [&](const std::string& path, const std::string& where) {
            for (const auto& group : mixer->groups_)
                if (group->path_ == path) return group->index_;
            throw MixerError(where + " names no group \"" + path + "\"");
        };
        if (json.contains("exposed")) {
            const Json& exposed = json["exposed"];
            if (!exposed.is_object()) throw MixerError("exposed must be an object");
            for (const auto& [parameter, path] : exposed.items()) {
                if (!path.is_string()) throw MixerError("exposed." + parameter + " must be a group path");
                mixer->parameters_[parameter] = {pathIndex(path.get<std::string>(), "exposed." + parameter), std::nullopt};
            }
        }
        if (json.contains("snapshots")) {
            const Json& snapshots = json["snapshots"];
            if (!snapshots.is_object()) throw MixerError("snapshots must be an object");
            for (const auto& [snapshot, volumes] : snapshots.items()) {
                if (!volumes.is_object()) throw MixerError("snapshots." + snapshot + " must be an object");
                // A snapshot is stored as a full set of volumes. With Master at 0 and Master/Sfx
                // at -6, a snapshot naming only Master at -12 is kept as {-12, -6}.
                std::vector<float> values = mixer->baseDb_;
                for (const auto& [path, db] : volumes.items()) {
                    const std::string where = "snapshots." + snapshot + "." + path;
                    values[pathIndex(path, where)] = ReadDb(db, where);
                }
                mixer->snapshots_[snapshot] = std::move(values);
            }
        }
        // Sets the volumes used when there is no startSnapshot, and gives TransitionTo a starting
        // point of the right size.
        mixer->snapshotDb_ = mixer->baseDb_;
        if (json.contains("startSnapshot")) {
            if (!json["startSnapshot"].is_string() || !mixer->HasSnapshot(json["startSnapshot"].get<std::string>()))
                throw MixerError("startSnapshot must name one of the snapshots");
            mixer->TransitionTo(json["startSnapshot"].get<std::string>(), 0);
        }
        if (json.contains("output")) {
            const Json& output = json["output"];
            if (!output.is_object() || !output.contains("mixer") || !output["mixer"].is_string() ||
                !output.contains("group") || !output["group"].is_string())
                throw MixerError("output must name a mixer and a group");
            // Only the names are kept here; output_ stays null until SetOutput is called.
            mixer->outputMixer_ = output["mixer"].get<std::string>();
            mixer->outputGroup_ = output["group"].get<std::string>();
        }
        return mixer;
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library are caught here as well as MixerError.
        if (error) *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Root() const {
    auto self = std::const_pointer_cast<AudioMixer>(shared_from_this());
    // The pointer refers to the group but shares ownership of the mixer. Holding a group therefore
    // keeps its mixer alive, which the group's plain mixer_ pointer relies on. The mixer itself
    // must be owned by a shared_ptr.
    return std::shared_ptr<AudioMixerGroup>(self, groups_.front().get());
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    const bool anchored = !subPath.empty() && subPath.front() == '/';
    if (anchored) subPath.remove_prefix(1);
    if (subPath.empty()) return found;
    const std::vector<std::string_view> wanted = Split(subPath);
    // Refuses sub-paths such as "Sfx/" or "UI//Sfx".
    if (std::any_of(wanted.begin(), wanted.end(), [](std::string_view part) { return part.empty(); })) return found;
    auto self = std::const_pointer_cast<AudioMixer>(shared_from_this());
    for (const auto& group : groups_) {
        const std::vector<std::string_view> path = Split(group->path_);
        // An anchored path must name the whole way from the root, hence the equal count. The size
        // test also keeps the start of the comparison below inside the path.
        if (path.size() < wanted.size() || (anchored && path.size() != wanted.size())) continue;
        // Compares the tail: "UI/Sfx" against "Master/UI/Sfx" starts at the second name.
        if (std::equal(wanted.begin(), wanted.end(), path.end() - static_cast<std::ptrdiff_t>(wanted.size())))
            found.push_back(std::shared_ptr<AudioMixerGroup>(self, group.get()));
    }
    return found;
}

bool AudioMixer::SetParameter(std::string_view name, float db) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    // NaN would pass through clamp unchanged, so it is turned into silence first.
    it->second.value = std::isnan(db) ? kSilentDb : std::clamp(db, kSilentDb, kMaxDb);
    return true;
}

bool AudioMixer::ClearParameter(std::string_view name) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value.reset();
    return true;
}

std::optional<float> AudioMixer::GetParameter(std::string_view name) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return std::nullopt;
    return it->second.value ? *it->second.value : snapshotDb_[it->second.group];
}

bool AudioMixer::IsParameterSet(std::string_view name) const {
    auto it = parameters_.find(name);
    return it != parameters_.end() && it->second.value.has_value();
}

bool AudioMixer::HasSnapshot(std::string_view name) const { return snapshots_.find(name) != snapshots_.end(); }

bool AudioMixer::TransitionTo(std::string_view snapshot, double seconds) {
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) return false;
    snapshot_ = it->first;
    // Starting from the present volumes lets a new transition take over from a running one without
    // a jump. Parameter overrides are left alone.
    fromDb_ = snapshotDb_;
    toDb_ = it->second;
    // Written this way round so that NaN, like zero and negative times, applies the snapshot at
    // once.
    if (!(seconds > 0)) {
        snapshotDb_ = toDb_;
        transitionLeft_ = transitionLength_ = 0;
    } else {
        transitionLeft_ = transitionLength_ = seconds;
    }
    return true;
}

void AudioMixer::Advance(double seconds) {
    // Returning when nothing is left also avoids dividing by a length of 0.
    if (transitionLeft_ <= 0 || !(seconds > 0)) return;
    transitionLeft_ = std::max(0.0, transitionLeft_ - seconds);
    // With 2 seconds from 0 to -12 dB, a first step of 0.5 leaves 1.5, so progress is 0.25 and the
    // volume -3 dB. The clamp above makes the last step end at a progress of 1.
    const double progress = 1.0 - transitionLeft_ / transitionLength_;
    for (size_t i = 0; i < snapshotDb_.size(); ++i)
        snapshotDb_[i] = static_cast<float>(fromDb_[i] + (toDb_[i] - fromDb_[i]) * progress);
}

bool AudioMixer::SetOutput(std::shared_ptr<AudioMixerGroup> group) {
    // Follows the outputs from the target mixer onwards and refuses if they lead back here, as
    // EffectiveGain would then recurse without end. If A plays into B, sending B into a group of A
    // is refused. The walk ends because each link passed this same check.
    for (AudioMixer* mixer = group ? &group->Mixer() : nullptr; mixer;
         mixer = mixer->output_ ? &mixer->output_->Mixer() : nullptr) {
        if (mixer == this) return false;
    }
    output_ = std::move(group);
    return true;
}

// If several set parameters point at one group, the first by name wins, since the map is sorted.
float AudioMixer::VolumeDb(size_t group) const {
    for (const auto& [name, parameter] : parameters_)
        if (parameter.group == group && parameter.value) return *parameter.value;
    return snapshotDb_[group];
}

float AudioMixer::EffectiveGain(size_t group) const {
    if (kept_.size() != groups_.size()) kept_.assign(groups_.size(), KeptGain{});
    float gain = 1.0f;
    for (const AudioMixerGroup* at = groups_[group].get(); at; at = at->parent_) {
        KeptGain& kept = kept_[at->index_];
        const float db = VolumeDb(at->index_);
        // The gain is worked out again only when the bits of the volume differ, which saves a pow
        // per group on unchanged volumes.
        if (!kept.known || std::bit_cast<uint32_t>(db) != std::bit_cast<uint32_t>(kept.db)) kept = {true, db, DbToGain(db)};
        // Gains multiply up the parents: -20 dB in a parent and -20 dB here give 0.1 * 0.1 = 0.01.
        gain *= kept.gain;
    }
    if (output_) gain *= output_->EffectiveGain();
    return gain;
}

}  // namespace engine
