// UI::UIToken: the experience token of the battle panel: it flies from where a token lay on the
// map to a panel target (the experience bar), reports its arrival and goes back to its pool.
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace UI {

class UIToken : public engine::Component, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "UIToken";
    static constexpr float FLIGHT_SECONDS = 0.5f;  // game time from the map to the target

    UIToken() = default;
    // A copy (a template instantiated) takes no flight.
    UIToken(const UIToken& other) : engine::Component(other) {}

    // Starts at the world position and flies to the target's position; on arrival onComplete
    // runs and the token recycles itself. Without a target it arrives at once.
    void Activate(glm::vec3 position, engine::Transform* target, std::function<void()> onComplete);
    // Drops the flight and its callback and goes back to "POOL_OBJ_UIToken"; a second call before
    // the next Activate does nothing.
    void Recycle() override;

    bool isFlying() const { return static_cast<bool>(flight_) && flight_.IsRunning(); }

private:
    engine::Routine FlyCo(glm::vec3 from);
    void Arrive();

    engine::Ref<engine::Object> target_;  // the target's object: transforms are not tracked by Ref
    std::function<void()> onComplete_;
    engine::Routine flight_;
    bool recycled_ = false;
};

}  // namespace UI
