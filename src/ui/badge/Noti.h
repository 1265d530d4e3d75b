// Noti: a live red-dot badge in a screen template. It listens to the badge hub for its kinds and
// shows its dot while any of them is on, for everything or for the one item it stands for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <map>
#include "data/rules/NotiInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/badge/NotifierIcon.h"

namespace UI {

class Noti : public engine::Component {
public:
    static constexpr const char* kNotSubscribed = "구독안된 노티 {0}";

    // --- template settings ---
    // The kinds listened to; empty leaves the badge idle and its dot hidden.
    std::vector<NotiConKind> kinds;
    // The item the badge stands for: a product id, or an index (-1 for none).
    std::string targetId;
    int32_t targetIdx = -1;
    engine::Ref<NotifierIcon> icon;

    bool hasTarget() const { return targetIdx != -1 || !targetId.empty(); }

    // Binds the badge to another item. Its state starts off and the hub is asked again at once, so
    // the dot shows the new item's state, not the previous one's.
    void SetTarget(const std::string& newTargetId, int32_t newTargetIdx);
    // A kind not listened to logs kNotSubscribed and reads as off.
    bool GetState(NotiConKind kind) const;
    void SetState(NotiConKind kind, bool set);
    // The dot shows while any listened kind is on.
    void Refresh();

    // What the hub sends for one of the kinds.
    void OnNotiChanged(NotiInfo noti);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Concerns(const NotiInfo& noti) const;
    void CheckAll();

    std::map<NotiConKind, bool> status;
    // For a bound badge: the kinds that named its item since the hub's last summary. The hub sends
    // the targeted answers of a round first and an untargeted summary last, and it never sends
    // "off" for an item, so the summary is where a bound badge whose item went quiet turns off.
    std::map<NotiConKind, bool> namedThisRound;
};

}  // namespace UI
