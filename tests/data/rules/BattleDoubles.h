// Stand-ins for the battle pieces the rules call (perks, a stage, a monster's AI and movement),
// recording what they were told.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/StageBase.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/CondiKey.h"
#include "data/save/Progress.h"

namespace rulestest {

// The battle's perks: each call with the key text, the value and what `probe` read at that moment.
class RecordingPerks : public UserSkillMan {
public:
    struct Call {
        std::string key;
        uint64_t value = 0;
        uint64_t probed = 0;
    };

    void OnConditionChanged(const CondiKey& key, uint64_t val) override {
        calls.push_back({Progress::ConvKey(key), val, probe ? probe() : 0});
    }
    Buff::BuffBase* DoTrDamage(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    Buff::BuffBase* DoTrSlow(Monster* /*monster*/, Treasure* /*treasure*/) override { return nullptr; }
    void PlayEtcSfx(UserSkillKind /*kind*/) override {}

    std::vector<Call> calls;
    std::function<uint64_t()> probe;
};

class TestStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class TreasureAI : public AIEntity {
public:
    int32_t GetTreasureWeight() const override { return weight; }
    Treasure* GetCarriedTreasure() const override { return nullptr; }
    void GetTreasure(Treasure* /*treasure*/) override {}
    void StolenTreasure() override {}
    void LookAtDirForCurState() override {}
    int32_t weight = 0;
};

// Records the speed it was told to take, read through `speed` when told.
class RecordingMovement : public Controller::MovementController {
public:
    void ChangeSpeed() override { taken.push_back(speed ? speed() : 0.0f); }
    std::vector<float> taken;
    std::function<float()> speed;
};

}  // namespace rulestest
