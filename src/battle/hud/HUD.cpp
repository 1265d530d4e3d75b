// UI::HUD: following and the way back to the "HUD" pool.
#include "battle/hud/HUD.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"

namespace UI {

void HUD::OnCreate() {
    if (!follow) follow = GetComponent<UIFollowTarget>();
}

void HUD::Activate(engine::Transform* target) {
    SetFollowTarget(target);
}

void HUD::Recycle() {
    // Subclasses clean up before the element is let go.
    DeActivate();
    // SetFollowTarget ignores null, so the follower is cleared directly; a pooled element must not
    // keep pointing at its old unit.
    if (UIFollowTarget* follower = follow.Get()) follower->SetTarget(nullptr);
    Velmora::PoolingSystem::PoolMan::In()->Put<HUD>(kPoolKey, this);
}

void HUD::SetFollowTarget(engine::Transform* target) {
    if (target == nullptr) return;
    if (UIFollowTarget* follower = follow.Get()) follower->SetTarget(target);
}

}  // namespace UI
