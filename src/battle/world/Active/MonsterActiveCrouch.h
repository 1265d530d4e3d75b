// MonsterActiveCrouch: crouches into the looped skill animation and stands up (Idle) 0.5 s of game
// time after the row's number of skill events.
#pragma once

#include <cstdint>

#include "battle/world/Active/MonsterActiveBase.h"

class MonsterActiveCrouch : public MonsterActiveBase {
public:
    int32_t eventCount = 0;  // skill events since activation

    MonsterActiveCrouch() = default;
    MonsterActiveCrouch(const MonsterActiveCrouch& other) : MonsterActiveBase(other) {}

    void Activate() override;
    // One skill event of the monster (of any active: the listener stays for the monster's life).
    void OnSkillEvent();
    // While the monster is activating, forces Idle.
    void OnChangeIdle();

protected:
    void OnDoAction(Monster* monster, Unit* param) override;
};
