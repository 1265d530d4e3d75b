// SkeletonAnimHotKeyPlayer: the animation viewer's keyboard: each animation of the skeleton shown
// is bound to a key of the scene's list, and pressing the key plays it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace engine {
class SkeletonAnimation;
}

namespace UI {
class UIText;
}

class SkeletonAnimHotKeyPlayer : public engine::Component {
public:
    struct AnimationControl {
        // Empty: the key clears the track to the set-up pose.
        std::string animationName;
        bool loop = false;
        engine::Key key = engine::Key::Unknown;
    };
    struct ControlledTrack {
        std::vector<AnimationControl> controls;
    };

    static constexpr const char* kSkeletonDataSuffix = "_SkeletonData";
    static constexpr const char* kEmptyName = "SetEmptyAnimation";

    engine::Ref<UI::UIText> boundAnimationsText;
    engine::Ref<UI::UIText> skeletonNameText;
    engine::Ref<engine::SkeletonAnimation> _skeletonAnimation;
    // The keys handed to the animations in order.
    std::vector<engine::Key> keyLists;
    // Track index = position in the list.
    std::vector<ControlledTrack> trackControls;

    // The shown skeleton's data, or null.
    engine::SkeletonDataPtr SkeletonDataAsset() const;
    engine::SkeletonAnimation* SkeletonComponent() const { return _skeletonAnimation.Get(); }

    // Keeps the skeleton, binds the names to the keys and writes both labels.
    void Refresh(engine::SkeletonAnimation* skeleton, const std::vector<std::string>& names);
    // One track binding name i to key i, not looping. Names past the end of the key list stay
    // unbound (logged).
    void GenerateTrackControls(const std::vector<std::string>& names);
    // The data's name without its "_SkeletonData" ending.
    void ExtractSkeletonName();
    // The key sheet: each track's keys and what they play, then the reload key.
    void ExtractKeyList();

    // Per track, the first control whose key went down this frame plays; the others of that
    // track wait for another frame.
    void OnUpdate() override;
};
