// The wall and mimic tests' world: the behaviour tests' four-floor layout with real monster rigs,
// the shipped tables with the mimic's chew set to 4 s, the wall and mimic templates, traps stepped
// each frame as the stage steps them, and their sounds recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/ResourceMan.h"
#include "app/TableResourceSource.h"
#include "app/TemplateRegistry.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/TrapFactory.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/traps/Wall/Mimic.h"
#include "battle/traps/Wall/Wall.h"
#include "battle/traps/Wall/WallTemplates.h"
#include "battle/traps/core/TrapTestWorld.h"
#include "battle/world/ai/AITestWorld.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/TableMan.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Json.h"
#include "engine/io/Resources.h"
#include "engine/render/skeleton/Skeleton.h"
#include "support/GameWorld.h"

namespace walltest {

inline constexpr const char* kWallId = "t006";
inline constexpr const char* kWallCard = "c006";
inline constexpr const char* kMimicId = "t025";
inline constexpr const char* kMimicCard = "c025";
inline constexpr float kChew = 4.0f;  // seconds of a full chew in these tests

// Steps the trap in the update phase, as the stage steps its units.
class TrapStepper : public engine::Component {
public:
    engine::Ref<Trap> trap;
    void OnUpdate() override {
        if (Trap* stepped = trap.Get(); stepped != nullptr && !stepped->isRecycled) stepped->Process();
    }
};

// The shipped tables, the mimic's rows chewing kChew seconds; reloaded for the life of the object.
class ChewTables : public gametest::ScopedTables {
public:
    ChewTables()
        : ScopedTables([](std::string_view path) -> engine::ResourceResult<std::string> {
            engine::ResourceResult<std::string> text = engine::Resources::LoadText(path);
            if (path != "Tables/Trap" || !text) return text;
            engine::Json trap = engine::Json::parse(*text);
            for (auto& [lv, row] : trap["data"][kMimicId].items())
                row["skill_opt1"] = kChew;
            return trap.dump();
        }) {}
};

// Makes the kinds from their templates; the fixture it is mixed into owns the harness.
struct TrapMaker {
    TrapMaker() {
        TemplateRegistry::Register(engine::Templates::Get(), "battle-trap-wall", WallTemplates::List());
        TableResourceSource::Install();  // the rows' skeletons and sprites, as the game wires them
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
    }

    // From its template, stepped each frame, its sounds recorded, on the floor (not yet activated).
    template <class T>
    static T* Make(const char* prefab, const char* trapId, int floor) {
        auto* trap = dynamic_cast<T*>(TrapFactory::Create(prefab, std::string(trapId)));
        if (trap == nullptr) return nullptr;
        trap->trapAudioController = trap->Owner()->template AddComponent<traptest::RecordingAudio>();
        trap->Owner()->template AddComponent<TrapStepper>()->trap = trap;
        trap->floor = floor;
        return trap;
    }
    static void Activate(Trap& trap, const char* trapId, const char* cardId, float x) {
        trap.Activate(TrapData::New(cardId, trapId, nullptr, 1, 1, nullptr),
                      glm::vec3(x, movementtest::FloorY(trap.floor), 0.0f));
    }
    static traptest::RecordingAudio& Audio(Trap& trap) {
        return static_cast<traptest::RecordingAudio&>(*trap.trapAudioController.Get());
    }
    // The attachment the wall's slot "trap" shows; empty when none.
    static std::string Look(const Trap& trap) {
        const engine::Skeleton* skeleton = trap.render->skeletonAnimRenderer->_skeleton();
        const engine::Skeleton::Slot* slot =
            skeleton != nullptr ? const_cast<engine::Skeleton*>(skeleton)->FindSlot(Wall::kLookSlot)
                                : nullptr;
        return slot != nullptr && slot->attachment != nullptr ? slot->attachment->name : std::string();
    }
};

// Walls among walking monsters: the behaviour world with the real monster behaviour.
class WallWorld : public aitest::AIEntityTest {
protected:
    // A wall on the layer the test bodies collide with, pushing out the test monsters' layer.
    Wall* MakeWall(int floor, float x, bool activate = true) {
        Wall* wall = TrapMaker::Make<Wall>("Wall", kWallId, floor);
        if (wall == nullptr) return nullptr;
        wall->Owner()->SetLayer(controllertest::kPlatformLayer);
        wall->layermask = engine::LayerMask::Of(controllertest::kMonsterLayer);
        if (activate) TrapMaker::Activate(*wall, kWallId, kWallCard, x);
        stage->units.push_back(wall);
        return wall;
    }

    ChewTables tables;
    TrapMaker maker;
};

// Mimics and monster rigs on 1/16 s frames, so that chewed seconds add up exactly.
class MimicWorld : public movementtest::MovementStateTest {
protected:
    MimicWorld() : movementtest::MovementStateTest(16.0) {}

    Mimic* MakeMimic(int floor, float x) {
        Mimic* mimic = TrapMaker::Make<Mimic>("Mimic", kMimicId, floor);
        if (mimic != nullptr) TrapMaker::Activate(*mimic, kMimicId, kMimicCard, x);
        return mimic;
    }
    // A standing monster the mimic may take (weight 2, well within the row's limit) with plenty of
    // hit points, so every bite is seen whole.
    movementtest::Rig Prey(const std::string& name, int floor, float x) {
        movementtest::Rig rig = Standing(name, floor, x);
        rig.battle->stats = std::make_shared<MonsterStat>();
        rig.battle->stats->stats.Set(STAT::Weight, 2.0f);
        rig.battle->stats->stats.Set(STAT::MaxHp, 10000.0f);
        rig.battle->stats->stats.Set(STAT::Hp, 10000.0f);
        return rig;
    }
    static float Hp(const movementtest::Rig& rig) { return (*rig.battle->stats)[STAT::Hp]; }

    ChewTables tables;
    TrapMaker maker;
};

}  // namespace walltest
