// Buff::DmgVenom: sources, the strongest-source tick and the source countdown.
#include "battle/world/Buff/DmgVenom.h"

#include <algorithm>
#include <utility>

#include "battle/world/Buff/BuffTargets.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GTimer.h"
#include "battle/world/RenderEntity.h"

namespace Buff {

namespace {

// Null at either step, an unset monster or one without a render entity, gives null, so callers
// simply skip the poison look.
FxRenderer* FxOf(const Monster* monster) {
    const RenderEntity* render = monster != nullptr ? monster->render.Get() : nullptr;
    return render != nullptr ? render->fxRender.Get() : nullptr;
}

}  // namespace

void DmgVenom::Init(const Data& newData, RemovedCallback removed) {
    BuffBase::Init(newData, std::move(removed));
    buffers.clear();
    // The values are read from data, so the base Init has to come first.
    buffers.push_back({0, data.power, data.duration, data.user});
    _bestDmgIdx = 0;
}

void DmgVenom::Activate() {
    BuffBase::Activate();
    monster = MonsterOf(data);
    // Stopping the old routine first keeps a second activation from leaving two loops hitting the
    // same monster.
    if (dmgCo.IsRunning()) StopRoutine(dmgCo);
    dmgCo = StartRoutine(DamageCo());
    if (FxRenderer* fx = FxOf(monster.Get())) fx->ToggleVenom(true);
}

void DmgVenom::DeActivate() {
    if (dmgCo.IsRunning()) StopRoutine(dmgCo);
    buffers.clear();
    if (FxRenderer* fx = FxOf(monster.Get())) fx->ToggleVenom(false);
    BuffBase::DeActivate();
}

void DmgVenom::UpdateData(const Data& newData) {
    const Actor* user = newData.user.Get();
    // A source is recognised by its user. If it holds power 5 with 2 seconds left and is renewed
    // with power 3 for 4 seconds, it keeps 5 and gets 4 seconds. The running routine is not
    // restarted, so renewals never shift the rhythm of the hits.
    auto same = std::find_if(buffers.begin(), buffers.end(),
                             [user](const BufferData& buffer) { return buffer.user.Get() == user; });
    if (same != buffers.end()) {
        same->power = std::max(same->power, newData.power);
        same->duration = newData.duration;
    } else {
        buffers.push_back(
            {static_cast<int32_t>(buffers.size()), newData.power, newData.duration, newData.user});
    }
    RefreshBest();
    data.duration = std::max(data.duration, newData.duration);
}

void DmgVenom::Process() {
    BuffBase::Process();
    if (IsRemoved() || data.duration <= 0.0f) return;
    const float dt = GTimer::dt();
    for (BufferData& buffer : buffers)
        buffer.duration -= dt;
    // Walking backwards keeps the positions still to be visited valid while entries are erased.
    for (size_t i = buffers.size(); i-- > 0;) {
        if (buffers[i].duration <= 0.0f) buffers.erase(buffers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Erasing shifts positions, so the best index must be found again before the next hit reads
    // it. With powers 5 and 8 the index is 1; once the 8 runs out, the 5 moves to position 0 and
    // the index follows.
    RefreshBest();
    if (buffers.empty()) Remove();
}

float DmgVenom::CurrentDamage() const {
    // The index stays as it was when the list empties, so this range check is what turns an empty
    // list into 0 damage.
    if (_bestDmgIdx < 0 || static_cast<size_t>(_bestDmgIdx) >= buffers.size()) return 0.0f;
    return buffers[static_cast<size_t>(_bestDmgIdx)].power;
}

void DmgVenom::PrintBuffersData() const {
    for ([[maybe_unused]] const BufferData& buffer : buffers) {
    }
}

void DmgVenom::RefreshBest() {
    float best = 0.0f;
    for (size_t i = 0; i < buffers.size(); ++i) {
        // The strict comparison lets the earlier source win a tie: powers 4, 7, 7 give index 1.
        if (buffers[i].power > best) {
            best = buffers[i].power;
            _bestDmgIdx = static_cast<int32_t>(i);
        }
    }
}

engine::Routine DmgVenom::DamageCo() {
    while (true) {
        // Read anew on every pass, so a stronger source added between two hits counts from the
        // next one.
        const float damage = CurrentDamage();
        Monster* target = monster.Get();
        if (damage > 0.0f && target != nullptr) {
            const Actor* user = data.user.Get();
            // The poisoning trap may be gone by now; the hit is then dealt with a null source
            // object.
            target->TakeDamage(GD::DamagableData::New(damage, user != nullptr ? user->Owner() : nullptr,
                                                      GD::FxType::none, GD::DmgType::normal,
                                                      GD::RangeType::melee, std::string()));
            // The hit may have killed the monster and with it this buff.
            if (!isActivated || IsRemoved()) co_return;
        }
        const float wait = std::max(data.tick, 0.0f);
        co_await engine::wait::Seconds(wait);
    }
}

}  // namespace Buff
