// The viewer's lists of animation and event names.
#include "app/visual/SkeletonDataExtractor.h"

#include "foundation/LogEx.h"

void SkeletonDataExtractor::ExtractAniNamesAndEvents(const engine::SkeletonDataPtr& data) {
    // Cleared before the data is checked, so a call without data does not leave the previous
    // skeleton's names behind.
    aniNames.clear();
    eventNames.clear();
    if (!data) {
        LogEx::E(Log::Resources, "SkeletonDataExtractor: no skeleton data");
        return;
    }
    // An animation without events adds only its own name, so places in the two lists do not
    // correspond.
    for (const engine::AnimationData& animation : data->Animations()) {
        aniNames.push_back(animation.name);
        for (const engine::EventKey& key : animation.events)
            eventNames.push_back(key.data.name);
    }
}
