// BuffContainer: renewal against duplication, the backwards step and the emptying of the list.
#include "battle/world/BuffContainer.h"

#include <algorithm>

#include "battle/world/Unit.h"

Buff::BuffBase* BuffContainer::TakeBuff(Buff::Data data) {
    if (!Buff::HasTag(data.bufTags, Buff::BuffTag::Duplicate)) {
        if (Buff::BuffBase* same = GetBuff(data.kind)) {
            same->UpdateData(data);
            return same;
        }
    }
    return AddNewBuff(data);
}

Buff::BuffBase* BuffContainer::AddNewBuff(const Buff::Data& data) {
    Buff::BuffBase* buff = Buff::BuffBase::AddFactory(_unit.Get(), data.kind);
    if (buff == nullptr) return nullptr;
    buffs.emplace_back(buff);
    buff->Init(data, Buff::BuffBase::RemovedCallback(this, &BuffContainer::OnRemoveBuff));
    buff->Activate();
    return buff;
}

void BuffContainer::OnRemoveBuff(Buff::BuffBase* buff) {
    auto listed = std::find_if(buffs.begin(), buffs.end(), [buff](const engine::Ref<Buff::BuffBase>& entry) {
        return entry.Get() == buff;
    });
    if (listed != buffs.end()) buffs.erase(listed);
}

Buff::BuffBase* BuffContainer::GetBuff(Buff::Kind kind) const {
    for (const engine::Ref<Buff::BuffBase>& entry : buffs) {
        Buff::BuffBase* buff = entry.Get();
        if (buff != nullptr && !buff->IsRemoved() && buff->kind == kind) return buff;
    }
    return nullptr;
}

bool BuffContainer::HasBuff(const Buff::BuffBase* buff) const {
    if (buff == nullptr) return false;
    return std::any_of(buffs.begin(), buffs.end(),
                       [buff](const engine::Ref<Buff::BuffBase>& entry) { return entry.Get() == buff; });
}

void BuffContainer::Process() {
    // Buffs destroyed by other means leave the list here.
    std::erase_if(buffs, [](const engine::Ref<Buff::BuffBase>& entry) { return entry.Get() == nullptr; });
    // A step may remove its own buff or others, or add new ones: the walk goes over the list as it
    // stood, and skips what left it meanwhile.
    const std::vector<engine::Ref<Buff::BuffBase>> walk = buffs;
    for (size_t i = walk.size(); i-- > 0;) {
        Buff::BuffBase* buff = walk[i].Get();
        if (buff == nullptr || !buff->Enabled() || !buff->isActivated || !HasBuff(buff)) continue;
        buff->Process();
    }
}

void BuffContainer::CleanBuffs() {
    // A copy of its own: a removal callback may empty the list again from inside this walk.
    const std::vector<engine::Ref<Buff::BuffBase>> listed = buffs;
    for (size_t i = listed.size(); i-- > 0;) {
        if (Buff::BuffBase* buff = listed[i].Get()) buff->Remove();
    }
    buffs.clear();
}
