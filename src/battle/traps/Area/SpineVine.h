// SpineVine: the trap that slows the monsters standing in its zone, one slow per vine, and cuts
// them each time its action counter fills.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"

class Monster;
namespace Buff {
class BuffBase;
}

class SpineVine : public Trap {
public:
    static constexpr const char* kRefusedSlowLog = "버프를 걸수없는 상태라는건데 무슨일인지 확인할것!!";

    // The slows this vine gave that are still running, oldest first.
    std::vector<engine::Ref<Buff::BuffBase>> buffs;

    SpineVine() = default;
    // A copy (a template instance) has given no slows.
    SpineVine(const SpineVine& other) : Trap(other) {}

    // The base, then a full counter, idle and the zone's enter and exit callbacks.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // Takes back every slow, then the base.
    void DeActivate() override;
    // idle (charge, then cut), stun (the slows taken back) and die.
    void SetAIState() override;

    // One cut of every activating monster in the zone.
    void Burst();
    // A monster that takes buffs gets this vine's slow (the trap's Slow stat), given as a zone
    // slow that stacks with other vines'.
    void OnEnterZone(Monster* monster);
    // Takes back this vine's slow from the leaving monster (at most one).
    void OnExitZone(Monster* monster);
    // A slow of this vine ended, however it ended: it is no longer listed.
    void OnRemovedBuff(Buff::BuffBase* buff);
    // Takes back every slow, newest first.
    void RemoveAllBuff();
};
