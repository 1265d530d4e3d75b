// The battle benchmarks' world: the game booted headless the way the command line boots it
// (GameSetup's headless option set: null view and audio, the game's templates, scenes and ports,
// the planned stage, so the title goes straight to its battle), over the shipped tables and a save
// with the terms agreed and the tutorial stage played.
// Frames run back to back on the fixed 1/60-s step; the boot's log lines are dropped.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/run/GameSetup.h"
#include "app/run/RunPlan.h"
#include "battle/world/BattleReport.h"
#include "battle/world/StageMan.h"
#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "data/tables/Tutorial.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Resources.h"

namespace battlebench {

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

        GameSetup::Options options = GameSetup::Options::Headless();
        options.seed = 1;
        options.stage = stageId;
        options.autoplay = autoplay;
        setup = std::make_unique<GameSetup>(std::move(options));
        setup->Build();
        runtime = &setup->GetRuntime();
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        PrepareSave();

        // The run ends in the bench's hands, not by quitting the runtime.
        RunPlan& plan = RunPlan::Current();
        plan.quit = [this] { finished_ = true; };
        BattleReport::OnFinished() = plan.quit;
        runtime->Start(0);
    }
    ~BattleWorld() {
        runtime = nullptr;
        setup.reset();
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

    std::unique_ptr<GameSetup> setup;
    engine::Runtime* runtime = nullptr;  // the set-up's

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
