// SkeletonAnimTester: the animation viewer's scene script. It loads a skeleton file into the scene's
// skeleton, lists its animations and events, and offers the animations in a drop-down and on hot
// keys; R reads the file again, so an artist sees an edit without restarting.
#pragma once

#include <string>

#include "app/visual/SkeletonDataExtractor.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SkeletonAnimation;
}

class SkeletonAnimDropDownMaker;
class SkeletonAnimHotKeyPlayer;

class SkeletonAnimTester : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<SkeletonAnimDropDownMaker> dropMaker;
    engine::Ref<SkeletonAnimHotKeyPlayer> hotKeyPlayer;
    SkeletonDataExtractor dataExtractor;
    // The skeleton file shown: its resource name under "Skeletons/".
    std::string skeletonData;
    // Whether the drop-down's choices loop.
    bool isLoop = false;

    // Reads the file afresh (a file that cannot be read leaves the skeleton as it was, logged),
    // gives it to the skeleton from a new pose and state, and refreshes the lists, the drop-down
    // and the hot keys.
    void Reload();
    // The animation at that place of the list on track 0.
    void OnPlayAnimation(int nameIndex);

    void OnStart() override;
    void OnUpdate() override;
};
