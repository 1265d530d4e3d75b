// A whole chapter stage auto-played headless, the run `deepvault --headless --autoplay --stage
// normal_1_1` makes: the boot, the title going straight to the battle, the developer auto-player
// building traps, starting waves and picking skills, until the stage has finished. The time
// measured is the battle's frames alone (the boot is counted apart); "sim_x_real" is the game
// seconds the battle covered (scaled by its speed step) per wall second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BattleWorld.h"
#include "engine/core/Time.h"

namespace {

constexpr int kBootFrames = 5000;      // the title reaches the battle in well under this
constexpr int kBattleFrames = 200000;  // a stage that has not ended by then is reported as hung

using Clock = std::chrono::steady_clock;

void BM_ChapterStageAutoplay(benchmark::State& state) {
    double simSeconds = 0.0;
    double battleFrames = 0.0;
    double bootSeconds = 0.0;
    double battleSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point bootStart = Clock::now();
        battlebench::BattleWorld world("normal_1_1", true);
        if (!world.StepUntilPlaying(kBootFrames)) {
            state.SkipWithError("the planned stage never started playing");
            return;
        }
        const Clock::time_point start = Clock::now();
        const double simStart = engine::Time::Elapsed();
        int frames = 0;
        while (!world.finished() && frames < kBattleFrames) {
            world.Step();
            ++frames;
        }
        const Clock::time_point end = Clock::now();
        if (!world.finished()) {
            state.SkipWithError("the stage did not finish");
            return;
        }
        const double wall = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(wall);
        simSeconds += engine::Time::Elapsed() - simStart;
        battleFrames += frames;
        battleSeconds += wall;
        bootSeconds += std::chrono::duration<double>(start - bootStart).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["sim_s"] = simSeconds / runs;
    state.counters["frames"] = battleFrames / runs;
    state.counters["boot_ms"] = 1000.0 * bootSeconds / runs;
    state.counters["frames_per_s"] = battleFrames / battleSeconds;
    state.counters["sim_x_real"] = simSeconds / battleSeconds;
}
BENCHMARK(BM_ChapterStageAutoplay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
