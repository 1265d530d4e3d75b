// The battle panel tests' world: the game's registration lists (templates and pools) on a headless
// view with the game canvas, the shipped tables and a live save on a normal stage, and a chapter
// stage whose own OpenUI opens the real panel. The stage's popups of the start and the end open
// nothing, scene changes are dropped, and the tutorial director records the skips it is asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRegistry.h"
#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/panel/Pan_Stage.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/GTimer.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WaveController.h"
#include "data/rules/UnlockMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/GameConfig.h"
#include "data/tables/ScriptableGlobalData.h"
#include "data/tables/Stage.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "progression/Logic_Tutorial.h"
#include "progression/Logic_TutorialPort.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"
#include "ui/UITestScreens.h"

namespace paneltest {

// The chapter stage with its real panel; nothing else opens.
class PanelStage : public StageWorld {
protected:
    UIObject* OpenSkillBonus() override { return nullptr; }
    UIObject* OpenSelectSkill(int32_t /*lv*/) override { return nullptr; }
    UIObject* OpenStageResult(const std::shared_ptr<UI::Pop_StageResult::Data>& /*record*/) override {
        return nullptr;
    }
    void ChangeScene(GameScene /*scene*/) override {}
};

class RecordingTutorial : public Logic_Tutorial {
public:
    void SkipTutorial(std::string_view stageId) override { skipped.emplace_back(stageId); }
    std::vector<std::string> skipped;
};

class PanelWorld : public ::testing::Test {
protected:
    PanelWorld() {
        AndroidBack::Clear();
        ScriptableGlobalData::Forget();
        AppRegistry::RegisterAll(harness.GetRuntime());
        Logic_TutorialPort::Install();  // the recording director below answers the skip button
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        LocalData::In().Open("UserData");
        UserDataMan::cacheData()->stageId = Tables::Stage::GenId(1, 1, ChapterDiffKind::normal);
        game = dynamic_cast<UIGame*>(UICanvas::FindCanvas(engine::Templates::Get().Instantiate("UI/UIGame")));
        // Made before anything asks for the director, so it is the one every caller reaches.
        tutorial = engine::Object::Create("tutorial")->AddComponent<RecordingTutorial>();
        Velmora::PoolingSystem::PoolMan::In()->Init();

        engine::Object* scene = engine::Object::Create("stage");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->PrepareScene(BattleLayout::BuiltIn());
        stageMan->mode = StageMode::Chapter;
        mana = scene->AddComponent<ManaController>();
        waves = scene->AddComponent<WaveController>();
        stage = scene->AddComponent<PanelStage>();
        stage->manaCon = mana;
        stage->wave = waves;
        stageMan->stage = stage;
    }
    ~PanelWorld() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    // Makes the battle scene's pools (a pool made before keeps its own elements), then starts the
    // stage, which opens its panel. The mana pool is then capped at 100 without regeneration.
    UI::Pan_Stage* Start() {
        ResourceMan::In()->LoadAllPrefabs("Prefabs");
        PoolFactory::CreatePool(GameScene::Game);
        stage->Init(WorldData{});
        mana->Init(0, 100, 0.0f, 0);
        harness.StepFrames(2);
        return stage->uiStage.Get();
    }
    static void SetCheat(bool isOn) {
        ScriptableGlobalData* flags = ScriptableGlobalData::In();
        ASSERT_NE(flags, nullptr) << "the shipped developer flags";
        flags->Cheat = isOn;
    }
    UIObject* LastOpened(UIID id) const { return game->GetLastOpened(id); }

    engine::testing::Harness harness{uitest::WithGameLayers()};
    UIGame* game = nullptr;
    RecordingTutorial* tutorial = nullptr;
    StageMan* stageMan = nullptr;
    ManaController* mana = nullptr;
    WaveController* waves = nullptr;
    PanelStage* stage = nullptr;
};

}  // namespace paneltest
