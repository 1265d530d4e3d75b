// PlainStage: the least stage a battle test can play on: it opens no panel, gives every monster
// level 1 and has no wave of its own.
#pragma once

#include <cstdint>
#include <string>

#include "battle/world/StageBase.h"

namespace stagetest {

class PlainStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

}  // namespace stagetest
