// The stage tests' world: a headless harness with a stage manager over a recording stage, the
// built-in layout's holders and floor markers (ground 6, B1 2, B2 -2, B3 -6), and makers for
// units registered on the stage.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/units/UnitDoubles.h"
#include "engine/core/Object.h"
#include "engine/testing/Harness.h"

namespace stagetest {

class RecordingStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override {
        ++opened;
        return nullptr;
    }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override { ++pickOuts; }
    void OnScreenRemovedClear(Monster* monster, bool treasureLost) override {
        screenRemovedClears.emplace_back(monster, treasureLost);
    }
    // Two frames long, so that a restart can be seen stopping the first run.
    engine::Routine StartStageCo() override {
        ++startRuns;
        co_await engine::wait::NextFrame{};
        co_await engine::wait::NextFrame{};
        ++startEnds;
    }

    int opened = 0;
    int pickOuts = 0;
    int startRuns = 0;
    int startEnds = 0;
    std::vector<std::pair<Monster*, bool>> screenRemovedClears;
};

class RecordingMana : public ManaController {
public:
    void Init(const ManaInfo& manaInfo) override { inits.push_back(manaInfo); }
    void Fin() override { ++fins; }
    std::vector<ManaInfo> inits;
    int fins = 0;
};

class StageWorld : public ::testing::Test {
protected:
    StageWorld() {
        engine::Object* object = engine::Object::Create("StageMan");
        manager = object->AddComponent<StageMan>();
        manager->PrepareScene(BattleLayout::BuiltIn());  // before the stage is set: no world generator
        stage = object->AddComponent<RecordingStage>();
        manager->stage = stage;
    }

    // A unit registered on the stage with its body at that height.
    template <class T = unittest::TestUnit>
    T* Register(Unit::Kind kind, float bodyY, const std::string& name = "unit") {
        T* unit = unittest::MakeUnit<T>(kind, glm::vec3(0.0f, bodyY, 0.0f), name);
        unittest::AddBody(*unit, bodyY);
        stage->GenerateUnit(unit);
        return unit;
    }
    unittest::TestMonster* RegisterMonster(float bodyY, const std::string& name = "monster") {
        unittest::TestMonster* monster = unittest::MakeMonster(glm::vec3(0.0f, bodyY, 0.0f), name);
        unittest::AddBody(*monster, bodyY);
        stage->GenerateUnit(monster);
        return monster;
    }
    bool Logged(std::string_view text) const { return harness.LogLines().Contains(text); }

    mutable engine::testing::Harness harness;
    StageMan* manager = nullptr;
    RecordingStage* stage = nullptr;
};

}  // namespace stagetest
