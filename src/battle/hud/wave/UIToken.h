// UI::UIToken: the experience token of the battle panel: it flies on a curve from where a token lay
// on the map to a panel target (the experience bar), reports its arrival, punches the target and
// goes back to its pool "POOL_OBJ_UIToken".
#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class RectTransform;
}

namespace UI {

class UIToken : public engine::Component, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "UIToken";
    static constexpr const char* SFX_ARRIVED = "20110";
    static constexpr float kMinCurveWidth = 10.0f;   // units of the parent rectangle
    static constexpr float kMaxCurveWidth = 500.0f;
    static constexpr float kRightEdge = 0.8f;  // of the screen width: starts beyond it bend left
    static constexpr float kLeftEdge = 0.2f;   // starts before it bend right
    static constexpr float kPunch = 0.15f;     // the target's punch on arrival, of its scale
    static constexpr float kPunchTime = 0.2f;  // seconds

    UIToken() = default;
    // A copy (a template instantiated) takes the layout values, no flight.
    UIToken(const UIToken& other)
        : engine::Component(other), curveHeight(other.curveHeight), speed(other.speed) {}

    glm::vec3 startPos{0.0f};  // in the parent rectangle's local space
    glm::vec3 endPos{0.0f};
    float actionTime = 0.0f;     // 0..1 along the curve
    float curveHeight = 300.0f;  // the control point's height above the start (layout value)
    float curveWidth = 500.0f;   // signed sideways offset of the control point, drawn at each start
    float speed = 2.0f;          // curve per second of game time: a flight lasts 0.5 s
    bool isShoot = false;        // true while flying

    // Starts at the screen point of the world position and flies to the target; on arrival
    // onComplete runs, the target is punched, "20110" plays and the token recycles itself. Without
    // a target it arrives at once; without a parent rectangle on a canvas it flies straight in its
    // parent's space.
    void Activate(glm::vec3 sourcePos, engine::Transform* targetTrf, std::function<void()> onComplete);
    // The world point as a point of the parent rectangle (z 0), through the stage's main camera.
    glm::vec3 WorldToScreen(glm::vec3 p) const;
    // Ends the flight and drops its callback.
    void DeActivate();
    // DeActivate, then back to "POOL_OBJ_UIToken"; a second call before the next Activate does
    // nothing.
    void Recycle() override;

    engine::Transform* target() const;
    engine::RectTransform* parentRect() const { return parent_.Get(); }
    bool isFlying() const { return isShoot; }

    void OnUpdate() override;

protected:
    // The arrival sound, then the recycle.
    virtual void OnArrived();
    virtual void PlayArrivedSfx();

private:
    void Arrive();
    // The point on the curve at t (0..1).
    glm::vec3 CurvePoint(float t) const;

    engine::Ref<engine::RectTransform> parent_;
    engine::Ref<engine::Object> target_;  // the target's object: transforms are not tracked by Ref
    std::function<void()> onArrived_;
    bool recycled_ = false;
};

}  // namespace UI
