// The badge's subscriptions and its reading of the hub's answers.
#include "ui/badge/Noti.h"

#include "data/rules/NotiMan.h"
#include "foundation/LogEx.h"

namespace UI {

// Keeps one on/off flag per listened kind and lights the dot while any flag is on. OnCreate seeds
// a flag for every kind, which GetState relies on to tell a listened kind from a foreign one.
// While enabled, the badge is registered with the hub; the answers reach OnNotiChanged, which
// updates the flag and redraws the dot.
void Noti::OnCreate() {
    if (kinds.empty()) return;
    for (NotiConKind kind : kinds)
        status[kind] = false;
    Refresh();
}

void Noti::OnEnable() {
    if (kinds.empty()) return;
    for (NotiConKind kind : kinds)
        NotiMan::Register(engine::ToString(kind), NotiMan::Action(this, &Noti::OnNotiChanged));
    // Asked only after registering, so that the answers find this badge listening.
    CheckAll();
}

void Noti::OnDisable() {
    if (kinds.empty()) return;
    for (NotiConKind kind : kinds)
        NotiMan::UnRegister(engine::ToString(kind), NotiMan::Action(this, &Noti::OnNotiChanged));
}

void Noti::CheckAll() {
    NotiMan* hub = NotiMan::In();
    if (hub == nullptr) return;  // quitting
    for (NotiConKind kind : kinds)
        hub->CheckNotiCondition(kind);
}

void Noti::SetTarget(const std::string& newTargetId, int32_t newTargetIdx) {
    targetId = newTargetId;
    targetIdx = newTargetIdx;
    // The previous item's dot must not carry over to the new one.
    for (auto& [kind, on] : status)
        on = false;
    namedThisRound.clear();
    Refresh();
    CheckAll();
}

bool Noti::GetState(NotiConKind kind) const {
    auto found = status.find(kind);
    if (found == status.end()) {
        LogEx::E(Log::UI, kNotSubscribed, engine::ToString(kind));
        return false;
    }
    return found->second;
}

void Noti::SetState(NotiConKind kind, bool set) {
    status[kind] = set;
}

void Noti::Refresh() {
    if (!icon) return;
    bool any = false;
    for (const auto& [kind, on] : status)
        any = any || on;
    icon->SetShowing(any);
}

bool Noti::Concerns(const NotiInfo& noti) const {
    if (!noti.hasTarget) return !hasTarget();
    if (!hasTarget()) return false;
    // The id takes precedence: a badge with both an id and an index is matched by the id alone.
    if (!targetId.empty()) return noti.target == targetId;
    return noti.targetIdx != -1 && noti.targetIdx == targetIdx;
}

void Noti::OnNotiChanged(NotiInfo noti) {
    const bool current = GetState(noti.kind);
    if (hasTarget() && !noti.hasTarget) {
        // The summary closes the round: the item stays lit only if it was named in it.
        auto named = namedThisRound.find(noti.kind);
        const bool wasNamed = named != namedThisRound.end() && named->second;
        // Forgotten with the summary, so the next round starts unnamed. If the item is named in
        // one round and missing from the next, the second summary finds no entry and turns the
        // flag off.
        namedThisRound.erase(noti.kind);
        if (wasNamed == current) return;
        SetState(noti.kind, wasNamed);
        Refresh();
        return;
    }
    const bool concerns = Concerns(noti);
    // Recorded before the early return below: an item that is already lit changes nothing, yet it
    // must count as named or the summary would switch it off.
    if (concerns && hasTarget()) namedThisRound[noti.kind] = noti.isOn;
    if (noti.isOn == current) return;
    if (concerns) SetState(noti.kind, noti.isOn);
    Refresh();
}

}  // namespace UI
