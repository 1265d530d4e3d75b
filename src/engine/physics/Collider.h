// Collider: the base of the 2D shapes an object takes part in physics with. The object's layer
// (0..31) is the collider's layer; its transform places the shape (x and y; z is ignored).
//
// A collider takes part (collides, is found by queries, sends and receives trigger callbacks)
// while it is enabled and its object is active in the hierarchy and not destroyed. Shapes stay
// axis-aligned: the transform's rotation only moves the offset (a turn of 180 degrees about Y
// mirrors it), and the world scale sizes the shape.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Shape.h"

namespace engine {

class PhysicsWorld;
class TriggerListener;

namespace detail {

// What the physics world keeps on each collider. A copied collider starts unregistered.
struct ColliderSlot {
    ColliderSlot() = default;
    ColliderSlot(const ColliderSlot&) {}
    ColliderSlot& operator=(const ColliderSlot&) = delete;

    uint64_t world = 0;          // generation of the world it is registered with; 0: none
    uint32_t sequence = 0;       // registration order in that world
    uint32_t epoch = 0;          // counts enables, so a re-enabled collider starts its overlaps anew
    glm::vec2 lastCenter{0.0f};  // centre at the end of the last physics step (moving platforms)
    bool hasLast = false;
    int32_t entry = -1;  // index into the world's step arrays during a step
    bool warnedNotFinite = false;
    uint32_t pairs = 0;  // its trigger overlaps in the world's list: ending none costs nothing
    int8_t listener = -1;  // whether its object has a trigger listener; -1: not known
    // Its object's trigger listeners in component order, valid while listenersKnown and the
    // object's components version is listenersVersion (at most two are kept).
    bool listenersKnown = false;
    uint8_t listenerCount = 0;
    uint32_t listenersVersion = 0;
    Component* listenerComponents[2] = {nullptr, nullptr};
    TriggerListener* listeners[2] = {nullptr, nullptr};
};

}  // namespace detail

class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider&) = default;
    ~Collider() override;

    // Local offset of the shape's centre from the object's position, world units before scale.
    glm::vec2 Offset() const { return offset_; }
    void SetOffset(glm::vec2 offset) { offset_ = offset; }
    // A trigger does not stop platformer bodies; it reports enter and exit of other colliders.
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }
    // The object's layer.
    int Layer() const;
    // Enabled, on an active object, not destroyed.
    bool Participates() const { return IsActiveAndEnabled(); }

    // The shape where the transform puts it now.
    detail::Shape WorldShape() const;
    Bounds WorldBounds() const { return WorldShape().GetBounds(); }
    glm::vec2 WorldCenter() const { return WorldShape().center; }
    // True when the point lies inside the shape or on its outline.
    bool OverlapPoint(glm::vec2 point) const { return WorldShape().ContainsPoint(point); }

    // Registration with the physics world; game code does not override these.
    void OnEnable() final;
    void OnDestroy() final;

protected:
    // The shape for the object's local-to-world matrix.
    virtual detail::Shape MakeShape(glm::vec2 center, glm::vec2 scale) const = 0;

private:
    friend class PhysicsWorld;

    glm::vec2 offset_{0.0f};
    bool trigger_ = false;
    detail::ColliderSlot slot_;
};

}  // namespace engine
