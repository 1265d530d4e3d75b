// UI::MergeArrowController: a pooled "MergeArrow" animation object shown at this transform while
// toggled on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AnimationObject;

namespace UI {

class MergeArrowController : public engine::Component {
public:
    static constexpr const char* kArrowTemplate = "MergeArrow";

    MergeArrowController() = default;
    MergeArrowController(const MergeArrowController& other);

    engine::Ref<AnimationObject> arrow;

    void Toggle(bool isOn);
};

}  // namespace UI
