// Filling a battle scene's pools: every fixed template of the common and battle sets plus a typical
// share of table-driven rows (effects, traps, monsters, bullets, skills), about 450 instances of
// small registered templates.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/pools/PoolPreloads.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/io/Resources.h"

namespace {

struct BenchPooled : engine::Component {
    int hits = 0;
};
struct BenchPart : engine::Component {
    float value = 1.0f;
};

// The battle plans as the fixed lists give them, with the table-driven pools filled like a stage of
// the first chapter: 12 pooled effect rows, 8 trap cards (2 equipped), 6 monsters of the stage over
// 20 monster rows, 6 bullet rows and 10 skill rows.
std::vector<PoolPlan> BattlePlans() {
    // The shipped tables (their rows are replaced below); no save is open, which is logged once.
    engine::Resources::SetRootOverride(engine::Resources::SourceRoot());
    Tables::TableMan::SetTextSource({});
    Tables::TableMan::Load(Tables::RefKind::Client, false);
    std::vector<PoolPlan> plans;
    for (const PoolPlan& plan : PoolPreloads::Common())
        plans.push_back(plan);
    for (const PoolPlan& plan : PoolPreloads::Game())
        plans.push_back(plan);
    for (PoolPlan& plan : plans) {
        auto add = [&plan](const std::string& prefix, int rows, auto count) {
            for (int i = 0; i < rows; ++i)
                plan.preloads.push_back({prefix + std::to_string(i), std::to_string(i), count(i)});
        };
        if (plan.key == PoolFactory::PARTICLEFX) add("Fx_", 12, [](int) { return 3; });
        if (plan.key == PoolFactory::TRAP) add("Trap_", 8, [](int i) { return i < 2 ? 3 : 1; });
        if (plan.key == PoolFactory::MONSTER) {
            add("Monster_", 6, [](int i) { return 2 + i; });
            add("Monster_", 20, [](int) { return 1; });
        }
        if (plan.key == PoolFactory::BULLET) add("Bullet_", 6, [](int) { return 5; });
        if (plan.key == PoolFactory::SKILL) add("Skill_", 10, [](int) { return 1; });
    }
    Tables::TableMan::UnloadAll();
    engine::Resources::SetRootOverride(std::nullopt);
    return plans;
}

void BM_CreateBattlePools(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Start();
    const std::vector<PoolPlan> plans = BattlePlans();
    std::set<std::string> names;
    for (const PoolPlan& plan : plans)
        for (const PoolPreload& preload : plan.preloads)
            names.insert(preload.templateName);
    for (const std::string& name : names) {
        engine::Templates::Get().Register("Prefabs/Bench/" + name, [](engine::Object& root) {
            root.AddComponent<BenchPooled>();
            engine::Object::Create("Body", &root)->AddComponent<BenchPart>();
        });
    }
    ResourceMan::In()->LoadAll();
    PoolBindings::Clear();
    for (const PoolPlan& plan : plans)
        PoolBindings::Bind<BenchPooled>(plan.key);
    auto* pools = Velmora::PoolingSystem::PoolMan::In();
    pools->Init();

    int32_t instances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pools->DestroyAll();
        runtime.Step();  // the old scene's pools are freed at the end of the frame
        state.ResumeTiming();
        instances = PoolFactory::Fill(plans);
        benchmark::DoNotOptimize(instances);
    }
    state.counters["instances"] = instances;
    pools->DestroyAll();
    PoolBindings::Clear();
}
BENCHMARK(BM_CreateBattlePools)->Unit(benchmark::kMillisecond);

}  // namespace
