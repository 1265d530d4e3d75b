// The battle-tap tests' world: the map tests' tile grid with a view (screen and input), a camera,
// tap colliders on chosen tiles, an input manager whose stage rules are recorded, and pools for
// the dragged card's ghost and range guide.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/CardGhost.h"
#include "battle/hud/HUD.h"
#include "battle/world/Guide.h"
#include "battle/world/Hover.h"
#include "battle/world/InputMan.h"
#include "battle/world/map/MapTestWorld.h"
#include "data/tables/Card.h"
#include "data/tables/Trap.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/View.h"
#include "engine/testing/Harness.h"

namespace tapstest {

// Stands in for the stage's input rules: records what reached them and answers as told.
class RecordingInputMan : public InputMan {
public:
    bool InputTile(InGame::Tile* tile) override {
        calls.push_back("tile " + tile->coord.ToString());
        return acceptTiles;
    }
    void InputEmptySpace() override { calls.push_back("empty"); }

    std::vector<std::string> calls;
    bool acceptTiles = true;
};

class RecordingClickable : public engine::Component, public IClickable {
public:
    bool OnEnter() override {
        ++enters;
        return true;
    }
    bool OnExit() override { return false; }
    bool OnDrag() override { return false; }
    int enters = 0;
};

class TapsWorld : public maptest::MapWorld {
protected:
    TapsWorld() {
        engine::ViewOptions options;
        options.spriteFolder = engine::testing::FixturesDir() / "render" / "no-atlases";
        view = engine::View::Create(harness.GetRuntime(), std::move(options));
        engine::Object* camObject = engine::Object::Create("mainCam");
        camObject->Tf().SetPosition(glm::vec3(0.0f, 0.0f, -10.0f));
        camera = camObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(12.0f);
        input = engine::Object::Create("InputMan")->AddComponent<RecordingInputMan>();
        input->mainCam = camera;
        hover = Hover::In();
        // The tile template's own tap boxes are switched off: each test lays the colliders it needs,
        // in the order it wants them found.
        for (int32_t y = 0; y < TileController::MAP_Y; ++y)
            for (int32_t x = 0; x < TileController::MAP_X; ++x)
                if (InGame::Tile* tile = At(x, y))
                    if (auto* box = tile->Owner()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);

        auto* pools = Velmora::PoolingSystem::PoolMan::In();
        pools->Init();
        pools
            ->CreatePool<UI::HUD>(
                PoolFactory::HUD,
                [](const std::string&, const Velmora::PoolingSystem::PoolParam&) -> UI::HUD* {
                    return engine::Object::Create("ghost")->AddComponent<UI::CardGhost>();
                })
            ->Preload(Hover::kGhostTemplate, std::nullopt, 1);
        pools
            ->CreatePool<Guide>(PoolFactory::POOL_OBJ_GuideRange,
                                [](const std::string&, const Velmora::PoolingSystem::PoolParam&) -> Guide* {
                                    return engine::Object::Create("range")->AddComponent<GuideRange>();
                                })
            ->Preload(Hover::kRangeTemplate, std::nullopt, 1);
    }
    ~TapsWorld() override {
        hover->DeActivate();
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
        view.reset();
    }

    // A 1 x 1 tap collider on the object, at its centre; colliders are found in the order made.
    static engine::BoxCollider* AddTapCollider(engine::Object& object) {
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize(glm::vec2(1.0f, 1.0f));
        return box;
    }
    static glm::vec2 Centre(const InGame::Tile* tile) { return glm::vec2(tile->Owner()->Tf().Position()); }

    static Tables::Card::Data& CardRow(const std::string& id) {
        return const_cast<Tables::Card::Data&>(*Tables::Card::Get(id));
    }
    static Tables::Trap::Data& TrapRow(const std::string& id) {
        return const_cast<Tables::Trap::Data&>(*Tables::Trap::Get(id, 1));
    }

    // The primary pointer goes down at the world point this frame.
    void PressAt(glm::vec2 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(world, 0.0f));
        view->GetInput().Queue(engine::InputEvent::MouseMove(glm::vec2(screen)));
        view->GetInput().Queue(engine::InputEvent::MouseDown(glm::vec2(screen)));
        harness.StepFrames(1);
        view->GetInput().Queue(engine::InputEvent::MouseUp(glm::vec2(screen)));
        harness.StepFrames(1);
    }
    void MoveTo(glm::vec2 world) {
        const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(world, 0.0f));
        view->GetInput().Queue(engine::InputEvent::MouseMove(glm::vec2(screen)));
        harness.StepFrames(1);
    }

    std::unique_ptr<engine::View> view;
    engine::Camera* camera = nullptr;
    RecordingInputMan* input = nullptr;
    Hover* hover = nullptr;
};

}  // namespace tapstest
