// Notify and NotifyEx: the static front of the older badge registry, keyed by a fixed list of ids.
#pragma once

#include <cstdint>
#include <string>

#include "engine/text/EnumNames.h"
#include "ui/badge/NotifierMan.h"

namespace UI {

class Notify {
public:
    enum class Id : int32_t {
        starReward = 0,
        emblem = 1,
        daily = 2,
        achievement = 3,
        challenge = 4,
        mail = 5,
        attendance = 6,
        skillLv = 7,
        weaponLv = 8,
        inventory = 9,
    };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(Id, starReward, emblem, daily, achievement, challenge, mail, attendance,
                                  skillLv, weaponLv, inventory)

    static void Addnotify(Id id, const NotifierMan::Condition& conditions);
    static void ClearNotify(Id id);
    static void ApplyNotify(Id id);
    static void RefreshStarReward() { ClearNotify(Id::starReward); }
    // Kept as no-ops: nothing feeds these badges any more.
    static void SetConfirmed() {}
    static void RefreshEmblem() {}
    static void RefreshAll() {}
    static void RefreshDaily() {}
    static void RefreshAchievement() {}
    static void RefreshMail() {}
    static void RefreshAttendance() {}
    static void RefreshSkillLv() {}
    static void RefreshWeaponLv() {}
    static void RefreshInventory() {}
};

class NotifyEx {
public:
    // The member's name: the registry's data id.
    static std::string ToId(Notify::Id id) { return std::string(engine::ToString(id)); }
    static bool IsEqual(Notify::Id id, const std::string& idStr) { return ToId(id) == idStr; }
};

inline void Notify::Addnotify(Id id, const NotifierMan::Condition& conditions) {
    NotifierMan::In().AddCondition(NotifyEx::ToId(id), conditions);
}
inline void Notify::ClearNotify(Id id) {
    NotifierMan::In().ClearCondition(NotifyEx::ToId(id));
}
inline void Notify::ApplyNotify(Id id) {
    NotifierMan::In().RefreshAll(NotifyEx::ToId(id));
}

}  // namespace UI
