// One battle frame under a full load: the chapter stage normal_1_1 playing with 200 monsters of the
// shipped rows walking its floors, up to 24 traps of several kinds on its tiles attacking them (as
// many as the stage's free sockets take: 22 on this layout), and 500 projectiles in flight (the
// traps' own shots, half at monsters and half towards points on the map). Between frames, outside
// the time measured, the counts are topped up again (monsters and traps killed, shots that landed)
// and the treasure room is refilled, so the stage never ends. Its waves never end either, so the
// experience tokens of the kills, which the end of a wave collects, are collected there too beyond
// what one wave leaves lying (the oldest first).
// The time measured is one runtime step: every update, the physics and the (null) drawing. On a
// busy machine the wall time also holds the time the step waited for a core; "step_cpu_us" is the
// step's own processor time.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <string>
#include <vector>

#include "BattleWorld.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Token.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldGenerator.h"
#include "data/tables/Bullet.h"
#include "data/tables/Trap.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

constexpr int32_t kMonsters = 200;
constexpr int32_t kTraps = 24;
constexpr int32_t kBullets = 500;
constexpr size_t kLyingTokens = 60;  // about the kills of one of the shipped waves
constexpr int kWarmUpFrames = 300;       // five seconds: the monsters spread over the floors
constexpr int32_t kWarmUpSpawnStep = 1;  // monsters added per warm-up frame at most

// Land and sky walkers of the first chapters, with and without shots and actives.
const char* const kMonsterRows[] = {"m101", "m102", "m103", "m104", "m201", "m202", "m203", "m105"};
// Ceiling guns, a ceiling blade, floor blades and spikes, floor shooters and an area burner.
const char* const kTrapCards[] = {"c008", "c013", "c009", "c019", "c001", "c003",
                                  "c004", "c012", "c005", "c014", "c020", "c017"};

class FrameLoad {
public:
    explicit FrameLoad(StageMan& stageMan) : stageMan_(stageMan) {}

    StageBase* stage() const { return stageMan_.stage.Get(); }
    int32_t Monsters() { return stage()->cUnit.GetLeftAliveUnit(Unit::Kind::monster); }
    int32_t Traps() { return stage()->cUnit.GetLeftAliveUnit(Unit::Kind::trap); }
    int32_t Bullets() const {
        const engine::Object* holder = stageMan_.holders->bulletHolder.Get();
        int32_t count = 0;
        for (engine::Object* child : holder->Children()) {
            const Bullet* bullet = child->GetComponent<Bullet>();
            if (bullet != nullptr && child->ActiveSelf() && !bullet->isRecycled()) ++count;
        }
        return count;
    }

    void TopUp(int32_t monsterStep) {
        if (TreasureRoom* room = stage()->treasureRoom.Get()) room->trCount = room->maxTrCount;
        CollectTokens();
        for (int32_t n = kMonsters - Monsters(); n > 0 && monsterStep > 0; --n, --monsterStep) {
            const char* row = kMonsterRows[next_++ % std::size(kMonsterRows)];
            Logic_Stage::In()->SpawnMonster(row, "");
        }
        BuildTraps();
        Gather();
        for (int32_t n = kBullets - Bullets(); n > 0; --n) Shoot();
    }

    int32_t Tokens() const { return static_cast<int32_t>(stage()->cUnit.tokens.size()); }

private:
    void CollectTokens() {
        // A copy: recycling a token takes it off the stage's list.
        const std::vector<engine::Ref<Token>> tokens = stage()->cUnit.tokens;
        for (size_t i = 0; i + kLyingTokens < tokens.size(); ++i) {
            if (Token* token = tokens[i].Get()) token->Recycle();
        }
    }

    void BuildTraps() {
        TileController* tiles = stage()->world->tileCon.Get();
        for (int32_t missing = kTraps - Traps(); missing > 0; --missing) {
            bool built = false;
            for (size_t tries = 0; tries < std::size(kTrapCards) && !built; ++tries) {
                const std::string card = kTrapCards[card_++ % std::size(kTrapCards)];
                for (InGame::Tile* tile : tiles->GetBuildableTiles(card)) {
                    if (!tile->IsBuildPossible(card)) continue;
                    Trap* trap = Logic_Stage::In()->GenTrap(tile, card, 1, 1, nullptr);
                    built = trap != nullptr && trap->IsActivating();
                    if (built) break;
                }
            }
            if (!built) return;  // every socket taken
        }
    }

    // The shooting traps and the live monsters, once per top-up.
    void Gather() {
        shooters_.clear();
        targets_.clear();
        for (const engine::Ref<Trap>& entry : stage()->cUnit.traps) {
            Trap* trap = entry.Get();
            const Tables::Trap::Data* row = trap != nullptr ? trap->data.tblTrap() : nullptr;
            if (row != nullptr && trap->IsActivating() && !row->bulletId.empty()) shooters_.push_back(trap);
        }
        for (const engine::Ref<Monster>& entry : stage()->cUnit.monsters) {
            Monster* monster = entry.Get();
            if (monster != nullptr && monster->IsActivating()) targets_.push_back(monster);
        }
    }

    // A shot of a random shooting trap: at a random live monster, or to a random point of the map.
    void Shoot() {
        const std::vector<Trap*>& shooters = shooters_;
        const std::vector<Monster*>& targets = targets_;
        if (shooters.empty()) return;
        Trap* trap = shooters[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(shooters.size())))];
        const bool aimed = !targets.empty() && (shot_++ % 2) == 0;
        if (aimed) {
            Monster* target = targets[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(targets.size())))];
            TrapKit::Shoot(*trap, target, nullptr, 1, Bullet::Dir::left);
            return;
        }
        const std::string& bulletId = trap->data.tblTrap()->bulletId;
        const Tables::BulletData* shot = Tables::Bullet::Get(bulletId);
        if (shot == nullptr) return;
        Bullet* bullet = PoolFactory::GenerateBullet<>(shot->prefabName, stageMan_.holders->bulletHolder.Get());
        if (bullet == nullptr) return;
        bullet->Init(bulletId);
        Bullet::BulletAffectData affect;
        affect.attacker = trap;
        affect.damage = trap->data.damage();
        affect.lv = 1;
        const glm::vec3 end(engine::Random::Range(-6.0f, 6.0f), engine::Random::Range(-6.0f, 10.0f), 0.0f);
        bullet->Activate(affect, trap->position(), end, Bullet::Dir::left);
    }

    StageMan& stageMan_;
    std::vector<Trap*> shooters_;
    std::vector<Monster*> targets_;
    size_t next_ = 0;
    size_t card_ = 0;
    size_t shot_ = 0;
};

void BM_BattleFrameFullLoad(benchmark::State& state) {
    battlebench::BattleWorld world("normal_1_1", false);
    if (!world.StepUntilPlaying(5000)) {
        state.SkipWithError("the planned stage never started playing");
        return;
    }
    FrameLoad load(*StageMan::In());
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        load.TopUp(kWarmUpSpawnStep);
        world.Step();
    }
    double monsters = 0.0;
    double traps = 0.0;
    double bullets = 0.0;
    double tokens = 0.0;
    double stepCpu = 0.0;
    for (auto _ : state) {
        load.TopUp(kMonsters);
        monsters += load.Monsters();
        traps += load.Traps();
        bullets += load.Bullets();
        tokens += load.Tokens();
        const double cpuStart = ThreadCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        stepCpu += ThreadCpuSeconds() - cpuStart;
        if (!battlebench::BattleWorld::Playing()) {
            state.SkipWithError("the stage stopped playing");
            return;
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["monsters"] = monsters / frames;
    state.counters["traps"] = traps / frames;
    state.counters["bullets"] = bullets / frames;
    state.counters["tokens"] = tokens / frames;
    state.counters["step_cpu_us"] = 1e6 * stepCpu / frames;
}
BENCHMARK(BM_BattleFrameFullLoad)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace
