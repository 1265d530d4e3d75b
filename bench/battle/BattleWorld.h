// The battle benchmarks' world: the game booted headless the way the command line boots it (null
// view and audio, the game's templates and scenes, the shipped tables, a save with the terms agreed
// and the tutorial stage played), with a planned stage so the title goes straight to its battle.
// Frames run back to back on the fixed 1/60-s step; the boot's log lines are dropped.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/AppMan.h"
#include "app/AppRegistry.h"
#include "app/SortingLayerName.h"
#include "app/boot/BootLinks.h"
#include "app/modes/GameScenes.h"
#include "app/modes/ModeLinks.h"
#include "app/run/RunPlan.h"
#include "battle/world/BattleReport.h"
#include "battle/world/StageMan.h"
#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "data/tables/Tutorial.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Runtime.h"
#include "engine/io/Resources.h"
#include "engine/render/View.h"

namespace battlebench {

// The shell's links are still installed for the whole process, cleared before and after each run;
// the rest of a run's state goes with its runtime.
inline void ResetStatics() {
    ModeLinks::Reset();
    BootLinks::Reset();
    AppMan::InstallPvp({}, {});
}

class BattleWorld {
public:
    // Boots up to the first frame; Step() then plays. With autoplay the run ends by itself once the
    // stage has finished (finished() turns true).
    BattleWorld(const std::string& stageId, bool autoplay) {
        engine::Resources::SetRootOverride(engine::Resources::SourceRoot());
        folder_ = std::filesystem::temp_directory_path() / "deepvault-battle-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::DataFolder::SetOverride(folder_);
        engine::Log::SetSinks({});
        engine::Random::FixSeeds(1);
        engine::Random::Seed(engine::Random::ClockSeed());
        ResetStatics();

        runtime = std::make_unique<engine::Runtime>();
        engine::ViewOptions viewOptions;
        viewOptions.backend = engine::ViewBackend::Null;
        viewOptions.sortingLayers = SortingLayerName::All();
        view = engine::View::Create(*runtime, std::move(viewOptions));
        audio = std::make_unique<engine::AudioSystem>(*runtime, engine::CreateAudioBackend(engine::AudioDevice::Null));
        AppRegistry::RegisterAll(*runtime);
        GameScenes::RegisterAll(*runtime);
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        PrepareSave();

        RunPlan& plan = RunPlan::Current();
        plan.stageId = stageId;
        plan.autoplay = autoplay;
        if (autoplay) RunPlan::ApplyAutoplay();
        plan.quit = [this] { finished_ = true; };
        BattleReport::OnFinished() = plan.quit;
        runtime->Start(0);
    }
    ~BattleWorld() {
        audio.reset();
        runtime.reset();
        view.reset();
        ResetStatics();
        engine::DataFolder::SetOverride(std::nullopt);
        std::filesystem::remove_all(folder_);
    }
    BattleWorld(const BattleWorld&) = delete;
    BattleWorld& operator=(const BattleWorld&) = delete;

    void Step() { runtime->Step(); }
    bool finished() const { return finished_; }
    static bool Playing() { return StageMan::In() != nullptr && StageMan::In()->IsPlaying(); }
    // Steps until the stage plays; false after maxFrames.
    bool StepUntilPlaying(int maxFrames) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (Playing()) return true;
            Step();
        }
        return Playing();
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::View> view;
    std::unique_ptr<engine::AudioSystem> audio;

private:
    static void PrepareSave() {
        LocalData& data = LocalData::In();
        data.Open("UserData");
        data.gameService()->SetTermsAgree();
        data.stages()->StageClear(Tables::Tutorial::GetTutorialSceneStage(), 0);
        data.SaveAll();
        data.Destroy();
    }

    std::filesystem::path folder_;
    bool finished_ = false;
};

}  // namespace battlebench
