// PhysicsWorld: the colliders and platformer bodies of one runtime, moved and checked for trigger
// overlaps once per frame in the physics phase.
//
// Creation: each runtime has at most one world. Get() creates it on first use (the first
// collider or body enabled) on a hidden object "PhysicsWorld" kept across scene loads, which owns
// it; it registers itself for FramePhase::Physics and FramePhase::EndOfFrame and lives until that
// object is destroyed (at the latest when the runtime shuts down). Nothing has to be set up: a
// test harness or the game gets it by enabling a collider. Were the object destroyed, the next
// Get() builds a new world that picks up every collider and body taking part at that moment.
//
// The physics step (after the routine step, before routines waiting for the physics step):
//   - runs on the scaled frame delta; at time scale 0 nothing moves and no trigger changes;
//   - a frame longer than Settings().maxSubStep is cut into equal sub-steps;
//   - each body taking part, in registration order: its abilities' ProcessAbility, its moves
//     (one per sub-step), its flags, the collider-hit hook, then LateProcessAbility;
//   - then trigger overlaps are found between colliders that take part and compared with those
//     of the previous step, and the callbacks run: first every exit, then every enter; within
//     each, pairs by the registration order of their earlier collider, then of the later one;
//     for one pair the earlier collider's object hears first, its listeners in component order.
//
// Trigger rules:
//   - An overlap enters once when it starts: moving in, a teleport, or an object (say a pooled
//     one) activated or a collider enabled inside a zone. It exits once when it ends.
//   - Inactive objects, disabled colliders and destroyed ones neither send nor receive.
//   - Deactivating an object (or disabling a collider) inside a zone ends its overlaps: the
//     other side hears an exit in the next physics step; the deactivated side hears nothing.
//     Reactivated inside the zone, both sides hear a new enter, also when both happen between
//     two steps (a pooled object recycled and taken again in one frame).
//   - A destroyed collider's overlaps end with an exit to the other side: in the next physics
//     step when it was destroyed before it in the frame, otherwise at the end of that frame,
//     before its memory is freed. A collider that vanishes without either (a scene unloaded
//     around it) gives its exits when it is torn down.
//   - Two colliders of the same object never pair with each other.
//   - Callbacks may move, activate, deactivate or destroy anything; the effects are seen in the
//     next step. A listener deactivated by an earlier callback of the same step is not called.
//   - An overlap of two objects neither of which has a trigger listener component is not kept
//     (nobody hears it). When one of them gains a listener between two steps, the overlaps it had
//     in the last step are taken up as if kept all along: no enter, and an exit once they end.
#pragma once

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"

namespace engine {

class Collider;
class Component;
class Object;
class PlatformerBody;

struct PhysicsSettings {
    double maxSubStep = 1.0 / 60.0;  // seconds: the longest move a body makes at once
    int maxSubSteps = 64;            // a frame is never cut into more sub-steps than this
};

class PhysicsWorld final : public FrameSystem {
public:
    // The current runtime's world, created on first use.
    static PhysicsWorld& Get();
    // The current runtime's world, or null when none was created.
    static PhysicsWorld* TryGet();

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsSettings& Settings() { return settings_; }

    // One physics step over this many seconds, as the frame's physics phase runs it.
    void Simulate(double seconds);
    void Step(FramePhase phase) override;

    size_t ColliderCount() const { return colliders_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    // Trigger overlaps found by the last step that have not ended since, of those kept (with a
    // listener on at least one side).
    size_t TriggerPairCount() const { return pairs_.size(); }
    int64_t StepCount() const { return stepCount_; }

    // Queries behind Physics.h.
    std::vector<Collider*> OverlapPointAll(glm::vec2 point, LayerMask mask, bool includeTriggers,
                                           bool firstOnly = false) const;
    std::vector<Collider*> OverlapShapeAll(const detail::Shape& shape, LayerMask mask, bool includeTriggers,
                                           const Collider* except = nullptr, bool firstOnly = false) const;
    std::vector<RaycastHit> RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                                       bool includeTriggers, bool nearestOnly = false) const;

    // Registration, called by Collider and PlatformerBody.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Purge(Collider& collider);
    void Register(PlatformerBody& body);
    void Unregister(PlatformerBody& body);

    // --- for platformer bodies during a step ---

    // A solid (non-trigger) collider near a body, with its shape in this step.
    struct Candidate {
        Collider* collider;
        detail::Shape shape;
        int layer;
        uint32_t sequence;
    };
    // Non-trigger colliders taking part whose layer is in the mask, whose bounds touch the
    // region and which are not on the given object.
    void CollectSolids(LayerMask mask, const Object* except, const Bounds& region,
                       std::vector<Candidate>& out) const;
    // How far the collider moved since the end of the previous step (zero when unknown).
    glm::vec2 MovedSinceLastStep(const Collider& collider) const;
    // Refreshes a collider's shape in this step after its body moved it.
    void UpdateShape(Collider& collider);

private:
    friend class PhysicsWorldHost;
    explicit PhysicsWorld(Runtime& runtime);

    struct Entry {
        Collider* collider;
        const Object* owner;
        detail::Shape shape;
        Bounds bounds;
        int layer;
        uint32_t sequence;
        uint32_t epoch;
        bool trigger;
        bool live;
        bool quiet;  // no trigger listener on its object: it pairs only with listening colliders
    };
    struct Pair {
        uint64_t key;
        Collider* a;  // the earlier registered
        Collider* b;
        uint32_t epochA;
        uint32_t epochB;
    };
    // A live entry in the broad phase: its bounds and the grid cells they cover.
    struct GridItem {
        Bounds bounds;
        int32_t index;  // into entries_
        int32_t cellX0, cellX1, cellY0, cellY1;
        bool trigger;
        bool quiet;
        bool big;      // covers too many cells: kept in a list of its own instead
        bool changed;  // not as it was in the last broad phase
    };
    // What pairing a live collider depends on, kept from one broad phase to the next.
    struct Snapshot {
        uint32_t sequence;
        uint32_t epoch;
        const Object* owner;
        detail::Shape shape;
        int layer;
        bool trigger;
        bool quiet;
    };
    // A pair found by the broad phase: items_ indices, the earlier first.
    struct Found {
        int32_t first;
        int32_t later;
    };
    struct Notice {
        Collider* a;
        Collider* b;
        bool enter;
    };

    bool IsRegistered(const Collider& collider) const;
    bool IsRegistered(const PlatformerBody& body) const;
    // Whether the collider's object has a trigger listener, remembered on the collider until its
    // object's components change. For registered colliders only.
    bool HasListener(Collider& collider);
    void ForgetChangedListeners();
    void AddPairsOfNewListeners();
    void Gather();
    void RefreshShapes();
    void FindPairs(std::vector<Pair>& out);
    static int GridGroupOf(const GridItem& item);
    static bool SameSnapshot(const Snapshot& x, const Snapshot& y);
    void UpdateTriggers();
    void FlushDestroyed();
    void EndPairsOf(Collider& collider, bool notify);
    void Dispatch(const std::vector<Notice>& notices);
    void Notify(Collider& receiver, Collider& other, bool enter);
    // Notify for an object with more trigger listeners than a collider keeps.
    void NotifyMany(Object& owner, Collider& other, bool enter);

    static PhysicsWorld* current_;
    Runtime& runtime_;
    uint64_t generation_;
    PhysicsSettings settings_;
    uint32_t nextSequence_ = 1;
    int64_t stepCount_ = 0;
    bool stepping_ = false;
    std::vector<Collider*> colliders_;     // registration order
    std::vector<PlatformerBody*> bodies_;  // registration order
    std::vector<Entry> entries_;           // this step's colliders taking part
    std::array<std::vector<int32_t>, 32> solidsByLayer_;
    std::vector<Pair> pairs_;  // sorted by key
    // Scratch kept between steps to avoid allocations.
    std::vector<Pair> scratchPairs_;
    std::vector<GridItem> items_;        // live entries in entry order
    std::vector<int32_t> itemOfEntry_;   // entry index -> items_ index, -1 when not live
    std::vector<uint32_t> cellStarts_;   // the cells of each group in turn: offsets into cellItems_
    std::vector<int32_t> cellItems_;     // items_ indices, in entry order within a cell
    std::vector<int32_t> bigItems_[8];   // items_ indices of big items per grid group, in entry order
    std::vector<uint32_t> itemSequence_;  // per item: its collider's sequence
    std::vector<uint8_t> changed_;        // per item: not as in the last broad phase
    std::vector<Snapshot> lastItems_;     // the live colliders of the last broad phase, by sequence
    std::vector<Snapshot> nowItems_;
    std::vector<uint64_t> lastFound_;    // the keys of the pairs the last broad phase found
    std::vector<Found> found_;           // pairs with a changed side, as found
    std::vector<uint32_t> firstStarts_;  // per item: where its later partners start in laterOf_
    std::vector<int32_t> laterOf_;
    std::vector<Pair> merged_;
    std::vector<uint32_t> seen_;         // per item: the item whose partners were last gathered, plus one
    std::vector<int32_t> partners_;
    std::vector<Notice> notices_;
    std::vector<Notice> enters_;
};

}  // namespace engine
