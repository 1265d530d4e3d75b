// The physics world: registration, the per-frame step of bodies and triggers, and queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/physics/TriggerListener.h"

namespace engine {
namespace {

uint64_t nextGeneration = 1;

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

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

    static PhysicsWorld* Create(Runtime& runtime) {
        Object* object = Object::Create("PhysicsWorld");
        Object::KeepAcrossLoads(object);
        auto* host = object->AddComponent<PhysicsWorldHost>();
        host->world.reset(new PhysicsWorld(runtime));
        return host->world.get();
    }
};

PhysicsWorld* PhysicsWorld::current_ = nullptr;

PhysicsWorld& PhysicsWorld::Get() {
    if (current_) return *current_;
    return *PhysicsWorldHost::Create(Runtime::Current());
}

PhysicsWorld* PhysicsWorld::TryGet() {
    return current_;
}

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
    if (current_ == this) current_ = nullptr;
}

// --- registration ---

bool PhysicsWorld::IsRegistered(const Collider& collider) const {
    return collider.slot_.world == generation_;
}

bool PhysicsWorld::IsRegistered(const PlatformerBody& body) const {
    return body.slot_.world == generation_;
}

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
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!IsRegistered(collider)) return;
    EndPairsOf(collider, true);
    Purge(collider);
}

void PhysicsWorld::Purge(Collider& collider) {
    if (!IsRegistered(collider)) return;
    EndPairsOf(collider, false);
    auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), collider.slot_.sequence,
                         [](const Collider* c, uint32_t sequence) { return c->slot_.sequence < sequence; });
    if (it != colliders_.end() && *it == &collider) colliders_.erase(it);
    if (collider.slot_.entry >= 0 && static_cast<size_t>(collider.slot_.entry) < entries_.size()) {
        Entry& entry = entries_[static_cast<size_t>(collider.slot_.entry)];
        if (entry.collider == &collider) {
            entry.live = false;
            entry.collider = nullptr;
        }
    }
    collider.slot_.world = 0;
    collider.slot_.entry = -1;
}

void PhysicsWorld::Register(PlatformerBody& body) {
    if (IsRegistered(body)) return;
    body.slot_.world = generation_;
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
    if (!(seconds > 0.0) || stepping_) return;
    stepping_ = true;
    const double maxSub = settings_.maxSubStep > 0.0 ? settings_.maxSubStep : seconds;
    int subSteps = static_cast<int>(std::ceil(seconds / maxSub - 1e-9));
    subSteps = std::clamp(subSteps, 1, std::max(1, settings_.maxSubSteps));
    const float subSeconds = static_cast<float>(seconds / subSteps);

    Gather();
    const std::vector<PlatformerBody*> bodies = bodies_;  // a hook may add or remove bodies
    detail::World& objects = detail::World::Get();
    for (PlatformerBody* body : bodies) {
        if (!IsRegistered(*body) || !body->IsActiveAndEnabled()) continue;
        objects.Guarded(*body, "physics step", [&] { body->RunStep(*this, subSeconds, subSteps); });
    }
    RefreshShapes();
    UpdateTriggers();
    for (const Entry& entry : entries_) {
        if (!entry.collider) continue;
        entry.collider->slot_.lastCenter = entry.shape.center;
        entry.collider->slot_.hasLast = entry.live;
    }
    ++stepCount_;
    stepping_ = false;
}

void PhysicsWorld::Gather() {
    entries_.clear();
    for (auto& list : solidsByLayer_)
        list.clear();
    for (Collider* collider : colliders_) {
        detail::ColliderSlot& slot = collider->slot_;
        if (!collider->Participates()) {
            slot.entry = -1;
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
        slot.entry = static_cast<int32_t>(entries_.size());
        if (!entry.trigger && entry.layer >= 0 && entry.layer < 32) {
            solidsByLayer_[static_cast<size_t>(entry.layer)].push_back(slot.entry);
        }
        entries_.push_back(entry);
    }
}

void PhysicsWorld::RefreshShapes() {
    // Bodies moved their objects (and the colliders of their children); hooks may have switched
    // colliders off or changed their layers and trigger flags.
    for (Entry& entry : entries_) {
        if (!entry.collider) continue;
        Collider& collider = *entry.collider;
        entry.live = collider.Participates();
        if (!entry.live) continue;
        entry.shape = collider.WorldShape();
        entry.bounds = entry.shape.GetBounds();
        entry.live = IsFinite(entry.bounds);
        entry.layer = collider.Layer();
        entry.epoch = collider.slot_.epoch;
        entry.trigger = collider.IsTrigger();
    }
}

void PhysicsWorld::CollectSolids(LayerMask mask, const Object* except, const Bounds& region,
                                 std::vector<Candidate>& out) const {
    out.clear();
    for (uint32_t bits = mask.bits; bits != 0; bits &= bits - 1) {
        const int layer = __builtin_ctz(bits);
        for (int32_t index : solidsByLayer_[static_cast<size_t>(layer)]) {
            const Entry& entry = entries_[static_cast<size_t>(index)];
            if (!entry.live || entry.owner == except || !entry.bounds.Intersects(region)) continue;
            out.push_back(Candidate{entry.collider, entry.shape, entry.layer, entry.sequence});
        }
    }
}

glm::vec2 PhysicsWorld::MovedSinceLastStep(const Collider& collider) const {
    const detail::ColliderSlot& slot = collider.slot_;
    if (!IsRegistered(collider) || !slot.hasLast || slot.entry < 0) return glm::vec2(0.0f);
    const Entry& entry = entries_[static_cast<size_t>(slot.entry)];
    if (entry.collider != &collider) return glm::vec2(0.0f);
    return entry.shape.center - slot.lastCenter;
}

void PhysicsWorld::UpdateShape(Collider& collider) {
    const detail::ColliderSlot& slot = collider.slot_;
    if (!IsRegistered(collider) || slot.entry < 0 || static_cast<size_t>(slot.entry) >= entries_.size())
        return;
    Entry& entry = entries_[static_cast<size_t>(slot.entry)];
    if (entry.collider != &collider) return;
    entry.shape = collider.WorldShape();
    entry.bounds = entry.shape.GetBounds();
    if (!IsFinite(entry.bounds)) entry.live = false;
}

// --- triggers ---

void PhysicsWorld::FindPairs(std::vector<Pair>& out) {
    out.clear();
    sweep_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        if (!entry.live) continue;
        sweep_.push_back(SweepItem{entry.bounds.min.x, entry.bounds.max.x, entry.bounds.min.y,
                                   entry.bounds.max.y, static_cast<int32_t>(i), entry.trigger});
    }
    std::sort(sweep_.begin(), sweep_.end(), [](const SweepItem& a, const SweepItem& b) {
        return a.minX != b.minX ? a.minX < b.minX : a.index < b.index;
    });
    // Sweep along x with the triggers and the solids whose x ranges are open at the current
    // collider: a pair needs a trigger, so solids only meet open triggers.
    auto test = [&](const SweepItem& a, const SweepItem& b) {
        if (a.maxY <= b.minY || b.maxY <= a.minY) return;
        const Entry& ea = entries_[static_cast<size_t>(a.index)];
        const Entry& eb = entries_[static_cast<size_t>(b.index)];
        if (ea.owner == eb.owner || !detail::Overlap(ea.shape, eb.shape)) return;
        const Entry& first = ea.sequence < eb.sequence ? ea : eb;
        const Entry& second = ea.sequence < eb.sequence ? eb : ea;
        out.push_back(Pair{PairKey(first.sequence, second.sequence), first.collider, second.collider,
                           first.epoch, second.epoch});
    };
    // Tests the item against the open ones, dropping those that ended before it starts.
    auto meet = [&](std::vector<SweepItem>& open, const SweepItem& item) {
        for (size_t k = 0; k < open.size();) {
            if (open[k].maxX <= item.minX) {
                open[k] = open.back();
                open.pop_back();
                continue;
            }
            test(open[k], item);
            ++k;
        }
    };
    openTriggers_.clear();
    openSolids_.clear();
    for (const SweepItem& item : sweep_) {
        meet(openTriggers_, item);
        if (item.trigger) {
            meet(openSolids_, item);
            openTriggers_.push_back(item);
        } else {
            openSolids_.push_back(item);
        }
    }
    // Into key order: entries are in registration order, so a counting sort on the earlier
    // collider's entry, then a small sort within each of its partners, gives the key order.
    bucketStarts_.assign(entries_.size() + 1, 0);
    for (const Pair& pair : out)
        ++bucketStarts_[static_cast<size_t>(pair.a->slot_.entry) + 1];
    for (size_t i = 1; i < bucketStarts_.size(); ++i)
        bucketStarts_[i] += bucketStarts_[i - 1];
    sortedPairs_.resize(out.size());
    bucketFill_.assign(bucketStarts_.begin(), bucketStarts_.end() - 1);
    for (const Pair& pair : out)
        sortedPairs_[bucketFill_[static_cast<size_t>(pair.a->slot_.entry)]++] = pair;
    for (size_t i = 0; i + 1 < bucketStarts_.size(); ++i) {
        auto first = sortedPairs_.begin() + bucketStarts_[i];
        auto last = sortedPairs_.begin() + bucketStarts_[i + 1];
        if (last - first > 1)
            std::sort(first, last, [](const Pair& a, const Pair& b) { return a.key < b.key; });
    }
    out.swap(sortedPairs_);
}

void PhysicsWorld::UpdateTriggers() {
    FindPairs(scratchPairs_);
    notices_.clear();
    std::vector<Notice> enters;
    size_t i = 0;
    size_t j = 0;
    while (i < pairs_.size() || j < scratchPairs_.size()) {
        if (j == scratchPairs_.size() || (i < pairs_.size() && pairs_[i].key < scratchPairs_[j].key)) {
            notices_.push_back(Notice{pairs_[i].a, pairs_[i].b, false});
            ++i;
        } else if (i == pairs_.size() || scratchPairs_[j].key < pairs_[i].key) {
            enters.push_back(Notice{scratchPairs_[j].a, scratchPairs_[j].b, true});
            ++j;
        } else {
            const Pair& before = pairs_[i];
            const Pair& now = scratchPairs_[j];
            if (before.epochA != now.epochA || before.epochB != now.epochB) {
                notices_.push_back(Notice{before.a, before.b, false});
                enters.push_back(Notice{now.a, now.b, true});
            }
            ++i;
            ++j;
        }
    }
    pairs_.swap(scratchPairs_);
    notices_.insert(notices_.end(), enters.begin(), enters.end());
    if (notices_.empty()) return;
    const std::vector<Notice> notices = notices_;  // callbacks may end pairs and send more
    Dispatch(notices);
}

void PhysicsWorld::FlushDestroyed() {
    std::vector<Notice> exits;
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (!pair.a->IsDestroyed() && !pair.b->IsDestroyed()) return false;
        exits.push_back(Notice{pair.a, pair.b, false});
        return true;
    });
    if (!exits.empty()) Dispatch(exits);
}

void PhysicsWorld::EndPairsOf(Collider& collider, bool notify) {
    std::vector<Notice> exits;
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.a != &collider && pair.b != &collider) return false;
        exits.push_back(Notice{pair.a, pair.b, false});
        return true;
    });
    if (notify && !exits.empty()) Dispatch(exits);
}

void PhysicsWorld::Dispatch(const std::vector<Notice>& notices) {
    for (const Notice& notice : notices) {
        Notify(*notice.a, *notice.b, notice.enter);
        Notify(*notice.b, *notice.a, notice.enter);
    }
}

void PhysicsWorld::Notify(Collider& receiver, Collider& other, bool enter) {
    if (!receiver.Participates()) return;
    Object* owner = receiver.Owner();
    std::vector<Component*> listeners;
    for (size_t i = 0; i < owner->ComponentCount(); ++i) {
        Component* component = owner->ComponentAt(i);
        if (component && dynamic_cast<TriggerListener*>(component)) listeners.push_back(component);
    }
    detail::World& objects = detail::World::Get();
    for (Component* component : listeners) {
        if (!component->IsActiveAndEnabled()) continue;
        auto* listener = dynamic_cast<TriggerListener*>(component);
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
    for (Collider* collider : colliders_) {
        if (!mask.Contains(collider->Layer()) || (!includeTriggers && collider->IsTrigger())) continue;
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
        if (collider == except || !mask.Contains(collider->Layer())) continue;
        if ((!includeTriggers && collider->IsTrigger()) || !collider->Participates()) continue;
        const detail::Shape other = collider->WorldShape();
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
    if (!(length > 0.0f) || !std::isfinite(length) || std::isnan(distance) || distance < 0.0f) return hits;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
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
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return hits[a].distance < hits[b].distance; });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (size_t index : order) {
        sorted.push_back(hits[index]);
        if (nearestOnly) break;
    }
    return sorted;
}

}  // namespace engine
