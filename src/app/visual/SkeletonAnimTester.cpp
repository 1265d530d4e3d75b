// The animation viewer's reload and play.
#include "app/visual/SkeletonAnimTester.h"

#include <string>
#include <vector>

#include "app/visual/SkeletonAnimDropDownMaker.h"
#include "app/visual/SkeletonAnimHotKeyPlayer.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/skeleton/AnimationState.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "foundation/LogEx.h"

namespace {

// The file itself, not the copy the skeleton cache keeps from its first reading.
engine::SkeletonDataPtr ReadSkeletonFile(const std::string& name) {
    // Either failure, in loading the JSON or in building the data from it, is logged here and ends
    // in null, which Reload takes as the sign to change nothing.
    engine::ResourceResult<nlohmann::ordered_json> json = engine::Resources::LoadJson("Skeletons/" + name);
    if (!json) {
        LogEx::E(Log::Resources, "SkeletonAnimTester: {0}", json.Error());
        return nullptr;
    }
    std::string error;
    std::vector<std::string> warnings;
    engine::SkeletonDataPtr data = engine::SkeletonData::FromJson(*json, name, &error, &warnings);
    // Warnings are logged whether or not data came back, so they can also help to explain a failed
    // build.
    for (const std::string& warning : warnings)
        LogEx::W(Log::Resources, "skeleton {0}: {1}", name, warning);
    if (!data) LogEx::E(Log::Resources, "skeleton {0}: {1}", name, error);
    return data;
}

}  // namespace

void SkeletonAnimTester::OnStart() {
    Reload();
}

void SkeletonAnimTester::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::R)) Reload();
}

void SkeletonAnimTester::Reload() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    if (skeleton == nullptr) {
        LogEx::E(Log::Resources, "SkeletonAnimTester: no skeleton to show {0}", skeletonData);
        return;
    }
    // Read before anything is touched, so a broken edit leaves the name lists, the drop-down and
    // the hot keys matching the skeleton still shown.
    engine::SkeletonDataPtr data = ReadSkeletonFile(skeletonData);
    if (!data) return;
    // The new data has to be in place before Initialize sets the skeleton up again from it.
    skeleton->SetSkeletonData(data, false);
    skeleton->Initialize(true);
    // Runs before both refreshes, which take aniNames. The drop-down's index is a place in this
    // same list, which is how OnPlayAnimation turns it back into a name.
    dataExtractor.ExtractAniNamesAndEvents(data);
    if (SkeletonAnimDropDownMaker* maker = dropMaker.Get()) {
        // The callback holds a reference and looks the tester up at each choice, so a choice made
        // when it is gone does nothing.
        maker->Refresh(skeleton, dataExtractor.aniNames,
                       [self = engine::Ref<SkeletonAnimTester>(this)](int index) {
                           if (SkeletonAnimTester* tester = self.Get()) tester->OnPlayAnimation(index);
                       });
    }
    if (SkeletonAnimHotKeyPlayer* keys = hotKeyPlayer.Get()) keys->Refresh(skeleton, dataExtractor.aniNames);
}

void SkeletonAnimTester::OnPlayAnimation(int nameIndex) {
    const std::vector<std::string>& names = dataExtractor.aniNames;
    // The negative test comes first, as a negative index cast to size_t would become a huge
    // number. With 4 names, 0 to 3 pass. An empty list rejects even 0, the value a drop-down
    // without options reports.
    if (nameIndex < 0 || static_cast<size_t>(nameIndex) >= names.size()) {
        LogEx::E(Log::UI, "SkeletonAnimTester: no animation at {0}", nameIndex);
        return;
    }
    engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
    engine::AnimationState* state = skeleton != nullptr ? skeleton->GetState() : nullptr;
    if (state == nullptr) return;
    // isLoop is read at the moment of the choice, so changing it affects the next choice and not
    // the animation already playing. Track 0 is also the one the hot keys play on.
    state->SetAnimation(0, names[static_cast<size_t>(nameIndex)], isLoop);
}
