// DataAssets: the files of a data folder that table rows name, other than the tables: skeletons,
// sprite atlases, sound clips and mixers, each read once through the engine's own loaders.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/check/DataFinding.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace Tables::Check {

class DataAssets {
public:
    // Reads every atlas of "Sprites" and every mixer of "Sound/Mixers" under the resource root;
    // a file that cannot be read is a finding.
    void LoadIndexes(DataFindings& findings);

    bool HasSprite(std::string_view name) const { return sprites_.contains(name); }
    bool HasMixers() const { return !mixers_.empty(); }

    // The skeleton "Skeletons/<name>"; null when it is missing or unusable. The first ask reports
    // the cause, and every warning of the loader, as findings.
    const engine::SkeletonData* Skeleton(std::string_view name, DataFindings& findings);
    // Empty when the group exists exactly once in the mixer, else what is wrong.
    std::string MixerGroupFault(std::string_view mixer, std::string_view group) const;
    // Empty when a clip can be made from the resource path (a recipe that renders, or a .wav or
    // .ogg file), else what is wrong. Each path is tried once.
    std::string ClipFault(const std::string& resourcePath);

private:
    std::set<std::string, std::less<>> sprites_;
    std::map<std::string, std::shared_ptr<engine::AudioMixer>, std::less<>> mixers_;
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> skeletons_;
    std::map<std::string, std::string, std::less<>> clipFaults_;
};

}  // namespace Tables::Check
