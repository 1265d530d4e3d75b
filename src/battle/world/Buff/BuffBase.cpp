// Buff::BuffBase: the removal sequence, the Timeout countdown and the per-kind creator table.
#include "battle/world/Buff/BuffBase.h"

#include <array>
#include <cstddef>
#include <utility>

#include "battle/world/GTimer.h"
#include "battle/world/Unit.h"
#include "foundation/LogEx.h"

namespace Buff {

namespace {

// Carries a buff from its creation to its removal. The kinds put their creators into one shared
// table, and AddFactory looks a kind up there and adds its component to the unit's object; Init
// then stores the record and the removal callback. Process counts a Timeout buff down and ends in
// Remove, the one path that tells the listeners.
constexpr size_t kKindCount = engine::EnumNames<Kind>().size();

// Built on first use, so a kind that registers during static initialisation finds the table ready
// whatever the order of the source files.
std::array<BuffBase::Creator, kKindCount>& Creators() {
    static std::array<BuffBase::Creator, kKindCount> creators;
    return creators;
}

// The table slot of a kind, or null for a value outside Buff::Kind.
BuffBase::Creator* SlotOf(Kind kind) {
    if (!engine::IsEnumMember(kind)) return nullptr;
    const auto index = static_cast<size_t>(kind);
    // Being a member does not bound the number: in an enum of 3 names, one valued 7 passes the
    // check above but would index past the array. A negative value turns into a huge index and
    // stops here too.
    if (index >= kKindCount) return nullptr;
    return &Creators()[index];
}

}  // namespace

// The activation flag, the callbacks and the removed mark keep their defaults, so a copy of an
// active or removed buff starts inactive and can be removed itself.
BuffBase::BuffBase(const BuffBase& other) : engine::Component(other), kind(other.kind), data(other.data) {}

void BuffBase::Init(const Data& newData, RemovedCallback removed) {
    data = newData;
    kind = newData.kind;
    // Added, not replaced: a second Init with another callback leaves both to be called.
    onRemoved.Add(std::move(removed));
}

void BuffBase::Process() {
    if (!HasTag(data.bufTags, BuffTag::Timeout)) return;
    // With 0.05 s left and steps of 0.02 s the duration goes 0.03, 0.01, -0.01, and the third step
    // removes the buff. Without the Timeout tag it is never touched.
    data.duration -= GTimer::dt();
    if (data.duration <= 0.0f) Remove();
}

void BuffBase::Remove() {
    if (removed_ || IsDestroyed()) return;
    // Set before anything else runs, so a DeActivate or callback that calls Remove again turns
    // back at the check above.
    removed_ = true;
    DeActivate();
    // Listeners hear of it after the effect is taken back and before the component is destroyed,
    // so the pointer they get is still good.
    onRemoved.Invoke(this);
    onRemoved.Clear();
    engine::Component::Destroy(this);
}

void BuffBase::OnDestroy() {
    onRemoved.Clear();
}

BuffBase* BuffBase::AddFactory(Unit* unit, Kind kind) {
    if (unit == nullptr || unit->IsDestroyed() || unit->Owner() == nullptr) {
        LogEx::E(Log::Battle, "buff {0} has no unit to go on", engine::ToString(kind));
        return nullptr;
    }
    Creator* slot = SlotOf(kind);
    if (slot == nullptr) {
        LogEx::E(Log::Battle, "buff kind {0} does not exist", engine::ToString(kind));
        return nullptr;
    }
    if (!*slot) {
        LogEx::E(Log::Battle, "buff kind {0} has no buff class registered: the buff is not applied",
                 engine::ToString(kind));
        return nullptr;
    }
    BuffBase* made = (*slot)(*unit->Owner());
    if (made == nullptr)
        LogEx::E(Log::Battle, "buff kind {0}: its class made nothing", engine::ToString(kind));
    return made;
}

bool BuffBase::RegisterFactory(Kind kind, Creator creator) {
    Creator* slot = SlotOf(kind);
    if (slot == nullptr) {
        LogEx::E(Log::Battle, "buff kind {0} does not exist and cannot be registered",
                 engine::ToString(kind));
        return false;
    }
    if (!creator) {
        LogEx::E(Log::Battle, "buff kind {0}: an empty creator is not registered", engine::ToString(kind));
        return false;
    }
    // The first creator wins; to put another class in, empty the slot with UnregisterFactory
    // first.
    if (*slot) {
        LogEx::E(Log::Battle, "buff kind {0} is registered twice; the first class stays",
                 engine::ToString(kind));
        return false;
    }
    *slot = std::move(creator);
    return true;
}

void BuffBase::UnregisterFactory(Kind kind) {
    if (Creator* slot = SlotOf(kind)) *slot = nullptr;
}

BuffBase::Creator BuffBase::GetFactory(Kind kind) {
    const Creator* slot = SlotOf(kind);
    return slot != nullptr ? *slot : Creator();
}

}  // namespace Buff
