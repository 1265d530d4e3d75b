// The world of the boot and scene tests: a headless harness with the game's layers, and on it the
// game as the executable sets it up (GameSetup's headless option set: templates, eight scenes, the
// installed ports, a null audio device) over the shipped design data, with the harness's temporary
// data folder and clock; the harness's runtime takes the run's state with it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppMan.h"
#include "app/boot/BootLinks.h"
#include "app/modes/ModeLinks.h"
#include "app/run/GameSetup.h"
#include "app/scene/GameMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/TableMan.h"
#include "data/tables/Tutorial.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/testing/Harness.h"
#include "ui/UITestScreens.h"

namespace boottest {

inline engine::testing::HarnessOptions Options() {
    engine::testing::HarnessOptions options = uitest::WithGameLayers();
    options.start = false;  // templates and the save come first
    return options;
}

class BootWorld : public ::testing::Test {
public:
    BootWorld() {
        setup = std::make_unique<GameSetup>(GameSetup::Options::Headless(), harness.GetRuntime());
        EXPECT_TRUE(setup->Build()) << setup->error();
        Tables::TableMan::Load(Tables::RefKind::Client, false);
    }
    ~BootWorld() override { setup.reset(); }

    // Writes the player's save before the game starts, as an earlier run would have left it.
    void PrepareSave(const std::function<void(LocalData&)>& edit) {
        LocalData& data = LocalData::In();
        data.Open("UserData");
        edit(data);
        ASSERT_EQ(data.SaveAll(), SaveData::SaveResult::Saved);
        data.Destroy();
    }
    static void AgreeTerms(LocalData& data) { data.gameService()->SetTermsAgree(); }
    static std::string TutorialStage() { return Tables::Tutorial::GetTutorialSceneStage(); }

    void Start() { harness.GetRuntime().Start(0); }
    static GameScene Scene() {
        const engine::Scene* scene = engine::SceneManager::Get().Active();
        return scene != nullptr ? static_cast<GameScene>(scene->BuildIndex()) : GameScene::None;
    }
    // Steps until that scene is active and its change has ended.
    bool StepUntilScene(GameScene scene, int maxFrames = 1200) {
        return harness.StepUntil(maxFrames, [scene] {
            return Scene() == scene && GameMan::HasInstance() && !GameMan::In()->isChangingScene();
        });
    }
    // The lines of the log that contain the text, in order.
    std::vector<std::string> LinesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& line : harness.LogLines().Lines())
            if (line.message.find(text) != std::string::npos) found.push_back(line.message);
        return found;
    }

    engine::testing::Harness harness{Options()};
    std::unique_ptr<GameSetup> setup;
};

}  // namespace boottest
