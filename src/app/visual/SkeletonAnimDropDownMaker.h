// SkeletonAnimDropDownMaker: the animation viewer's drop-down of a skeleton's animations, made
// anew for each skeleton shown; choosing an entry hands its index on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/visual/DropDown.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class SkeletonAnimation;
}  // namespace engine

class SkeletonAnimDropDownMaker : public engine::Component {
public:
    using OnSelected = std::function<void(int)>;

    // The drop-down template (a DropDown on its root) and where its copies go.
    engine::Ref<engine::Object> pfDropDown;
    engine::Ref<engine::Object> holder;
    // The current copy.
    engine::Ref<DropDown> dropDown;
    OnSelected onSelected;

    // Nothing without a skeleton; else keeps onSelected and makes the list of names.
    void Refresh(engine::SkeletonAnimation* skeleton, const std::vector<std::string>& names,
                 OnSelected selected);
    // Replaces the previous drop-down by a new copy of the template holding the names.
    void MakeDropDownAniList(const std::vector<std::string>& names);
    void OnAnimChanged(DropDown& changed);
};
