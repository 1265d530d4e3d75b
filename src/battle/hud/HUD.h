// UI::HUD: the base of the pooled HUD elements that float over battle units (bars, badges, the
// sell control, log lines, damage texts). They live in the "HUD" pool and follow a world transform.
#pragma once

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "battle/hud/UIFollowTarget.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/Actor.h"

namespace UI {

class HUD : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* kPoolKey = "HUD";

    HUD() = default;
    HUD(const HUD& other) : Actor(other), Velmora::PoolingSystem::IPooler(other), follow(other.follow) {}

    // Found on the same object when the element is created (the template may set it).
    engine::Ref<UIFollowTarget> follow;

    void OnCreate() override;

    // Once, when the pool makes the element (HUDFactory).
    virtual void Init() {}
    // When the element is destroyed for good.
    virtual void Fin() {}
    // Follows target (a null target is ignored).
    virtual void Activate(engine::Transform* target);
    virtual void DeActivate() {}
    // DeActivate, then back to the "HUD" pool.
    void Recycle() override;

    // Sets the follow target and places the element there at once; null is ignored.
    void SetFollowTarget(engine::Transform* target);
};

}  // namespace UI
