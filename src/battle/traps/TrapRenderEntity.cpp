// TrapRenderEntity: the trap's skeleton (per trap row), its animations and the event dispatch.
#include "battle/traps/TrapRenderEntity.h"

#include <string>

#include "battle/traps/Trap.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

// Keeps a trap's skeleton in step with its table row and sends the skeleton's events back to the
// trap. Init has to come before Activate and Merge, since LoadSkeleton and SetSkin do nothing
// without an owner. LoadSkeleton remembers the animation id it loaded, which spares a reload when
// the row still names it. Events travel from the renderer through the action set by Listen to
// OnAnimEvent, and from there to the trap's ReceiveMessage.
void TrapRenderEntity::OnCreate() {
    if (!skeletonAnimRenderer)
        skeletonAnimRenderer = Owner()->GetComponentInChildren<SkeletonAnimRenderer>(true);
}

void TrapRenderEntity::Init(Trap* owner) {
    trap_ = owner;
    // A template's skeleton gets its data from the trap row on activation; the renderer listens
    // from then on (Listen).
    SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get();
    if (renderer != nullptr && renderer->_skeletonDataAsset() != nullptr) Listen();
}

void TrapRenderEntity::Listen() {
    // The action captures this as a bare pointer, so the renderer must not raise events once this
    // component is gone.
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get())
        renderer->Init([this](const std::string& eventName) { OnAnimEvent(eventName); });
}

void TrapRenderEntity::Activate() {
    LoadSkeleton();
    SetSkin();
}

void TrapRenderEntity::Merge() {
    LoadSkeleton();
    // Needed even when the skeleton was kept, because the row of the new merge level can name
    // another skin.
    SetSkin();
}

void TrapRenderEntity::Fin() {
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get()) renderer->Fin();
}

void TrapRenderEntity::PlayAnim(std::string_view name, bool isLoop, Action onComplete, float timeScale) {
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get())
        renderer->PlayAnimation(name, isLoop, std::move(onComplete), timeScale);
}

void TrapRenderEntity::PlayAnimInTime(std::string_view name, float time, Action onComplete) {
    if (SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get())
        renderer->PlayAnimationIntime(name, time, std::move(onComplete));
}

void TrapRenderEntity::SetSkin() {
    SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get();
    const Trap* owner = trap_.Get();
    if (renderer == nullptr || owner == nullptr) return;
    const Tables::Trap::Data* row = owner->data.tblTrap();
    // An empty skinName leaves the renderer's present skin in place.
    if (row != nullptr && !row->skinName.empty()) renderer->SetSkin(row->skinName);
}

// The early return needs both a matching id and data in the renderer. If a merge from level 1 to 2
// keeps the animId, nothing is loaded; if the id changes, the new skeleton replaces the old. The
// data test matters at the start, when loadedAnimId_ is empty and would equal an empty animId.
bool TrapRenderEntity::LoadSkeleton() {
    SkeletonAnimRenderer* renderer = skeletonAnimRenderer.Get();
    const Trap* owner = trap_.Get();
    if (renderer == nullptr || owner == nullptr) return false;
    const Tables::Trap::Data* row = owner->data.tblTrap();
    if (row == nullptr) return false;
    // Variant cards share a trap kind (one template) with skeletons of their own.
    if (row->animId == loadedAnimId_ && renderer->_skeletonDataAsset() != nullptr) return true;
    std::string error;
    engine::SkeletonDataPtr skeleton =
        Tables::Trap::TryGetSkeletonData(owner->data.trapId, owner->data.mgLv, &error);
    // On failure loadedAnimId_ is left alone, so the old skeleton stays up and the next call tries
    // again.
    if (!error.empty()) {
        LogEx::E(Log::Battle, "Trap {0}: no skeleton for animation {1}: {2}", owner->data.trapId, row->animId,
                 error);
        return false;
    }
    if (skeleton == nullptr) return false;
    renderer->SetSkeletonData(std::move(skeleton), true);
    // Recorded only once the renderer has the data; set earlier, a failed load could pass for a
    // finished one.
    loadedAnimId_ = row->animId;
    Listen();  // never doubled: a listening renderer only takes the action again
    return true;
}

// Matches substrings with case, and "sfx" overrides the rest: "hit_1" passes, "sfx_hit" does not,
// "Hit" does not, and "impact" passes because it contains "act".
bool TrapRenderEntity::IsDispatched(std::string_view eventName) {
    if (eventName.find("sfx") != std::string_view::npos) return false;
    return eventName.find("hit") != std::string_view::npos || eventName.find("act") != std::string_view::npos;
}

void TrapRenderEntity::OnAnimEvent(const std::string& eventName) {
    if (!IsDispatched(eventName)) return;
    if (Trap* owner = trap_.Get()) {
        // An event the trap does not handle is only logged, and the animation goes on.
        if (!owner->ReceiveMessage(eventName))
            LogEx::W(Log::Battle, "Trap {0}: no handler for the animation event {1}", owner->id, eventName);
    }
}
