// The viewer's drop-down of animations.
#include "app/visual/SkeletonAnimDropDownMaker.h"

#include <utility>

#include "engine/core/Object.h"
#include "foundation/LogEx.h"

void SkeletonAnimDropDownMaker::Refresh(engine::SkeletonAnimation* skeleton,
                                        const std::vector<std::string>& names, OnSelected selected) {
    if (skeleton == nullptr) return;
    // Kept before the list is made, since OnAnimChanged calls whatever onSelected holds when a
    // choice is made.
    onSelected = std::move(selected);
    MakeDropDownAniList(names);
}

void SkeletonAnimDropDownMaker::MakeDropDownAniList(const std::vector<std::string>& names) {
    if (DropDown* previous = dropDown.Get()) engine::Object::Destroy(previous->Owner());
    // Cleared before the template is checked, so each early return below leaves no current
    // drop-down instead of the one just destroyed.
    dropDown = nullptr;
    const engine::Object* source = pfDropDown.Get();
    if (source == nullptr) {
        LogEx::E(Log::UI, "SkeletonAnimDropDownMaker: no drop-down template");
        return;
    }
    engine::Object* copy = engine::Object::Instantiate(*source, holder.Get());
    if (copy == nullptr) return;
    DropDown* made = copy->GetComponent<DropDown>();
    if (made == nullptr) {
        LogEx::E(Log::UI, "SkeletonAnimDropDownMaker: the template {0} holds no drop-down", source->Name());
        // Without this the useless copy would stay under the holder, where dropDown does not refer
        // to it and the next call could not remove it.
        engine::Object::Destroy(copy);
        return;
    }
    copy->SetActive(true);
    made->ClearOptions();
    made->AddOptions(names);
    // Added after the options are filled in, so a value change made while filling does not reach
    // onSelected and start an animation.
    made->onValueChanged.Add(engine::Delegate<void(int)>(*this, [this, made](int) { OnAnimChanged(*made); }));
    dropDown = made;
}

void SkeletonAnimDropDownMaker::OnAnimChanged(DropDown& changed) {
    if (onSelected) onSelected(changed.value());
    changed.RefreshShownValue();
}
