// PlatformerBody: a kinematic ray-cast body for platformer characters and loose items. It is
// not a rigid body: it moves by its velocity, casts rays from the box collider on its object
// against platforms, and stops where they hit.
//
// A "force" is a velocity in units per second: Set...Force replaces it, Add...Force adds to it.
// Each physics step (see PhysicsWorld.h), per sub-step: gravity pulls the vertical velocity down
// to at most maxFallSpeed, the body follows the platform it stood on if that moved, moves
// sideways until a solid platform's side stops it, then down until a surface carries it (solid
// platforms from every side, one-way platforms and stairs only from above) or up until a
// ceiling stops it. A hit stops the velocity on that axis; landing also stops the horizontal
// velocity (Settings().stopOnLanding). Flags, hits and contacts are then refreshed for the
// frame. The body moves its object's transform (x, y; z is kept).
//
// The box gives the rays their size even while it is disabled (then others do not see the body,
// but it still stands on platforms); without a box the body moves freely and touches nothing.
//
// Abilities (PlatformerWalk, PlatformerFly, PlatformerJump, or the game's own) on the same object
// run around the move. Subclasses that override OnEnable or OnDestroy call the base first.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformerTypes.h"
#include "engine/physics/StateMachine.h"

namespace engine {

class BoxCollider;
class Collider;
class PlatformerAbility;

namespace detail {
// What the physics world keeps on each body. A copied body starts unregistered.
struct BodySlot {
    BodySlot() = default;
    BodySlot(const BodySlot&) {}
    BodySlot& operator=(const BodySlot&) = delete;
    uint64_t world = 0;
    uint32_t sequence = 0;
};
}  // namespace detail

class PlatformerBody : public Component {
public:
    PlatformerBody() = default;
    // A copy keeps the settings and the switches, not the motion or the flags.
    PlatformerBody(const PlatformerBody& other);
    ~PlatformerBody() override;

    PlatformerSettings& Settings() { return settings_; }
    const PlatformerSettings& Settings() const { return settings_; }

    // --- forces (velocities in units per second) ---
    glm::vec2 Velocity() const { return velocity_; }
    void SetForce(glm::vec2 velocity) { velocity_ = velocity; }
    void AddForce(glm::vec2 velocity) { velocity_ += velocity; }
    void SetHorizontalForce(float x) { velocity_.x = x; }
    void SetVerticalForce(float y) { velocity_.y = y; }
    void AddHorizontalForce(float x) { velocity_.x += x; }
    void AddVerticalForce(float y) { velocity_.y += y; }
    // Added to the motion of every step until changed (a conveyor, a wind); not stopped by hits.
    glm::vec2 ExternalForce() const { return external_; }
    void SetExternalForce(glm::vec2 velocity) { external_ = velocity; }
    // The velocity the last sub-step tried to move with, before hits stopped it.
    glm::vec2 ForcesApplied() const { return forcesApplied_; }

    // --- switches ---
    bool GravityActive() const { return gravity_; }
    void SetGravityActive(bool active) { gravity_ = active; }
    // Off: the body moves freely and touches nothing. On also restores one-way collisions and
    // ends a pass-through, so every collision is back.
    bool CollisionsActive() const { return collisions_; }
    void CollisionsOn();
    void CollisionsOff() { collisions_ = false; }
    // Off: one-way platforms, moving one-way platforms and stairs are all passed through.
    bool OneWayCollisionsActive() const { return oneWay_; }
    void SetOneWayCollisions(bool active) { oneWay_ = active; }
    // A collider the body never collides with (null for none).
    Collider* IgnoredCollider() const { return ignored_.Get(); }
    void SetIgnoredCollider(Collider* collider) { ignored_ = collider; }
    // Ignores, for this many seconds of physics time, the one-way platforms and stairs the body
    // stood on in the last step, and only those: a drop passes exactly one floor. False (and
    // nothing changes) when it stands on none. A new call replaces a running pass-through.
    bool PassThroughOneWay(float seconds);
    void StopPassThrough();
    bool IsPassingThrough() const { return passThroughLeft_ > 0.0f; }
    float PassThroughTimeLeft() const { return passThroughLeft_; }

    // --- the box ---
    // The first non-trigger box collider on the object (the first box when all are triggers).
    BoxCollider* BodyCollider() const;
    // Restores the size and offset the box had when the body first used it.
    void ResetColliderSize();
    // The box's world size, units; 0 without a box.
    float Width() const;
    float Height() const;

    // --- state of the last step ---
    const PlatformerState& State() const { return state_; }
    // Per-ray hits of the last step below, above and on the sides.
    const std::vector<BodyContact>& BelowHits() const { return below_; }
    const std::vector<BodyContact>& AboveHits() const { return above_; }
    const std::vector<BodyContact>& SideHits() const { return side_; }
    // One entry per collider that stopped the body in the last step, with the outline's normal.
    const std::vector<BodyContact>& Contacts() const { return contacts_; }
    // Seconds of physics time since the body was last grounded.
    float AirTime() const { return airTime_; }
    // Marks that a jump started; State().jumpedThisStep reports it after the next step.
    void MarkJumped() { jumpPending_ = true; }
    bool JumpPending() const { return jumpPending_; }

    StateMachine<MovementState>& Movement() { return movement_; }
    const StateMachine<MovementState>& Movement() const { return movement_; }
    StateMachine<ConditionState>& Condition() { return condition_; }
    const StateMachine<ConditionState>& Condition() const { return condition_; }

    void OnEnable() override;
    void OnDestroy() override;

protected:
    // The ceiling test of a sub-step moving up by dy (> 0) units: clamps dy and sets the above
    // flags. The default tests solid platforms only; override to change what stops the body from
    // below, using CastCeilingRays for the casting.
    virtual void CastRaysAbove(float& dy);
    // Casts the top rays against the colliders of the mask (one-way kinds included when in it).
    void CastCeilingRays(LayerMask mask, float& dy);
    // Called once at the end of a step that touched something (Contacts() is not empty).
    virtual void OnColliderHit() {}

private:
    friend class PhysicsWorld;

    enum class Kind : uint8_t { None, Solid, OneWay, Stairs };
    struct SubStepContext {
        PhysicsWorld* world;
        Bounds bounds;  // the box before this sub-step's move
        float dx;       // the horizontal move already settled
    };

    void RunStep(PhysicsWorld& world, float seconds, int subSteps);
    void SubStep(PhysicsWorld& world, float seconds, const Collider* carrier);
    float ResolveSides(const Bounds& box, float dx);
    float ResolveBelow(const Bounds& box, float dx, float dy, bool wasGrounded);
    float ProbeGround(PhysicsWorld& world);
    Kind KindOf(int layer) const;
    bool Ignores(const Collider* collider) const;
    void AddContact(const BodyContact& contact);
    void RefreshAbilities();
    void RayPositions(float from, float to, int count, std::vector<float>& out) const;

    PlatformerSettings settings_;
    glm::vec2 velocity_{0.0f};
    glm::vec2 external_{0.0f};
    glm::vec2 forcesApplied_{0.0f};
    bool gravity_ = true;
    bool collisions_ = true;
    bool oneWay_ = true;
    Ref<Collider> ignored_;
    std::vector<Ref<Collider>> passThrough_;
    float passThroughLeft_ = 0.0f;

    PlatformerState state_;
    std::vector<BodyContact> below_;
    std::vector<BodyContact> above_;
    std::vector<BodyContact> side_;
    std::vector<BodyContact> contacts_;
    float airTime_ = 0.0f;
    bool jumpPending_ = false;

    mutable Ref<BoxCollider> box_;
    mutable glm::vec2 originalSize_{0.0f};
    mutable glm::vec2 originalOffset_{0.0f};
    mutable bool hasOriginal_ = false;
    std::vector<Ref<PlatformerAbility>> abilities_;
    size_t abilityScan_ = SIZE_MAX;  // the object's component count when abilities_ was filled

    StateMachine<MovementState> movement_;
    StateMachine<ConditionState> condition_;
    detail::BodySlot slot_;

    // Scratch of a step.
    SubStepContext* step_ = nullptr;
    std::vector<PhysicsWorld::Candidate> candidates_;
    std::vector<PhysicsWorld::Candidate> ceilingCandidates_;
    std::vector<float> rays_;
    bool warnedNoBox_ = false;
    bool warnedNotFinite_ = false;
};

}  // namespace engine
