// The physics world: registration, the per-frame step of bodies and triggers, and queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/ComponentChanges.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace {

// Keeps the registered colliders and platformer bodies, runs the bodies each frame and reports
// trigger overlaps. A step copies the participating colliders into entries_, runs the bodies,
// refreshes the shapes, then compares the overlaps found now with pairs_ to send exits and enters.
// Registration numbers hold it together: colliders_, entries_ and the pair keys ascend by them,
// and the binary searches and merges rely on that. Queries read colliders_ and the present
// transforms instead of entries_, so they need no step first. Pairs with destroyed colliders are
// ended at the end of the frame.
uint64_t nextGeneration = 1;

// A collider covering more grid cells than this is tested against every other one instead.
constexpr int64_t kMaxCellsPerItem = 64;
// Grid cells measure this many times the mean collider size.
constexpr double kCellScale = 2.0;

// Puts the earlier collider's number in the high half, so sorting by key sorts by the earlier
// collider and then by the later one: (2, 5) gives 2 * 2^32 + 5, below the key of (3, 4).
// FindPairs splits a key again with a shift and a cast.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Whether the bounds of two colliders, the earlier registered one first, meet as a sweep along x
// finds them: they overlap in y, and the one starting first in x (the earlier among equals) still
// reaches past the other's start.
bool SweepMeets(const Bounds& first, const Bounds& later) {
    // Boxes that only share an edge do not meet: y ranges 0..2 and 2..3 fail here, since 2 <= 2.
    if (first.max.y <= later.min.y || later.max.y <= first.min.y) return false;
    // The argument order matters when both start at the same x and one has no width: first 0..0
    // with later 0..2 gives false, since 0 <= 0, while the two swapped give true. Callers
    // therefore pass the earlier registered collider first.
    return !(later.min.x < first.min.x ? later.max.x <= first.min.x : first.max.x <= later.min.x);
}

// The broad-phase groups: listening triggers, listening solids, quiet triggers, quiet solids.
int GroupOf(bool trigger, bool quiet) { return (trigger ? 0 : 1) + (quiet ? 2 : 0); }
// The groups whose items can pair with one of the given group: at least one trigger, at least one listener.
constexpr uint32_t kPartnerGroups[4] = {0b1111, 0b0101, 0b0011, 0b0001};

// Broad-phase grid groups: the four above, for unchanged items, then again for changed ones.
constexpr int kGridGroups = 8;

// Compares representations, so 0.0 and -0.0 differ, and a NaN equals itself if its bits match. A
// difference that does not matter only costs FindPairs another lookup.
bool SameBits(float x, float y) {
    return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y);
}

bool SameBits(glm::vec2 x, glm::vec2 y) {
    return SameBits(x.x, y.x) && SameBits(x.y, y.y);
}

// Bounds that fail this are kept out of the live entries, so the minimum corner and the size sum
// in FindPairs are built from finite numbers.
bool IsFinite(const Bounds& bounds) {
    return std::isfinite(bounds.min.x) && std::isfinite(bounds.min.y) && std::isfinite(bounds.max.x) &&
           std::isfinite(bounds.max.y);
}

}  // namespace

// The hidden component that owns the world, so the world lives and dies with the runtime's
// objects. It cannot be copied: a copy of its object carries no world.
class PhysicsWorldHost final : public Component {
public:
    PhysicsWorldHost() = default;
    PhysicsWorldHost(const PhysicsWorldHost&) = delete;
    std::unique_ptr<PhysicsWorld> world;

    // Builds the host object and the world it owns. The object goes through KeepAcrossLoads so
    // that loading a scene does not take the world with it.
    static PhysicsWorld* Create(Runtime& runtime) {
        Object* object = Object::Create("PhysicsWorld");
        Object::KeepAcrossLoads(object);
        auto* host = object->AddComponent<PhysicsWorldHost>();
        host->world.reset(new PhysicsWorld(runtime));
        return host->world.get();
    }
};

PhysicsWorld* PhysicsWorld::current_ = nullptr;

// Adds 4 to the group from GroupOf when the item changed: a quiet trigger is in group 2 unchanged
// and in group 6 changed.
int PhysicsWorld::GridGroupOf(const GridItem& item) {
    return GroupOf(item.trigger, item.quiet) + (item.changed ? 4 : 0);
}

// Bit for bit, so two equal snapshots pair exactly alike.
bool PhysicsWorld::SameSnapshot(const Snapshot& x, const Snapshot& y) {
    return x.sequence == y.sequence && x.epoch == y.epoch && x.owner == y.owner && x.layer == y.layer &&
           x.trigger == y.trigger && x.quiet == y.quiet && x.shape.kind == y.shape.kind &&
           SameBits(x.shape.center, y.shape.center) && SameBits(x.shape.half, y.shape.half) &&
           SameBits(x.shape.radius, y.shape.radius);
}

// Creates the world on first use; its constructor sets current_, so the next call finds it. Code
// that must not bring a world into being, such as a collider's destructor, uses TryGet.
PhysicsWorld& PhysicsWorld::Get() {
    if (current_) return *current_;
    return *PhysicsWorldHost::Create(Runtime::Current());
}

PhysicsWorld* PhysicsWorld::TryGet() {
    return current_;
}

// Each world takes a fresh generation number, which colliders and bodies store when they register.
// A slot that still holds the number of a destroyed world thus counts as unregistered in the next
// one, without anyone resetting it.
PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), generation_(nextGeneration++) {
    current_ = this;
    runtime_.AddSystem(FramePhase::Physics, this);
    runtime_.AddSystem(FramePhase::EndOfFrame, this);
    // Pick up what takes part already (a world made again after its object was destroyed).
    for (Component* component : detail::World::Get().Components()) {
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (auto* collider = dynamic_cast<Collider*>(component)) Register(*collider);
        if (auto* body = dynamic_cast<PlatformerBody*>(component)) Register(*body);
    }
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemoveSystem(this);
    // Another world may have become current in the meantime, and that one must stay reachable.
    if (current_ == this) current_ = nullptr;
}

// --- registration ---

bool PhysicsWorld::IsRegistered(const Collider& collider) const {
    return collider.slot_.world == generation_;
}

bool PhysicsWorld::IsRegistered(const PlatformerBody& body) const {
    return body.slot_.world == generation_;
}

// Gives a new collider the next sequence number, which keeps colliders_ sorted by it. For one
// already registered only the epoch rises: its place in query results stays, while UpdateTriggers
// notices the new epoch and reports overlaps that still hold as ended and begun again.
void PhysicsWorld::Register(Collider& collider) {
    detail::ColliderSlot& slot = collider.slot_;
    if (IsRegistered(collider)) {
        ++slot.epoch;
        return;
    }
    slot.world = generation_;
    slot.sequence = nextSequence_++;
    slot.epoch = 1;
    slot.hasLast = false;
    slot.entry = -1;
    slot.pairs = 0;
    slot.listener = -1;
    colliders_.push_back(&collider);
}

// Sends the exits while the collider is still whole and registered, then removes it. The pairs are
// gone by the time Purge looks, unless a callback led to new ones, which Purge drops silently.
void PhysicsWorld::Unregister(Collider& collider) {
    if (!IsRegistered(collider)) return;
    EndPairsOf(collider, true);
    Purge(collider);
}

// Removes the collider without any callback. ~Collider needs this: the derived part is already
// gone there, and a listener asking for the shape would reach the pure virtual MakeShape. A second
// call does nothing, because the slot no longer carries this world's generation.
void PhysicsWorld::Purge(Collider& collider) {
    if (!IsRegistered(collider)) return;
    EndPairsOf(collider, false);
    // colliders_ ascends by sequence, so a binary search finds the place; the pointer is compared
    // before anything is erased.
    auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), collider.slot_.sequence,
                         [](const Collider* c, uint32_t sequence) { return c->slot_.sequence < sequence; });
    if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    if (collider.slot_.entry >= 0 && static_cast<size_t>(collider.slot_.entry) < entries_.size()) {
        Entry& entry = entries_[static_cast<size_t>(collider.slot_.entry)];
        if (entry.collider == &collider) {
            // The entry is blanked, not erased: the other slots and solidsByLayer_ hold indexes
            // into entries_, and a hook can destroy a collider in the middle of a step.
            entry.live = false;
            entry.collider = nullptr;
        }
    }
    collider.slot_.world = 0;
    collider.slot_.entry = -1;
    collider.slot_.listener = -1;
}

void PhysicsWorld::Register(PlatformerBody& body) {
    // Bodies have no epoch, so registering one twice changes nothing.
    if (IsRegistered(body)) return;
    body.slot_.world = generation_;
    // Bodies and colliders draw from one counter, so the numbers of either kind may have gaps but
    // still ascend.
    body.slot_.sequence = nextSequence_++;
    bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(PlatformerBody& body) {
    if (!IsRegistered(body)) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    body.slot_.world = 0;
}

// --- the step ---

void PhysicsWorld::Step(FramePhase phase) {
    if (phase == FramePhase::Physics) {
        Simulate(runtime_.TimeData().delta);
    } else if (phase == FramePhase::EndOfFrame) {
        FlushDestroyed();
    }
}

void PhysicsWorld::Simulate(double seconds) {
    // The negated test also turns away NaN, along with zero and negative time. stepping_ stops a
    // hook or callback from starting a step inside this one, which would rebuild entries_ under
    // the running loops.
    if (!(seconds > 0.0) || stepping_) return;
    stepping_ = true;
    // A limit of zero or less means no splitting: the whole time becomes one sub-step.
    const double maxSub = settings_.maxSubStep > 0.0 ? settings_.maxSubStep : seconds;
    // The small subtraction absorbs rounding, so a quotient a hair above 2 gives 2 sub-steps and
    // not 3. With a limit of 0.02, a frame of 0.05 s gives ceil(2.5) = 3.
    int subSteps = static_cast<int>(std::ceil(seconds / maxSub - 1e-9));
    // The inner max keeps the upper bound at 1 or more, as clamp needs bounds in order. When the
    // cap bites, the time is still covered in full, in longer sub-steps: 1 s capped at 8 gives
    // 0.125 s each.
    subSteps = std::clamp(subSteps, 1, std::max(1, settings_.maxSubSteps));
    const float subSeconds = static_cast<float>(seconds / subSteps);

    // Must come before Gather, which clears the entries of the last step that this call reads.
    AddPairsOfNewListeners();
    Gather();
    const std::vector<PlatformerBody*> bodies = bodies_;  // a hook may add or remove bodies
    detail::World& objects = detail::World::Get();
    for (PlatformerBody* body : bodies) {
        // The list is a copy, so a body that an earlier body's hook unregistered or switched off
        // is still in it and has to be skipped.
        if (!IsRegistered(*body) || !body->IsActiveAndEnabled()) continue;
        objects.Guarded(*body, "physics step", [&] { body->RunStep(*this, subSeconds, subSteps); });
    }
    RefreshShapes();
    UpdateTriggers();
    // Runs after the trigger callbacks, which may have purged colliders and left null entries. The
    // stored centre is the base for MovedSinceLastStep in the next step; a collider that was not
    // live leaves none.
    for (const Entry& entry : entries_) {
        if (!entry.collider) continue;
        entry.collider->slot_.lastCenter = entry.shape.center;
        entry.collider->slot_.hasLast = entry.live;
    }
    ++stepCount_;
    stepping_ = false;
}

// Whether trigger callbacks could reach the object: a pair of two objects without listeners is
// never heard, so it is not kept.
bool PhysicsWorld::HasListener(Collider& collider) {
    detail::ColliderSlot& slot = collider.slot_;
    // The lookup is cached as 0 or 1 until ForgetChangedListeners, Purge or a new registration
    // sets it back to -1.
    if (slot.listener < 0) slot.listener = collider.Owner()->GetComponent<TriggerListener>() != nullptr ? 1 : 0;
    return slot.listener != 0;
}

// Resets the cached listener answer of colliders whose object had its components changed, so
// HasListener looks again. It runs at the start of a step and once more after the bodies, whose
// hooks may add or remove components.
void PhysicsWorld::ForgetChangedListeners() {
    detail::ComponentChanges& changes = detail::ComponentChanges::Get();
    if (changes.Empty()) return;
    // After an overflow the list of objects cannot be relied on to be complete, so the answer of
    // every collider is dropped.
    if (changes.Overflowed()) {
        for (Collider* collider : colliders_) collider->slot_.listener = -1;
    } else {
        std::vector<const Object*>& objects = changes.Objects();
        // Sorted so that each collider can look up its owner by binary search.
        std::sort(objects.begin(), objects.end());
        for (Collider* collider : colliders_) {
            if (collider->slot_.listener >= 0 &&
                std::binary_search(objects.begin(), objects.end(), collider->Owner()))
                collider->slot_.listener = -1;
        }
    }
    changes.Clear();
}

void PhysicsWorld::AddPairsOfNewListeners() {
    // A quiet collider's overlaps with other quiet ones were not kept. When its object has gained a
    // listener since the last step, those overlaps of the last step are put back as they would have
    // been kept, from the shapes of that step, so the new listener hears them end (and no enter).
    ForgetChangedListeners();
    partners_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // Here entry.quiet is still the state of the last step, while HasListener gives the state
        // now; the colliders collected are those that went from quiet to listening.
        if (!entry.live || !entry.quiet || !entry.collider || entry.collider->IsDestroyed()) continue;
        if (HasListener(*entry.collider)) partners_.push_back(static_cast<int32_t>(i));
    }
    if (partners_.empty()) return;
    std::vector<int32_t> woken;
    woken.swap(partners_);
    std::vector<bool> isWoken(entries_.size(), false);
    for (int32_t index : woken) isWoken[static_cast<size_t>(index)] = true;
    const size_t before = pairs_.size();
    for (int32_t index : woken) {
        const auto w = static_cast<size_t>(index);
        for (size_t o = 0; o < entries_.size(); ++o) {
            // With entries 2 and 5 both woken, the round for 2 handles the pair and the round for
            // 5 skips it.
            if (o == w || (isWoken[o] && o < w)) continue;  // a pair of two woken colliders once
            const Entry& other = entries_[o];
            // Overlaps with a listening collider were kept by the last step already. Adding them
            // again would put the same key into pairs_ twice.
            if (!other.live || !other.quiet || !other.collider || other.collider->IsDestroyed()) continue;
            // entries_ is in registration order, so the smaller index is the earlier collider, as
            // SweepMeets and PairKey expect.
            const Entry& ea = entries_[std::min(w, o)];
            const Entry& eb = entries_[std::max(w, o)];
            if (!ea.trigger && !eb.trigger) continue;
            if (!SweepMeets(ea.bounds, eb.bounds)) continue;
            if (ea.owner == eb.owner || !detail::Overlap(ea.shape, eb.shape)) continue;
            ++ea.collider->slot_.pairs;
            ++eb.collider->slot_.pairs;
            // The epochs are those of the last step, so a collider enabled again since then still
            // gets its exit and a fresh enter from UpdateTriggers.
            pairs_.push_back(Pair{PairKey(ea.sequence, eb.sequence), ea.collider, eb.collider, ea.epoch, eb.epoch});
        }
    }
    if (pairs_.size() == before) return;
    // UpdateTriggers merges pairs_ by key, so the pairs appended at the end must be sorted in.
    std::sort(pairs_.begin(), pairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

// Builds entries_ from colliders_ in registration order and points each slot at its entry.
// Colliders registered later in the step keep entry -1 and join at the next Gather.
void PhysicsWorld::Gather() {
    entries_.clear();
    for (auto& list : solidsByLayer_)
        list.clear();
    for (Collider* collider : colliders_) {
        detail::ColliderSlot& slot = collider->slot_;
        if (!collider->Participates()) {
            slot.entry = -1;
            // Forgetting the last centre keeps a collider that returns somewhere else from looking
            // as if it had moved there in one step.
            slot.hasLast = false;
            continue;
        }
        Entry entry;
        entry.collider = collider;
        entry.owner = collider->Owner();
        entry.shape = collider->WorldShape();
        entry.bounds = entry.shape.GetBounds();
        if (!IsFinite(entry.bounds)) {
            // A transform or size that is not a number: the collider sits this step out.
            if (!slot.warnedNotFinite) {
                // The flag limits the warning to one for each collider, since this test runs on
                // every step.
                slot.warnedNotFinite = true;
                Log::Warning("collider is not placed at a number; it takes no part in physics",
                             collider->Owner());
            }
            slot.entry = -1;
            slot.hasLast = false;
            continue;
        }
        entry.layer = collider->Layer();
        entry.sequence = slot.sequence;
        entry.epoch = slot.epoch;
        entry.trigger = collider->IsTrigger();
        entry.live = true;
        entry.quiet = true;  // settled by RefreshShapes, once the bodies have run
        slot.entry = static_cast<int32_t>(entries_.size());
        // Only solids with a layer in 0..31 are listed, as there is one list for each bit of a
        // LayerMask; triggers do not block bodies.
        if (!entry.trigger && entry.layer >= 0 && entry.layer < 32) {
            solidsByLayer_[static_cast<size_t>(entry.layer)].push_back(slot.entry);
        }
        entries_.push_back(entry);
    }
}

void PhysicsWorld::RefreshShapes() {
    // Bodies moved their objects (and the colliders of their children); hooks may have switched
    // colliders off or changed their layers and trigger flags.
    ForgetChangedListeners();
    for (Entry& entry : entries_) {
        if (!entry.collider) continue;
        Collider& collider = *entry.collider;
        // An entry that a body's hook switched off becomes live again here if its collider takes
        // part once more; a purged one has no collider and was skipped above.
        entry.live = collider.Participates();
        if (!entry.live) continue;
        entry.shape = collider.WorldShape();
        entry.bounds = entry.shape.GetBounds();
        entry.live = IsFinite(entry.bounds);
        entry.layer = collider.Layer();
        entry.epoch = collider.slot_.epoch;
        entry.trigger = collider.IsTrigger();
        entry.quiet = !HasListener(collider);
    }
}

void PhysicsWorld::CollectSolids(LayerMask mask, const Object* except, const Bounds& region,
                                 std::vector<Candidate>& out) const {
    out.clear();
    // Clearing the lowest set bit each round visits only the layers in the mask: 0b1010 gives
    // layer 1, then layer 3. The candidates come out by layer, and by registration within a layer.
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        for (int32_t index : solidsByLayer_[static_cast<size_t>(layer)]) {
            const Entry& entry = entries_[static_cast<size_t>(index)];
            // The exception is an object, not a collider, so all colliders on that object are left
            // out together.
            if (!entry.live || entry.owner == except || !entry.bounds.Intersects(region)) continue;
            out.push_back(Candidate{entry.collider, entry.shape, entry.layer, entry.sequence});
        }
    }
}

glm::vec2 PhysicsWorld::MovedSinceLastStep(const Collider& collider) const {
    const detail::ColliderSlot& slot = collider.slot_;
    // Without a centre from the last step, or without an entry in this one, there is nothing to
    // compare, and the collider counts as resting.
    if (!IsRegistered(collider) || !slot.hasLast || slot.entry < 0) return glm::vec2(0.0f);
    const Entry& entry = entries_[static_cast<size_t>(slot.entry)];
    if (entry.collider != &collider) return glm::vec2(0.0f);
    // The entry holds the place taken by Gather or by a later UpdateShape. A centre going from (1,
    // 0) to (1.5, 0) gives (0.5, 0).
    return entry.shape.center - slot.lastCenter;
}

void PhysicsWorld::UpdateShape(Collider& collider) {
    const detail::ColliderSlot& slot = collider.slot_;
    if (!IsRegistered(collider) || slot.entry < 0 || static_cast<size_t>(slot.entry) >= entries_.size())
        return;
    Entry& entry = entries_[static_cast<size_t>(slot.entry)];
    if (entry.collider != &collider) return;
    // Brings one entry up to date between Gather and RefreshShapes, so that CollectSolids and
    // MovedSinceLastStep see the collider where it is now.
    entry.shape = collider.WorldShape();
    entry.bounds = entry.shape.GetBounds();
    // Only switches the entry off. RefreshShapes decides again later in the step.
    if (!IsFinite(entry.bounds)) entry.live = false;
}

// --- triggers ---

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
    // Broad phase on a uniform grid over the live colliders. The bounds tests are those of a sweep
    // along x (the earlier by min x, then by registration, must reach past the later's min x), so
    // the pairs are exactly those a sweep finds. Pairing depends on nothing but the two colliders'
    // snapshots, so a pair of two colliders unchanged since the last call is taken from that call's
    // result, and only the changed ones are looked up in the grid; the pairs come out in key order.
    out.clear();
    items_.clear();
    itemSequence_.clear();
    nowItems_.clear();
    changed_.clear();
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    double sizeSum = 0.0;
    size_t triggers = 0;
    size_t changedCount = 0;
    // A cursor into lastItems_. That list and entries_ both ascend by sequence, so the cursor only
    // moves forward and the comparison is a single merge pass.
    size_t last = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (!entry.live) continue;
        GridItem item{};
        item.bounds = entry.bounds;
        item.index = static_cast<int32_t>(i);
        item.trigger = entry.trigger;
        item.quiet = entry.quiet;
        const Bounds& b = item.bounds;
        minX = std::min(minX, b.min.x);
        minY = std::min(minY, b.min.y);
        // Adds up the larger side of each box; the mean sets the cell size below. The subtraction
        // is done in double, where the distance between two float edges cannot overflow.
        sizeSum += std::max(static_cast<double>(b.max.x) - b.min.x, static_cast<double>(b.max.y) - b.min.y);
        if (item.trigger) ++triggers;
        const Snapshot now{entry.sequence, entry.epoch,   entry.owner, entry.shape,
                           entry.layer,    entry.trigger, entry.quiet};
        while (last < lastItems_.size() && lastItems_[last].sequence < entry.sequence)
            ++last;
        // A collider that was not live in the last call has no snapshot and counts as changed. So
        // does one whose quiet flag flipped, because its possible partners are different now.
        const bool same = last < lastItems_.size() && SameSnapshot(lastItems_[last], now);
        item.changed = !same;
        if (!same) ++changedCount;
        changed_.push_back(same ? 0 : 1);
        nowItems_.push_back(now);
        itemSequence_.push_back(entry.sequence);
        items_.push_back(item);
    }
    // From here on lastItems_ describes this call, so each way out below must leave this call's
    // keys in lastFound_. Stale keys would be taken next time for pairs of unchanged colliders.
    lastItems_.swap(nowItems_);
    const size_t count = items_.size();
    // A pair needs two colliders and at least one trigger.
    if (count < 2 || triggers == 0) {
        lastFound_.clear();
        return;
    }

    // Unless few colliders changed, looking the changed ones up costs more than it saves: every
    // collider is searched for its later partners, as if all had changed.
    const bool searchAll = changedCount * 8 > count;
    if (searchAll && changedCount < count) {
        // Marking all of them changed puts every item into grid groups 4..7, the only ones the
        // full search reads, and skips the reuse of old pairs below.
        for (size_t k = 0; k < count; ++k) {
            changed_[k] = 1;
            items_[k].changed = true;
        }
        changedCount = count;
    }

    // The pairs of two unchanged colliders, as found last time.
    const Entry* entries = entries_.data();
    const GridItem* items = items_.data();
    const uint8_t* changed = changed_.data();
    if (changedCount < count) {
        size_t cursor = 0;
        // Keys ascend, so their high halves do too, and cursor never has to go back. A pair is
        // dropped here when either collider is gone or changed; a changed one that still overlaps
        // is found again through the grid.
        for (const uint64_t key : lastFound_) {
            const auto sequenceA = static_cast<uint32_t>(key >> 32);
            const auto sequenceB = static_cast<uint32_t>(key);
            while (cursor < count && itemSequence_[cursor] < sequenceA)
                ++cursor;
            if (cursor == count) break;
            if (itemSequence_[cursor] != sequenceA || changed[cursor]) continue;
            // The second half of a key is the later registered collider, so its search can begin
            // at the cursor.
            const auto found = std::lower_bound(itemSequence_.begin() + static_cast<std::ptrdiff_t>(cursor),
                                                itemSequence_.end(), sequenceB);
            if (found == itemSequence_.end() || *found != sequenceB) continue;
            const auto other = static_cast<size_t>(found - itemSequence_.begin());
            if (changed[other]) continue;
            const Entry& ea = entries[items[cursor].index];
            const Entry& eb = entries[items[other].index];
            // Only keys are kept from the last call; pointers and epochs are taken from the
            // current entries, so no pointer to a destroyed collider comes back this way.
            out.push_back(Pair{key, ea.collider, eb.collider, ea.epoch, eb.epoch});
        }
    }
    if (changedCount == 0) {
        // Written anew even though nothing changed: a collider may have left, which shortens the
        // list without making any other one count as changed.
        lastFound_.resize(out.size());
        for (size_t k = 0; k < out.size(); ++k)
            lastFound_[k] = out[k].key;
        return;
    }

    // Cells about the size of a typical collider, hashed into about two buckets per collider, so
    // a collider far from the rest costs nothing. Cells sharing a bucket only add candidates.
    const double cell = std::max(kCellScale * sizeSum / static_cast<double>(count), 1e-6);
    const double inverse = 1.0 / cell;
    constexpr double kMaxCell = 1 << 30;
    // Clamping keeps the number within int32_t and preserves order. Two boxes that overlap
    // therefore still share a cell, even where far ones are all pressed into the last cell.
    auto cellOf = [inverse, kMaxCell](float value, float origin) {
        const double at = std::floor((static_cast<double>(value) - origin) * inverse);
        return static_cast<int32_t>(std::clamp(at, 0.0, kMaxCell));
    };
    // Starting from 16 buckets, the count doubles until it is at least twice the number of
    // colliders: 10 colliders ask for 20 and get 32.
    int bucketBits = 4;
    while ((size_t{1} << bucketBits) < 2 * count)
        ++bucketBits;
    const size_t buckets = size_t{1} << bucketBits;
    // Keeps the top bucketBits bits of the mixed value, so the result is below buckets. Distinct
    // cells may land in one bucket; the bounds test in consider sorts those out.
    auto bucketOf = [bucketBits](int32_t x, int32_t y) {
        const uint64_t mixed = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                               static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(mixed >> (64 - bucketBits));
    };
    // One flat array holds the ranges of all buckets of the 8 groups, built by counting. Counts
    // are stored one slot late, so the running sum turns them into starts: counts 2, 0, 3 are
    // stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
    cellStarts_.assign(kGridGroups * buckets + 1, 0);
    for (auto& list : bigItems_)
        list.clear();
    for (size_t k = 0; k < count; ++k) {
        GridItem& item = items_[k];
        item.cellX0 = cellOf(item.bounds.min.x, minX);
        item.cellX1 = cellOf(item.bounds.max.x, minX);
        item.cellY0 = cellOf(item.bounds.min.y, minY);
        item.cellY1 = cellOf(item.bounds.max.y, minY);
        // Computed in 64 bits, since cell numbers go up to 2^30 and the product of two such spans
        // does not fit in 32.
        const int64_t covered =
            (int64_t{item.cellX1} - item.cellX0 + 1) * (int64_t{item.cellY1} - item.cellY0 + 1);
        // A box over 8 by 8 cells covers 64 and stays in the grid; 9 by 8 covers 72 and goes to
        // bigItems_, which saves listing it in each cell.
        item.big = covered > kMaxCellsPerItem;
        const int group = GridGroupOf(item);
        if (item.big) {
            bigItems_[group].push_back(static_cast<int32_t>(k));
            continue;
        }
        const size_t base = static_cast<size_t>(group) * buckets;
        for (int32_t y = item.cellY0; y <= item.cellY1; ++y) {
            for (int32_t x = item.cellX0; x <= item.cellX1; ++x)
                ++cellStarts_[base + bucketOf(x, y) + 1];
        }
    }
    for (size_t c = 1; c < cellStarts_.size(); ++c)
        cellStarts_[c] += cellStarts_[c - 1];
    cellItems_.resize(cellStarts_.back());
    // This pass must visit the same buckets as the counting pass, which sized the ranges. Items go
    // in by rising index, so each bucket's list ascends, as the backward scans below need. An item
    // with two cells in one bucket is listed there twice.
    for (size_t k = 0; k < count; ++k) {
        const GridItem& item = items_[k];
        if (item.big) continue;
        const size_t base = static_cast<size_t>(GridGroupOf(item)) * buckets;
        for (int32_t y = item.cellY0; y <= item.cellY1; ++y) {
            for (int32_t x = item.cellX0; x <= item.cellX1; ++x)
                cellItems_[cellStarts_[base + bucketOf(x, y)]++] = static_cast<int32_t>(k);
        }
    }
    // Each start was moved to the next bucket's: shift them back.
    for (size_t c = cellStarts_.size() - 1; c > 0; --c)
        cellStarts_[c] = cellStarts_[c - 1];
    // In the example 0, 2, 2, 5, filling moved the starts to 2, 2, 5, 5; the shift and this zero
    // restore 0, 2, 2, 5.
    cellStarts_[0] = 0;

    // Records which collider last looked at an item, as that collider's index plus one. Zero thus
    // means nobody yet, and nothing has to be cleared between colliders.
    seen_.assign(count, 0);
    const uint32_t* starts = cellStarts_.data();
    const int32_t* bucketItems = cellItems_.data();
    uint32_t* seen = seen_.data();
    if (searchAll) {
        // Each collider in registration order, its later partners in registration order, so the
        // pairs come out in key order. All items are in the changed groups.
        for (size_t a = 0; a < count; ++a) {
            const GridItem& first = items[a];
            const Entry& ea = entries[first.index];
            const Bounds firstBounds = first.bounds;
            const Object* firstOwner = ea.owner;
            const auto mark = static_cast<uint32_t>(a + 1);
            partners_.clear();
            auto consider = [&](int32_t b) __attribute__((always_inline)) {
                const GridItem& other = items[b];
                // b is always the later item here, so the arguments are in registration order. The
                // box test goes first, as a cheap filter before the exact shapes are compared.
                if (!SweepMeets(firstBounds, other.bounds)) return;
                const Entry& eb = entries[other.index];
                // Colliders of one object never form a pair with each other.
                if (firstOwner == eb.owner || !detail::Overlap(ea.shape, eb.shape)) return;
                partners_.push_back(b);
            };
            const auto self = static_cast<int32_t>(a);
            // One bit for each partner group: a quiet trigger is group 2 and gets 0b0011, the
            // listening triggers and listening solids; a listening solid is group 1 and gets
            // 0b0101, the two trigger groups.
            const uint32_t groups = kPartnerGroups[GroupOf(first.trigger, first.quiet)];
            // A big item is not in the grid, so it walks all later items itself. A small one meets
            // the later big ones through bigItems_. A big and a small collider are thus paired
            // whichever was registered first.
            if (first.big) {
                for (size_t b = a + 1; b < count; ++b) {
                    if (groups & (1u << GroupOf(items[b].trigger, items[b].quiet)))
                        consider(static_cast<int32_t>(b));
                }
            } else {
                auto scan = [&](size_t base) __attribute__((always_inline)) {
                    for (int32_t y = first.cellY0; y <= first.cellY1; ++y) {
                        for (int32_t x = first.cellX0; x <= first.cellX1; ++x) {
                            const size_t c = base + bucketOf(x, y);
                            // A bucket lists its items in order: only the later ones, from its end.
                            const uint32_t begin = starts[c];
                            for (uint32_t k = starts[c + 1]; k > begin;) {
                                const int32_t b = bucketItems[--k];
                                // The list ascends, so the first index at or below self ends the
                                // useful part; those pairs belong to the earlier collider's round.
                                if (b <= self) break;
                                // The same item turns up again when both boxes span several common
                                // cells, or when cells share a bucket. Without the mark the pair
                                // would be added twice.
                                if (seen[b] == mark) continue;
                                seen[b] = mark;
                                consider(b);
                            }
                        }
                    }
                };
                for (int group = 0; group < 4; ++group) {
                    if (!(groups & (1u << group))) continue;
                    scan(static_cast<size_t>(group + 4) * buckets);
                    for (int32_t b : bigItems_[group + 4]) {
                        if (b > self) consider(b);
                    }
                }
            }
            // Partners arrive by bucket and group, not by registration, and the keys must come out
            // ascending.
            if (partners_.size() > 1) std::sort(partners_.begin(), partners_.end());
            for (int32_t b : partners_) {
                const Entry& eb = entries[items[b].index];
                out.push_back(
                    Pair{PairKey(ea.sequence, eb.sequence), ea.collider, eb.collider, ea.epoch, eb.epoch});
            }
        }
        lastFound_.resize(out.size());
        for (size_t k = 0; k < out.size(); ++k)
            lastFound_[k] = out[k].key;
        return;
    }

    // Each changed collider against the later changed ones and against every unchanged one, so
    // each pair with a changed side is found once; pairs are tested earlier collider first.
    const size_t kept = out.size();
    found_.clear();
    for (size_t a = 0; a < count; ++a) {
        if (!changed[a]) continue;
        const GridItem& self = items[a];
        const auto mark = static_cast<uint32_t>(a + 1);
        const auto at = static_cast<int32_t>(a);
        auto consider = [&](int32_t b) {
            // The item searching may be the earlier or the later of the two, so both are put in
            // registration order before SweepMeets sees them.
            const GridItem& first = items[std::min(at, b)];
            const GridItem& later = items[std::max(at, b)];
            if (!SweepMeets(first.bounds, later.bounds)) return;
            const Entry& ea = entries[first.index];
            const Entry& eb = entries[later.index];
            if (ea.owner == eb.owner || !detail::Overlap(ea.shape, eb.shape)) return;
            found_.push_back(Found{std::min(at, b), std::max(at, b)});
        };
        const uint32_t groups = kPartnerGroups[GroupOf(self.trigger, self.quiet)];
        if (self.big) {
            for (size_t b = 0; b < count; ++b) {
                // A pair of two changed items is left to the round of the earlier one. Unchanged
                // items are taken on both sides, as they have no round of their own.
                if (b == a || (changed[b] && b < a)) continue;
                if (groups & (1u << GroupOf(items[b].trigger, items[b].quiet))) consider(static_cast<int32_t>(b));
            }
            continue;
        }
        // Changed items: only the later ones, from a bucket's end; unchanged ones: all of them.
        auto scan = [&](size_t base, bool laterOnly) {
            for (int32_t y = self.cellY0; y <= self.cellY1; ++y) {
                for (int32_t x = self.cellX0; x <= self.cellX1; ++x) {
                    const size_t c = base + bucketOf(x, y);
                    const uint32_t begin = starts[c];
                    for (uint32_t k = starts[c + 1]; k > begin;) {
                        const int32_t b = bucketItems[--k];
                        if (laterOnly && b <= at) break;
                        // An item is in a single group, so a mark left by the scan of one group
                        // cannot hide an item of another.
                        if (seen[b] == mark) continue;
                        seen[b] = mark;
                        consider(b);
                    }
                }
            }
        };
        for (int group = 0; group < 4; ++group) {
            if (!(groups & (1u << group))) continue;
            const int changedGroup = group + 4;
            scan(static_cast<size_t>(changedGroup) * buckets, true);
            for (int32_t b : bigItems_[changedGroup]) {
                if (b > at) consider(b);
            }
            // These lists hold unchanged items only, so the searching item, which is changed,
            // cannot meet itself here.
            scan(static_cast<size_t>(group) * buckets, false);
            for (int32_t b : bigItems_[group])
                consider(b);
        }
    }
    if (!found_.empty()) {
        // Into key order: by the earlier item (counted out), then by the later one, merged with
        // the pairs kept, which are in key order already.
        firstStarts_.assign(count + 1, 0);
        for (const Found& pair : found_)
            ++firstStarts_[static_cast<size_t>(pair.first) + 1];
        for (size_t k = 1; k <= count; ++k)
            firstStarts_[k] += firstStarts_[k - 1];
        // The marks are no longer needed, so seen_ serves as the moving write positions, and
        // firstStarts_ stays intact as the limits of the ranges.
        std::copy(firstStarts_.begin(), firstStarts_.end() - 1, seen_.begin());
        laterOf_.resize(found_.size());
        for (const Found& pair : found_)
            laterOf_[seen[pair.first]++] = pair.later;
        merged_.clear();
        merged_.reserve(kept + found_.size());
        size_t keptAt = 0;
        for (size_t a = 0; a < count; ++a) {
            const auto begin = laterOf_.begin() + firstStarts_[a];
            const auto end = laterOf_.begin() + firstStarts_[a + 1];
            if (begin == end) continue;
            // One earlier item can be found from the rounds of several changed partners, so its
            // range is not in order yet.
            if (end - begin > 1) std::sort(begin, end);
            const Entry& ea = entries[items[a].index];
            for (auto later = begin; later != end; ++later) {
                const Entry& eb = entries[items[*later].index];
                const uint64_t key = PairKey(ea.sequence, eb.sequence);
                // No key is in both lists: a kept pair has two unchanged sides, a found one at
                // least one changed side.
                while (keptAt < kept && out[keptAt].key < key)
                    merged_.push_back(out[keptAt++]);
                merged_.push_back(Pair{key, ea.collider, eb.collider, ea.epoch, eb.epoch});
            }
        }
        while (keptAt < kept)
            merged_.push_back(out[keptAt++]);
        // The swap hands the old buffer of out to merged_ for the next call.
        out.swap(merged_);
    }
    lastFound_.resize(out.size());
    for (size_t k = 0; k < out.size(); ++k)
        lastFound_[k] = out[k].key;
}

// Turns the difference between the last overlaps and the present ones into callbacks, and keeps
// the pairs count on each collider in line with pairs_.
void PhysicsWorld::UpdateTriggers() {
    FindPairs(scratchPairs_);
    notices_.clear();
    enters_.clear();
    size_t i = 0;
    size_t j = 0;
    // Both lists ascend by key, so one merge pass compares them: with old keys 3 and 7 and new
    // keys 7 and 9, pair 3 ends, 7 goes on and 9 begins.
    while (i < pairs_.size() || j < scratchPairs_.size()) {
        if (j == scratchPairs_.size() || (i < pairs_.size() && pairs_[i].key < scratchPairs_[j].key)) {
            const Pair& ended = pairs_[i];
            --ended.a->slot_.pairs;
            --ended.b->slot_.pairs;
            notices_.push_back(Notice{ended.a, ended.b, false});
            ++i;
        } else if (i == pairs_.size() || scratchPairs_[j].key < pairs_[i].key) {
            const Pair& started = scratchPairs_[j];
            ++started.a->slot_.pairs;
            ++started.b->slot_.pairs;
            enters_.push_back(Notice{started.a, started.b, true});
            ++j;
        } else {
            const Pair& before = pairs_[i];
            const Pair& now = scratchPairs_[j];
            // The pair overlaps in both steps, but one side was enabled again in between, so it
            // ends and begins anew. The pairs counts stay as they are, since the pair itself
            // remains.
            if (before.epochA != now.epochA || before.epochB != now.epochB) {
                notices_.push_back(Notice{before.a, before.b, false});
                enters_.push_back(Notice{now.a, now.b, true});
            }
            ++i;
            ++j;
        }
    }
    // The new list is in place before any callback runs, so a callback that destroys a collider
    // ends pairs of the present state.
    pairs_.swap(scratchPairs_);
    // Exits go out before enters, so a listener that moves from one trigger straight into another
    // hears that it left first.
    notices_.insert(notices_.end(), enters_.begin(), enters_.end());
    if (notices_.empty()) return;
    const std::vector<Notice> notices = notices_;  // callbacks may end pairs and send more
    Dispatch(notices);
}

void PhysicsWorld::FlushDestroyed() {
    // Most frames destroy nothing that overlaps: look over whichever list is shorter first.
    bool any = false;
    if (colliders_.size() < pairs_.size()) {
        // A collider with no pairs cannot appear in pairs_, so the counter spares the destroyed
        // check.
        for (const Collider* collider : colliders_) {
            if (collider->slot_.pairs != 0 && collider->IsDestroyed()) {
                any = true;
                break;
            }
        }
    } else {
        any = std::any_of(pairs_.begin(), pairs_.end(),
                          [](const Pair& pair) { return pair.a->IsDestroyed() || pair.b->IsDestroyed(); });
    }
    if (!any) return;
    std::vector<Notice> exits;
    // The exits are collected and sent only after erase_if is done, because a callback may change
    // pairs_ itself.
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (!pair.a->IsDestroyed() && !pair.b->IsDestroyed()) return false;
        --pair.a->slot_.pairs;
        --pair.b->slot_.pairs;
        exits.push_back(Notice{pair.a, pair.b, false});
        return true;
    });
    if (!exits.empty()) Dispatch(exits);
}

void PhysicsWorld::EndPairsOf(Collider& collider, bool notify) {
    // The counter makes this free for a collider without overlaps; otherwise the whole of pairs_
    // is searched.
    if (collider.slot_.pairs == 0) return;
    std::vector<Notice> exits;
    exits.reserve(std::min<size_t>(collider.slot_.pairs, pairs_.size()));
    // The count of the other collider has to drop as well, or its own later search would not be
    // skipped when it has no pairs left.
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        --pair.a->slot_.pairs;
        --pair.b->slot_.pairs;
        exits.push_back(Notice{pair.a, pair.b, false});
        return true;
    });
    // The pairs are already out of the list here, so a callback that ends pairs again does not
    // report these twice.
    if (notify) Dispatch(exits);
}

void PhysicsWorld::Dispatch(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) {
        // Both sides are told, each with the other as the argument, whichever of them is the
        // trigger.
        Notify(*notice.a, *notice.b, notice.enter);
        Notify(*notice.b, *notice.a, notice.enter);
    }
}

void PhysicsWorld::Notify(Collider& receiver, Collider& other, bool enter) {
    // Of a pair with a destroyed or disabled side, only the side that still takes part hears about
    // it.
    if (!receiver.Participates()) return;
    Object* owner = receiver.Owner();
    // The listeners as they are now: a callback may add components to the object, which changes
    // its components version and so the listeners kept on the collider.
    detail::ColliderSlot& slot = receiver.slot_;
    const uint32_t version = owner->ComponentsVersion();
    // The kept listeners hold only for one version of the object's components. After any change
    // they are collected again from the start.
    if (!slot.listenersKnown || slot.listenersVersion != version) {
        slot.listenerCount = 0;
        slot.listenersKnown = true;
        slot.listenersVersion = version;
        detail::CastCache& cache = detail::CastCache::Local();
        for (size_t i = 0; i < owner->ComponentCount(); ++i) {
            Component* component = owner->ComponentAt(i);
            if (!component) continue;
            TriggerListener* listener = detail::CastComponent<TriggerListener>(cache, component);
            if (!listener) continue;
            // The flag was set to true above and is taken back at the third listener, so
            // NotifyMany serves this object and the next call scans again.
            if (slot.listenerCount == std::size(slot.listeners)) {
                slot.listenersKnown = false;  // more than are kept: found afresh each time
                break;
            }
            slot.listenerComponents[slot.listenerCount] = component;
            slot.listeners[slot.listenerCount] = listener;
            ++slot.listenerCount;
        }
    }
    if (!slot.listenersKnown) {
        NotifyMany(*owner, other, enter);
        return;
    }
    // A copy: a callback may destroy this collider's object, and with it the slot.
    Component* components[std::size(slot.listeners)];
    TriggerListener* listeners[std::size(slot.listeners)];
    const size_t found = slot.listenerCount;
    for (size_t k = 0; k < found; ++k) {
        components[k] = slot.listenerComponents[k];
        listeners[k] = slot.listeners[k];
    }
    detail::World& objects = detail::World::Get();
    for (size_t k = 0; k < found; ++k) {
        Component* component = components[k];
        // Checked right before each call, since an earlier listener may have switched this one
        // off.
        if (!component->IsActiveAndEnabled()) continue;
        TriggerListener* listener = listeners[k];
        if (enter) {
            objects.Guarded(*component, "OnTriggerEnter", [&] { listener->OnTriggerEnter(other); });
        } else {
            objects.Guarded(*component, "OnTriggerExit", [&] { listener->OnTriggerExit(other); });
        }
    }
}

void PhysicsWorld::NotifyMany(Object& owner, Collider& other, bool enter) {
    struct Found {
        Component* component;
        TriggerListener* listener;
    };
    // The list is complete before the first callback runs, so components added by a callback do
    // not disturb the walk and do not hear this notice.
    std::vector<Found> listeners;
    detail::CastCache& cache = detail::CastCache::Local();
    for (size_t i = 0; i < owner.ComponentCount(); ++i) {
        Component* component = owner.ComponentAt(i);
        if (!component) continue;
        if (TriggerListener* listener = detail::CastComponent<TriggerListener>(cache, component))
            listeners.push_back(Found{component, listener});
    }
    detail::World& objects = detail::World::Get();
    for (const Found& found : listeners) {
        Component* component = found.component;
        if (!component->IsActiveAndEnabled()) continue;
        TriggerListener* listener = found.listener;
        if (enter) {
            objects.Guarded(*component, "OnTriggerEnter", [&] { listener->OnTriggerEnter(other); });
        } else {
            objects.Guarded(*component, "OnTriggerExit", [&] { listener->OnTriggerExit(other); });
        }
    }
}

// --- queries ---

std::vector<Collider*> PhysicsWorld::OverlapPointAll(glm::vec2 point, LayerMask mask, bool includeTriggers,
                                                     bool firstOnly) const {
    std::vector<Collider*> found;
    // Walking colliders_ gives the results in registration order, so with firstOnly the first
    // match is the earliest registered one.
    for (Collider* collider : colliders_) {
        if (!mask.Contains(collider->Layer()) || (!includeTriggers && collider->IsTrigger())) continue;
        // The shape is worked out from the transform at this moment and not taken from entries_,
        // which may be a step old.
        if (!collider->Participates() || !collider->OverlapPoint(point)) continue;
        found.push_back(collider);
        if (firstOnly) break;
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapShapeAll(const detail::Shape& shape, LayerMask mask,
                                                     bool includeTriggers, const Collider* except,
                                                     bool firstOnly) const {
    std::vector<Collider*> found;
    const Bounds bounds = shape.GetBounds();
    for (Collider* collider : colliders_) {
        // A null except leaves nothing out, as colliders_ holds no null pointers.
        if (collider == except || !mask.Contains(collider->Layer())) continue;
        if ((!includeTriggers && collider->IsTrigger()) || !collider->Participates()) continue;
        const detail::Shape other = collider->WorldShape();
        // The bounds are compared first, to save the exact test for colliders that are near.
        if (!other.GetBounds().Intersects(bounds) || !detail::Overlap(shape, other)) continue;
        found.push_back(collider);
        if (firstOnly) break;
    }
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec2 origin, glm::vec2 direction, float distance,
                                                 LayerMask mask, bool includeTriggers,
                                                 bool nearestOnly) const {
    std::vector<RaycastHit> hits;
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The negated comparison catches a NaN length as well as zero. An infinite distance passes and
    // leaves the ray without an end.
    if (!(length > 0.0f) || !std::isfinite(length) || std::isnan(distance) || distance < 0.0f) return hits;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    // With a unit direction, distances are in world units whatever length was given: direction (3,
    // 4) becomes (0.6, 0.8), and a hit at distance 10 lies at the origin plus (6, 8).
    const glm::vec2 unit = direction / length;
    for (Collider* collider : colliders_) {
        if (!mask.Contains(collider->Layer()) || (!includeTriggers && collider->IsTrigger())) continue;
        if (!collider->Participates()) continue;
        std::optional<detail::RayResult> result =
            detail::RayCast(collider->WorldShape(), origin, unit, distance);
        if (!result) continue;
        hits.push_back(
            RaycastHit{collider, origin + unit * result->distance, result->normal, result->distance});
    }
    // Registration order already holds among equal distances: a stable sort by distance keeps it.
    std::vector<size_t> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted, and the hits copied once afterwards: distances 5, 2, 5 give the order 1,
    // 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return hits[a].distance < hits[b].distance; });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (size_t index : order) {
        sorted.push_back(hits[index]);
        // Only the copying is cut short; the nearest hit is not known before the sort.
        if (nearestOnly) break;
    }
    return sorted;
}

}  // namespace engine
