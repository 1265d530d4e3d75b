// The laser gun tests' world: the area trap world (shipped tables, real "Trap" and "Skill" pools,
// monsters on colliders tagged "Monster" whose hits are recorded) with the laser templates
// registered and preloaded, and a stage (the traps are stepped by the world, not by it) whose end
// the tests can call.
#pragma once

#include <string>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "battle/traps/Laser/Laser.h"
#include "battle/traps/Laser/LaserGun.h"
#include "battle/traps/Laser/LaserTemplates.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/area/AreaTestWorld.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"

namespace lasertest {

inline constexpr const char* kLaserId = "t024";  // skill_opt1 3 s (3.5 s at level 3), skill_opt2 0.4 s
inline constexpr const char* kLaserCard = "c024";

class LaserStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override {}
};

class LaserWorld : public areatest::AreaWorld {
protected:
    LaserWorld() {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-laser", LaserTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        traps->Preload("LaserGun", std::string("LaserGun"), 1);
        skills->Preload("Laser", std::string("Laser"), 1);

        engine::Object* scene = engine::Object::Create("StageMan");
        stageMan = scene->AddComponent<StageMan>();
        holders = scene->AddComponent<StageHolder>();
        holders->skillHoler = engine::Object::Create("skillHolder");
        holders->fxHolder = engine::Object::Create("fxHolder");
        stageMan->holders = holders;
        stage = scene->AddComponent<LaserStage>();
        stageMan->stage = stage;
        Logic_Stage::In()->Init(stage);
    }

    // A laser gun on floor 1 (facing right) at the merge level, on the stage: hanging from the
    // ceiling holder over x, above the floor (y 0) its monsters stand on.
    LaserGun* Gun(float x = 0.0f, int32_t mgLv = 1) {
        auto* gun = Place<LaserGun>("LaserGun", kLaserId, kLaserCard, x, 1, mgLv);
        if (gun == nullptr) return nullptr;
        gun->Owner()->Tf().SetPosition(glm::vec3(x, TrapFactory::kHangHeight, 0.0f));
        stage->GenerateUnit(gun);
        return gun;
    }
    // Steps until the gun's beam runs; false when it does not within four seconds.
    bool UntilBeam(LaserGun* gun) {
        return harness.StepUntil(64, [gun] { return gun->_laser.Get() != nullptr; });
    }
    static Monster* BeamTarget(const LaserGun* gun) {
        const Laser* beam = gun->_laser.Get();
        return beam != nullptr ? beam->_target.Get() : nullptr;
    }

    StageMan* stageMan = nullptr;
    StageHolder* holders = nullptr;
    LaserStage* stage = nullptr;
};

}  // namespace lasertest
