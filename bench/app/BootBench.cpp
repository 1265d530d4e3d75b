// Booting headless to the lobby on the shipped data: a save with the terms agreed and the tutorial
// stage played, from the first scene until the lobby's game mode has opened the lobby. The frames
// run back to back on the fixed step, so the time measured is the work alone; the specified waits
// (0.5-s polls, fades, the lobby's 1 s) show only in the frame count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/run/GameSetup.h"
#include "app/sound/SoundMan.h"
#include "data/save/LocalData.h"
#include "data/tables/TableMan.h"
#include "data/tables/Tutorial.h"
#include "engine/base/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"

namespace {

void PrepareSave() {
    LocalData& data = LocalData::In();
    data.Open("UserData");
    data.gameService()->SetTermsAgree();
    data.stages()->StageClear(Tables::Tutorial::GetTutorialSceneStage(), 0);
    data.SaveAll();
    data.Destroy();
}

void BM_BootToLobby(benchmark::State& state) {
    engine::Resources::SetRootOverride(engine::Resources::SourceRoot());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "deepvault-boot-bench";
    engine::Log::SetSinks({});  // the boot's lines would dominate the measure
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::DataFolder::SetOverride(folder);
        auto setup = std::make_unique<GameSetup>(GameSetup::Options::Headless());
        setup->Build();
        engine::Runtime* runtime = &setup->GetRuntime();
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        PrepareSave();
        state.ResumeTiming();

        runtime->Start(0);
        int64_t frame = 0;
        while (frame < 5000) {
            runtime->Step();
            ++frame;
            const engine::Scene* scene = runtime->Scenes().Active();
            if (scene != nullptr && scene->Name() == "Lobby" && SoundMan::HasInstance() &&
                SoundMan::In()->playingBgmId() == "1000")
                break;
        }
        frames = frame;

        state.PauseTiming();
        setup.reset();
        engine::DataFolder::SetOverride(std::nullopt);
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BootToLobby)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
