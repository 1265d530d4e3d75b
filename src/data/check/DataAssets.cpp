// Reading the skeletons, atlases, clips and mixers of a data folder for the validator.
#include "data/check/DataAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/io/Resources.h"
#include "engine/render/SpriteAtlas.h"

namespace Tables::Check {

namespace {

// Folder under the resource root; it also stands in the table column of the finding when it can't
// be listed.
constexpr const char* kSprites = "Sprites";
constexpr const char* kMixers = "Sound/Mixers";

// The resource path's last part.
std::string Stem(const std::string& resourcePath) {
    // "Sound/Mixers/Main" gives "Main", and a path without a slash comes back whole. An extension,
    // if there is one, is kept.
    size_t slash = resourcePath.rfind('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}  // namespace

// Fills the sprite and mixer indexes that HasSprite, HasMixers and MixerGroupFault read. A bad
// file is reported and skipped, so the others are still indexed.
void DataAssets::LoadIndexes(DataFindings& findings) {
    auto atlases = engine::Resources::List(kSprites, ".json");
    if (!atlases) {
        findings.Add(kSprites, "", "", atlases.Error());
    } else {
        for (const std::string& path : *atlases) {
            auto json = engine::Resources::LoadJson(path);
            auto file = engine::Resources::FileOf(path);
            // Both are needed: the JSON for the entries, and the file on disk for the folder
            // handed to the atlas.
            if (!json || !file) {
                findings.Add(path, "", "", json ? "cannot be found" : json.Error());
                continue;
            }
            engine::SpriteAtlas atlas = engine::SpriteAtlas::FromJson(Stem(path), *json, file->parent_path());
            // The atlas leaves out (and logs) an entry it cannot read.
            const auto entries = json->find("sprites");
            // A missing or non-object "sprites" counts as zero entries, so the comparison below
            // stays silent for it.
            const size_t written = entries != json->end() && entries->is_object() ? entries->size() : 0;
            // With 10 entries written and 8 read, the finding says "2 of 10". The test also keeps
            // the unsigned subtraction from wrapping.
            if (written > atlas.Count())
                findings.Add(path, "", "sprites",
                             std::to_string(written - atlas.Count()) + " of " + std::to_string(written) +
                                 " sprites cannot be read (the log says why)");
            // All atlases share one set, so a name tells that some atlas has the sprite, not which
            // one.
            for (const std::string& name : atlas.SpriteNames())
                sprites_.insert(name);
        }
    }
    auto mixers = engine::Resources::List(kMixers, ".json");
    if (!mixers) {
        findings.Add(kMixers, "", "", mixers.Error());
        return;
    }
    for (const std::string& path : *mixers) {
        auto json = engine::Resources::LoadJson(path);
        // Holds the loader's error, or is filled by FromJson when the JSON loads but makes no
        // mixer; one message serves both cases.
        std::string error = json ? std::string() : json.Error();
        std::shared_ptr<engine::AudioMixer> mixer;
        if (json) mixer = engine::AudioMixer::FromJson(*json, Stem(path), &error);
        if (!mixer) {
            findings.Add(path, "", "", "mixer cannot be used: " + error);
            continue;
        }
        // Keyed by the bare file name, the form in which MixerGroupFault looks it up.
        mixers_.emplace(Stem(path), std::move(mixer));
    }
}

const engine::SkeletonData* DataAssets::Skeleton(std::string_view name, DataFindings& findings) {
    // A stored null counts as found, so a broken skeleton is reported on the first ask only.
    if (auto found = skeletons_.find(name); found != skeletons_.end()) return found->second.get();
    const std::string path = "Skeletons/" + std::string(name);
    std::shared_ptr<const engine::SkeletonData> data;
    auto json = engine::Resources::LoadJson(path);
    if (!json) {
        findings.Add(path, "", "", json.Error());
    } else {
        std::string error;
        std::vector<std::string> warnings;
        data = engine::SkeletonData::FromJson(*json, std::string(name), &error, &warnings);
        if (!data) findings.Add(path, "", "", "skeleton cannot be used: " + error);
        // Warnings are passed on even when the skeleton itself was rejected.
        for (std::string& warning : warnings)
            findings.Add(path, "", "", std::move(warning));
    }
    // Failures are stored too. Entries are never removed or replaced, so the returned pointer
    // stays valid as long as this object lives.
    return skeletons_.emplace(std::string(name), std::move(data)).first->second.get();
}

// Needs LoadIndexes first. A mixer that failed to load there is absent from the index and is
// reported here as no mixer.
std::string DataAssets::MixerGroupFault(std::string_view mixer, std::string_view group) const {
    auto found = mixers_.find(mixer);
    if (found == mixers_.end()) return "no mixer \"" + std::string(mixer) + "\" in " + kMixers;
    // The search can return several groups, and a name must lead to exactly one of them.
    const size_t count = found->second->FindMatchingGroups(group).size();
    if (count == 1) return {};
    if (count == 0) return "mixer \"" + std::string(mixer) + "\" has no group \"" + std::string(group) + "\"";
    return "mixer \"" + std::string(mixer) + "\" has more than one group \"" + std::string(group) + "\"";
}

std::string DataAssets::ClipFault(const std::string& resourcePath) {
    if (auto found = clipFaults_.find(resourcePath); found != clipFaults_.end()) return found->second;
    std::string fault;
    // A recipe wins over a recording: when the .json exists but can't be rendered, that is the
    // fault, even with a .wav beside it.
    if (engine::Resources::Exists(resourcePath + ".json")) {
        auto json = engine::Resources::LoadJson(resourcePath);
        std::string error = json ? std::string() : json.Error();
        // The rendered sound is thrown away; only whether it can be made matters.
        if (!json || !engine::AudioSynth::Render(*json, Stem(resourcePath), &error))
            fault = "the recipe " + resourcePath + ".json cannot be rendered: " + error;
    } else if (engine::Resources::Exists(resourcePath + ".wav") ||
               engine::Resources::Exists(resourcePath + ".ogg")) {
        if (!engine::AudioClip::Load(resourcePath)) fault = "the clip " + resourcePath + " cannot be read";
    } else {
        fault = "no clip " + resourcePath + " (.json recipe, .wav or .ogg)";
    }
    // An empty fault is stored as well, so a good clip isn't rendered or read again.
    return clipFaults_.emplace(resourcePath, fault).first->second;
}

}  // namespace Tables::Check
