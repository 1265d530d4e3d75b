// The platformer body's step: gravity, platform carrying, side, floor and ceiling rays, flags.
#include "engine/physics/PlatformerBody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/common.hpp>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerAbility.h"

namespace engine {

// Moves a box by its velocity and corrects each move with rays cast against the colliders near it.
// A step runs the abilities, then the sub-steps, then works out the flags, the ground distance and
// the movement state before the late ability pass. Inside a sub-step the sideways move is settled
// first, because the rays below and above start from the shifted position. The candidate and ray
// lists are shared scratch that later casts overwrite, while hits and contacts pile up over all
// sub-steps of one step.
PlatformerBody::PlatformerBody(const PlatformerBody& other)
    : Component(other),
      settings_(other.settings_),
      gravity_(other.gravity_),
      collisions_(other.collisions_),
      oneWay_(other.oneWay_),
      ignored_(other.ignored_) {}

PlatformerBody::~PlatformerBody() {
    // The physics world may already be gone here, so it is asked for without being required. After
    // OnDestroy this is a second call, and Unregister has to accept a body that has already left.
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Unregister(*this);
}

void PlatformerBody::OnEnable() {
    PhysicsWorld::Get().Register(*this);
}

void PlatformerBody::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::TryGet()) world->Unregister(*this);
}

void PlatformerBody::CollisionsOn() {
    collisions_ = true;
    oneWay_ = true;
    StopPassThrough();
}

bool PlatformerBody::PassThroughOneWay(float seconds) {
    // Written as a negation so that NaN is refused together with zero and negative times.
    if (!(seconds > 0.0f)) return false;
    std::vector<Ref<Collider>> platforms;
    auto add = [&](Collider* collider) {
        // Solid ground cannot be dropped through. A body standing on nothing else gets false, and
        // a pass-through already running keeps its platforms and its time.
        if (!collider || KindOf(collider->Layer()) == Kind::Solid || KindOf(collider->Layer()) == Kind::None)
            return;
        for (const Ref<Collider>& known : platforms) {
            if (known.Get() == collider) return;
        }
        platforms.emplace_back(collider);
    };
    add(state_.standingOn.Get());
    // The rays may rest on several platforms at once; ignoring just the one in standingOn would
    // leave the body caught on its neighbour.
    for (const BodyContact& hit : below_)
        add(hit.collider.Get());
    if (platforms.empty()) return false;
    passThrough_ = std::move(platforms);
    passThroughLeft_ = seconds;
    return true;
}

void PlatformerBody::StopPassThrough() {
    passThrough_.clear();
    passThroughLeft_ = 0.0f;
}

BoxCollider* PlatformerBody::BodyCollider() const {
    if (BoxCollider* known = box_.Get()) {
        if (known->Owner() == Owner() && !known->IsDestroyed()) return known;
    }
    box_ = nullptr;
    if (!Owner()) return nullptr;
    BoxCollider* found = nullptr;
    for (BoxCollider* box : Owner()->GetComponents<BoxCollider>()) {
        if (!box->IsTrigger()) {
            found = box;
            break;
        }
        if (!found) found = box;
    }
    if (found) {
        box_ = found;
        // Recorded once, at first use. If another box takes over later, ResetColliderSize still
        // restores the measures of the first one.
        if (!hasOriginal_) {
            hasOriginal_ = true;
            originalSize_ = found->Size();
            originalOffset_ = found->Offset();
        }
    }
    return found;
}

void PlatformerBody::ResetColliderSize() {
    if (BoxCollider* box = BodyCollider()) {
        box->SetSize(originalSize_);
        box->SetOffset(originalOffset_);
    }
}

float PlatformerBody::Width() const {
    BoxCollider* box = BodyCollider();
    return box ? box->WorldShape().half.x * 2.0f : 0.0f;
}

float PlatformerBody::Height() const {
    BoxCollider* box = BodyCollider();
    return box ? box->WorldShape().half.y * 2.0f : 0.0f;
}

// The order of the tests settles a layer that is in several masks: one in both platformMask and
// oneWayMask counts as Solid, so it blocks from the sides too.
PlatformerBody::Kind PlatformerBody::KindOf(int layer) const {
    if (settings_.platformMask.Contains(layer)) return Kind::Solid;
    if (settings_.stairsMask.Contains(layer)) return Kind::Stairs;
    if ((settings_.oneWayMask | settings_.movingOneWayMask).Contains(layer)) return Kind::OneWay;
    return Kind::None;
}

bool PlatformerBody::Ignores(const Collider* collider) const {
    // This collider is skipped whatever its kind, solids included, while the pass-through list
    // counts only as long as its time runs.
    if (collider == ignored_.Get()) return true;
    if (passThroughLeft_ > 0.0f) {
        for (const Ref<Collider>& platform : passThrough_) {
            if (platform.Get() == collider) return true;
        }
    }
    return false;
}

// Rays and sub-steps that hit the same face of a collider share one entry, which keeps the first
// hit's point and distance. A collider touched on two faces, such as floor and wall, gets one
// entry per normal.
void PlatformerBody::AddContact(const BodyContact& contact) {
    for (const BodyContact& known : contacts_) {
        if (known.collider.Get() == contact.collider.Get() && known.normal == contact.normal) return;
    }
    contacts_.push_back(contact);
}

void PlatformerBody::RayPositions(float from, float to, int count, std::vector<float>& out) const {
    out.clear();
    // At least two rays, so both ends are covered and the division by count - 1 is never by zero.
    // From 0 to 1 with a count of 3 gives 0, 0.5 and 1.
    count = std::max(2, count);
    // A box thinner than two skins turns the range inside out; the rays then all fall on its
    // middle.
    if (to < from) from = to = (from + to) * 0.5f;
    for (int i = 0; i < count; ++i)
        out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1));
}

void PlatformerBody::RefreshAbilities() {
    if (!Owner()) return;
    // An equal component count alone is not proof that the list is current: one ability removed
    // and another component added leave it unchanged. The check for references that now read null
    // catches that case.
    if (abilityScan_ == Owner()->ComponentCount()) {
        bool intact = true;
        for (const Ref<PlatformerAbility>& ability : abilities_)
            intact = intact && ability.Get() != nullptr;
        if (intact) return;
    }
    abilities_.clear();
    for (PlatformerAbility* ability : Owner()->GetComponents<PlatformerAbility>())
        abilities_.emplace_back(ability);
    abilityScan_ = Owner()->ComponentCount();
}

void PlatformerBody::RunStep(PhysicsWorld& world, float seconds, int subSteps) {
    detail::World& objects = detail::World::Get();
    // Saved before the abilities run and the sub-steps overwrite the state. The carrier is the
    // collider that held the body at the end of the last step.
    const bool wasGrounded = state_.grounded;
    const bool wasAbove = state_.collidingAbove;
    const Ref<Collider> carrier = state_.standingOn;

    RefreshAbilities();
    for (const Ref<PlatformerAbility>& ref : abilities_) {
        PlatformerAbility* ability = ref.Get();
        // Checked right before the call, since an earlier ability in the loop may have disabled or
        // removed this one. An ability added during the loop waits for the next step's refresh.
        if (ability && ability->IsActiveAndEnabled()) {
            objects.Guarded(*ability, "ProcessAbility", [&] { ability->ProcessAbility(); });
        }
    }

    // The grounded flag is deliberately absent here: the first sub-step still reads it to grant
    // the step height on stairs and to recognise a landing.
    state_.collidingLeft = state_.collidingRight = state_.collidingAbove = false;
    state_.wall = nullptr;
    // Taken after the abilities ran, so a jump marked in ProcessAbility is reported in this same
    // step, and one marked in LateProcessAbility in the next.
    state_.jumpedThisStep = jumpPending_;
    jumpPending_ = false;
    // Emptied only after the abilities, because PassThroughOneWay called from one of them looks
    // for its platforms in the last step's hits.
    below_.clear();
    above_.clear();
    side_.clear();
    contacts_.clear();

    // Only the first sub-step gets the carrier. Its motion covers the time since the last step, so
    // passing it to 4 sub-steps would carry the body four times as far.
    for (int i = 0; i < subSteps; ++i)
        SubStep(world, seconds, i == 0 ? carrier.Get() : nullptr);

    // Compares the end of the step with its start, so a touch and take-off between two sub-steps
    // does not show.
    state_.justGrounded = state_.grounded && !wasGrounded;
    state_.touchedCeilingLastStep = wasAbove;
    state_.falling = !state_.grounded && velocity_.y < 0.0f;
    state_.distanceToGround = ProbeGround(world);
    airTime_ = state_.grounded ? 0.0f : airTime_ + seconds * static_cast<float>(subSteps);

    // Only these states are changed here. A jumping body that begins to descend stays Jumping
    // until it lands, while an idle or walking one turns to Falling.
    if (state_.justGrounded &&
        (movement_.Is(MovementState::Falling) || movement_.Is(MovementState::Jumping))) {
        movement_.ChangeState(MovementState::Idle);
    } else if (state_.falling &&
               (movement_.Is(MovementState::Idle) || movement_.Is(MovementState::Walking))) {
        movement_.ChangeState(MovementState::Falling);
    }

    // Called after the flags and the movement state are settled and before the late abilities,
    // which therefore see whatever the hook changed.
    if (!contacts_.empty()) objects.Guarded(*this, "OnColliderHit", [&] { OnColliderHit(); });
    for (const Ref<PlatformerAbility>& ref : abilities_) {
        PlatformerAbility* ability = ref.Get();
        if (ability && ability->IsActiveAndEnabled()) {
            objects.Guarded(*ability, "LateProcessAbility", [&] { ability->LateProcessAbility(); });
        }
    }
}

void PlatformerBody::SubStep(PhysicsWorld& world, float seconds, const Collider* carrier) {
    Transform& transform = Tf();
    // The platform's motion is added without a ray test and before the box's bounds are read, so
    // the casts below start from the carried position.
    if (carrier && collisions_) {
        const glm::vec2 moved = world.MovedSinceLastStep(*carrier);
        if (moved.x != 0.0f || moved.y != 0.0f) transform.Translate(glm::vec3(moved, 0.0f));
    }

    if (gravity_) {
        velocity_.y -= settings_.gravity * seconds;
        // The limit sits inside the gravity branch: with gravity off, a downward force may exceed
        // maxFallSpeed.
        velocity_.y = std::max(velocity_.y, -settings_.maxFallSpeed);
    }
    forcesApplied_ = velocity_ + external_;
    glm::vec2 delta = forcesApplied_ * seconds;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) {
        // A broken force would carry the body off to nowhere: stop it and say so once.
        if (!warnedNotFinite_) {
            warnedNotFinite_ = true;
            Log::Warning("platformer body got a force that is not a number; it is stopped", Owner());
        }
        // The external force is cleared too, as it is added again in each sub-step and could bring
        // the bad value straight back.
        velocity_ = external_ = forcesApplied_ = delta = glm::vec2(0.0f);
    }

    if (passThroughLeft_ > 0.0f) {
        // Counted down before the casts, so the sub-step in which the time runs out collides
        // again. With 0.025 s left and sub-steps of 0.01 s, the platforms are ignored in two
        // sub-steps and are back in the third.
        passThroughLeft_ -= seconds;
        if (passThroughLeft_ <= 0.0f) StopPassThrough();
    }

    BoxCollider* box = BodyCollider();
    if (!box && !warnedNoBox_) {
        warnedNoBox_ = true;
        Log::Warning("platformer body has no box collider: it moves without collisions", Owner());
    }
    if (!collisions_ || !box) {
        transform.Translate(glm::vec3(delta, 0.0f));
        // Nothing can carry the body on this path, so it counts as airborne and its air time keeps
        // growing.
        state_.grounded = false;
        state_.standingOn = nullptr;
        state_.standingOnLayer = -1;
        return;
    }

    const Bounds bounds = box->WorldShape().GetBounds();
    const float skin = settings_.skinWidth;
    // The box is stretched along the move and widened by the skin, to hold whatever the side and
    // floor rays can reach. A box from (0, 0) to (1, 1) moving by (2, -1) with a skin of 0.1 gives
    // (-0.1, -1.1) to (3.1, 1.1).
    Bounds region = bounds;
    region.min += glm::min(delta, glm::vec2(0.0f)) - glm::vec2(skin);
    region.max += glm::max(delta, glm::vec2(0.0f)) + glm::vec2(skin);
    LayerMask mask = settings_.platformMask;
    if (oneWay_) mask |= settings_.OneWayKinds();
    world.CollectSolids(mask, Owner(), region, candidates_);

    // Read before the flag is cleared below, since ResolveBelow needs the result of the previous
    // sub-step.
    const bool wasGrounded = state_.grounded;
    delta.x = ResolveSides(bounds, delta.x);
    state_.grounded = false;
    state_.standingOn = nullptr;
    state_.standingOnLayer = -1;
    // A vertical move of exactly zero takes the downward branch, so a body at rest without gravity
    // still finds its floor and stays grounded.
    if (delta.y > 0.0f) {
        // The context lives only while the ceiling hook runs, also when the hook throws.
        struct Scope {
            SubStepContext*& slot;
            ~Scope() { slot = nullptr; }
        };
        SubStepContext context{&world, bounds, delta.x};
        step_ = &context;
        Scope scope{step_};
        CastRaysAbove(delta.y);
    } else {
        delta.y = ResolveBelow(bounds, delta.x, delta.y, wasGrounded);
    }

    transform.Translate(glm::vec3(delta, 0.0f));
    world.UpdateShape(*box);
    // Judged per sub-step, unlike justGrounded: a landing after a short hop within the step also
    // stops the horizontal velocity.
    if (state_.grounded && !wasGrounded && settings_.stopOnLanding) velocity_.x = 0.0f;
}

float PlatformerBody::ResolveSides(const Bounds& box, float dx) {
    const float skin = settings_.skinWidth;
    // The rays stay one skin away from the top and bottom, which keeps the floor underfoot and a
    // touching ceiling from counting as walls.
    RayPositions(box.min.y + skin, box.max.y - skin, settings_.horizontalRays, rays_);

    // The nearest solid face within reach on one side, as the gap from the box's face (>= -skin).
    auto cast = [&](int dir, float reach) -> std::optional<float> {
        const float face = dir > 0 ? box.max.x : box.min.x;
        const size_t firstHit = side_.size();
        std::optional<float> nearest;
        Collider* nearestCollider = nullptr;
        for (float y : rays_) {
            std::optional<float> rayGap;
            const PhysicsWorld::Candidate* rayCandidate = nullptr;
            for (const PhysicsWorld::Candidate& candidate : candidates_) {
                if (KindOf(candidate.layer) != Kind::Solid || Ignores(candidate.collider)) continue;
                const std::optional<float> side =
                    dir > 0 ? candidate.shape.LeftAt(y) : candidate.shape.RightAt(y);
                if (!side) continue;
                const float gap = dir > 0 ? *side - face : face - *side;
                // A slight overlap up to the skin is still a side hit. A deeper one is not, so a
                // body embedded in a solid is not thrown sideways.
                if (gap < -skin || gap > reach) continue;
                // Equal gaps go to the lower sequence, which makes the result independent of the
                // order of the candidates.
                if (!rayGap || gap < *rayGap ||
                    (gap == *rayGap && candidate.sequence < rayCandidate->sequence)) {
                    rayGap = gap;
                    rayCandidate = &candidate;
                }
            }
            if (!rayGap) continue;
            side_.push_back(BodyContact{Ref<Collider>(rayCandidate->collider),
                                        glm::vec2(face + static_cast<float>(dir) * *rayGap, y),
                                        glm::vec2(static_cast<float>(-dir), 0.0f), *rayGap});
            if (!nearest || *rayGap < *nearest) {
                nearest = rayGap;
                nearestCollider = rayCandidate->collider;
            }
        }
        if (!nearest) return nearest;
        (dir > 0 ? state_.collidingRight : state_.collidingLeft) = true;
        state_.wall = nearestCollider;
        for (size_t i = firstHit; i < side_.size(); ++i) {
            // Every ray's hit stays in the side list, but only those within a skin of the nearest
            // face count as having stopped the body.
            if (side_[i].distance <= *nearest + skin) AddContact(side_[i]);
        }
        return nearest;
    };

    // Without a sideways move both sides are probed within the skin, so the wall flags hold for a
    // body at rest. If both touch, the left cast runs last and its collider ends up as the wall.
    if (dx == 0.0f) {
        cast(+1, skin);
        cast(-1, skin);
        return 0.0f;
    }
    const int dir = dx > 0.0f ? 1 : -1;
    if (std::optional<float> gap = cast(dir, std::abs(dx))) {
        // A negative gap backs the body out of the wall: a move of 0.5 to the right with a gap of
        // -0.02 becomes -0.02.
        dx = static_cast<float>(dir) * *gap;
        // The move includes the external force, so the velocity may point away from the wall that
        // was hit; it is then kept.
        if ((velocity_.x > 0.0f) == (dir > 0) && velocity_.x != 0.0f) velocity_.x = 0.0f;
    }
    return dx;
}

float PlatformerBody::ResolveBelow(const Bounds& box, float dx, float dy, bool wasGrounded) {
    const float skin = settings_.skinWidth;
    const float bottom = box.min.y;
    const float halfHeight = (box.max.y - box.min.y) * 0.5f;
    const float centerX = (box.min.x + box.max.x) * 0.5f + dx;
    // Shifted by the settled sideways move, so the floor is sought where the body will be. The
    // skin inset keeps a wall beside the box from passing for floor.
    RayPositions(box.min.x + skin + dx, box.max.x - skin + dx, settings_.verticalRays, rays_);

    std::optional<float> best;
    Collider* bestCollider = nullptr;
    int bestLayer = -1;
    float bestOffCentre = 0.0f;
    uint32_t bestSequence = 0;
    const size_t firstHit = below_.size();
    for (float x : rays_) {
        std::optional<float> raySurface;
        const PhysicsWorld::Candidate* rayCandidate = nullptr;
        for (const PhysicsWorld::Candidate& candidate : candidates_) {
            const Kind kind = KindOf(candidate.layer);
            if (kind == Kind::None || Ignores(candidate.collider)) continue;
            const std::optional<float> top = candidate.shape.TopAt(x);
            if (!top) continue;
            // How far above the feet a surface may be and still carry the body: a solid up to
            // its middle (it pushes an embedded body out), stairs a step, one-way platforms only
            // the skin (the body came from above).
            const float tolerance = kind == Kind::Solid ? halfHeight
                                    : (kind == Kind::Stairs && wasGrounded)
                                        ? std::max(settings_.stepHeight, skin)
                                        : skin;
            // The lower limit is the end of the fall plus the skin. With the feet at 5, a move of
            // -0.3 and a skin of 0.1, a one-way platform carries the body if its top lies between
            // 4.6 and 5.1.
            if (*top > bottom + tolerance || *top < bottom + dy - skin) continue;
            if (!raySurface || *top > *raySurface ||
                (*top == *raySurface && candidate.sequence < rayCandidate->sequence)) {
                raySurface = top;
                rayCandidate = &candidate;
            }
        }
        if (!raySurface) continue;
        below_.push_back(BodyContact{Ref<Collider>(rayCandidate->collider), glm::vec2(x, *raySurface),
                                     glm::vec2(0.0f, 1.0f), bottom - *raySurface});
        // Between surfaces of equal height the ray nearest the box's centre decides, so a body
        // across two level platforms stands on the one under its middle. The sequence settles what
        // is still equal.
        const float offCentre = std::abs(x - centerX);
        if (!best || *raySurface > *best ||
            (*raySurface == *best &&
             (offCentre < bestOffCentre ||
              (offCentre == bestOffCentre && rayCandidate->sequence < bestSequence)))) {
            best = raySurface;
            bestCollider = rayCandidate->collider;
            bestLayer = rayCandidate->layer;
            bestOffCentre = offCentre;
            bestSequence = rayCandidate->sequence;
        }
    }
    if (!best) return dy;

    state_.grounded = true;
    state_.standingOn = bestCollider;
    state_.standingOnLayer = bestLayer;
    // An upward velocity is kept; it can occur here when a downward external force outweighs it.
    if (velocity_.y < 0.0f) velocity_.y = 0.0f;
    for (size_t i = firstHit; i < below_.size(); ++i) {
        if (below_[i].point.y >= *best - skin) AddContact(below_[i]);
    }
    // The result may differ from the fall in both directions: feet at 5 over a solid top at 5.4
    // give +0.4, and a top at 4.95 within the skin draws even a resting body down by 0.05.
    return *best - bottom;
}

void PlatformerBody::CastRaysAbove(float& dy) {
    CastCeilingRays(settings_.platformMask, dy);
}

void PlatformerBody::CastCeilingRays(LayerMask mask, float& dy) {
    // The context is set only while a sub-step runs the ceiling hook, so a call from anywhere else
    // leaves the move and the flags alone.
    if (!step_ || dy <= 0.0f) return;
    const Bounds& box = step_->bounds;
    const float skin = settings_.skinWidth;
    const float top = box.max.y;
    Bounds region = box;
    region.min.x += std::min(step_->dx, 0.0f);
    region.max.x += std::max(step_->dx, 0.0f);
    region.max.y += dy + skin;
    // A query of its own, because an override's mask may name layers that the sub-step's
    // candidates lack. The kind is not tested afterwards: whatever the mask contains stops the
    // body.
    step_->world->CollectSolids(mask, Owner(), region, ceilingCandidates_);
    RayPositions(box.min.x + skin + step_->dx, box.max.x - skin + step_->dx, settings_.verticalRays, rays_);

    std::optional<float> nearest;
    const size_t firstHit = above_.size();
    for (float x : rays_) {
        std::optional<float> rayGap;
        const PhysicsWorld::Candidate* rayCandidate = nullptr;
        for (const PhysicsWorld::Candidate& candidate : ceilingCandidates_) {
            if (Ignores(candidate.collider)) continue;
            const std::optional<float> underside = candidate.shape.BottomAt(x);
            if (!underside) continue;
            const float gap = *underside - top;
            if (gap < -skin || gap > dy) continue;
            if (!rayGap || gap < *rayGap || (gap == *rayGap && candidate.sequence < rayCandidate->sequence)) {
                rayGap = gap;
                rayCandidate = &candidate;
            }
        }
        if (!rayGap) continue;
        above_.push_back(BodyContact{Ref<Collider>(rayCandidate->collider), glm::vec2(x, top + *rayGap),
                                     glm::vec2(0.0f, -1.0f), *rayGap});
        if (!nearest || *rayGap < *nearest) nearest = rayGap;
    }
    if (!nearest) return;
    // With the box's top at 2, an underside at 2.3 cuts a move of 0.5 to 0.3. An override may call
    // this for several masks in turn; each call starts from the shortened move, so the nearest
    // ceiling wins.
    dy = *nearest;
    state_.collidingAbove = true;
    if (velocity_.y > 0.0f) velocity_.y = 0.0f;
    for (size_t i = firstHit; i < above_.size(); ++i) {
        if (above_[i].distance <= *nearest + skin) AddContact(above_[i]);
    }
}

// Measures from the feet to the highest surface under the box's centre, or gives -1 without a box,
// with collisions off or with nothing in range. Since only the centre is probed, a body held by
// its edge on a ledge can be grounded and still get -1.
float PlatformerBody::ProbeGround(PhysicsWorld& world) {
    BoxCollider* box = BodyCollider();
    if (!box || !collisions_) return -1.0f;
    const Bounds bounds = box->WorldShape().GetBounds();
    const float x = bounds.Center().x;
    const float bottom = bounds.min.y;
    const float halfHeight = (bounds.max.y - bounds.min.y) * 0.5f;
    const float skin = settings_.skinWidth;
    // The region has no width and reaches up to the box's middle, so a solid in which the feet are
    // sunk is found as well.
    Bounds region{glm::vec2(x, bottom - settings_.groundProbeDistance), glm::vec2(x, bottom + halfHeight)};
    LayerMask mask = settings_.platformMask;
    if (oneWay_) mask |= settings_.OneWayKinds();
    world.CollectSolids(mask, Owner(), region, candidates_);
    std::optional<float> best;
    for (const PhysicsWorld::Candidate& candidate : candidates_) {
        const Kind kind = KindOf(candidate.layer);
        if (kind == Kind::None || Ignores(candidate.collider)) continue;
        const std::optional<float> top = candidate.shape.TopAt(x);
        if (!top || *top > bottom + (kind == Kind::Solid ? halfHeight : skin)) continue;
        if (!best || *top > *best) best = top;
    }
    if (!best) return -1.0f;
    // A surface above the feet counts as distance 0, which keeps -1 free to mean no ground.
    const float distance = std::max(0.0f, bottom - *best);
    return distance > settings_.groundProbeDistance ? -1.0f : distance;
}

}  // namespace engine
