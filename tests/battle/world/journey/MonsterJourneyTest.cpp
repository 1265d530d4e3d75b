// The whole way of a monster through the battle scene: the stage manager builds the scene from the
// shipped layout (holders, floor markers, transporters and map triggers), the world generator lays
// the tiles and the treasure room, and monsters of the shipped rows, spawned the way waves spawn
// them, walk or fly from their entrance down every floor to the room, take a treasure and carry it
// out by the exit, in bounded game time and with every position sampled inside the visible
// battle area. The floors come from the battle geometry the physics tests use and the floor-end
// walls from the layout, so the run does not depend on the scene's own ground.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ResourceMan.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/ManaController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/BattleLayout.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Fsm/FSMState.h"
#include "battle/world/GameRect.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Map/MapTemplates.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterFactory.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldData.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/GameConfig.h"
#include "data/tables/Monster.h"
#include "data/tables/TableMan.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BattleGeometry.h"
#include "engine/testing/Harness.h"
#include "foundation/STAT.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the harness's fixed frame, seconds of game time
constexpr float kTimeFactor = 1.5f;     // the journey may take this many times its walking time

// The stage of the run: plays as soon as it is started and records the treasure taken out.
class JourneyStage : public StageBase {
public:
    UI::IUIHolder* OpenUI() override { return nullptr; }
    int32_t GetMonsterLv(const std::string& /*monsterId*/) override { return 1; }
    std::string GetWaveId() override { return {}; }
    void PickOutTreasure() override { ++pickOuts; }
    void OnStolenTreasure(Monster* monster) override {
        thieves.push_back(monster);
        // Where the thief stood as it left: the base recycles it out of the world.
        if (monster != nullptr) exitPositions.push_back(monster->position());
        StageBase::OnStolenTreasure(monster);
    }
    int pickOuts = 0;
    std::vector<Monster*> thieves;
    std::vector<glm::vec3> exitPositions;
};

// One monster kind and the transporters of its way, in the order it takes them; the treasure
// room lies between the last one down and the first one up.
struct JourneyCase {
    const char* name;
    const char* monsterId;  // a row of the shipped Monster table
    bool flies;
    std::vector<const char*> down;  // ground to the room's floor
    std::vector<const char*> up;    // the room's floor to the ground
};

const std::vector<JourneyCase>& Cases() {
    static const std::vector<JourneyCase> cases = {
        {"Walker", "m101", false, {"GroundTeleportDown", "B1JumpDown", "B2JumpDown"},
         {"B3JumpUp", "B2JumpUp", "B1TeleportOut"}},
        {"Flyer", "m103", true, {"GroundTeleportDown", "B1FlyDown", "B2FlyDown"},
         {"B3FlyUp", "B2FlyUp", "B1TeleportOut"}},
    };
    return cases;
}

const BattleLayout::Transporter* FindTransporter(const BattleLayout& layout, const std::string& name) {
    for (const BattleLayout::Transporter& entry : layout.transporters)
        if (entry.name == name) return &entry;
    return nullptr;
}

const BattleLayout::Trigger* FindTrigger(const BattleLayout& layout, const std::string& kind) {
    for (const BattleLayout::Trigger& entry : layout.triggers)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

// The length of the way in units: along each floor from where the monster arrives to the next
// transporter (from the spawn point first, to the exit last, through the room on its floor),
// and for a flyer also its flights between floors and its descent into the room and back up.
// Teleports and jumps are not counted: the time factor leaves room for them.
std::optional<float> WayLength(const BattleLayout& layout, const JourneyCase& journey, glm::vec2 room,
                               float flyBand) {
    const glm::vec2 spawn = layout.Holder(journey.flies ? "monsterSpawnSky" : "monsterSpawnLand");
    const BattleLayout::Trigger* exit = FindTrigger(layout, "Exit");
    if (exit == nullptr) return std::nullopt;
    float length = 0.0f;
    float x = spawn.x;
    auto ride = [&](const char* name) {
        const BattleLayout::Transporter* entry = FindTransporter(layout, name);
        if (entry == nullptr) return false;
        length += std::abs(entry->enter.x - x);
        x = entry->exit.x;
        if (entry->kind.find("VerticalMove") == 0) {
            // A flight between floors keeps the flyer's x.
            length += std::abs(layout.floors[static_cast<size_t>(entry->enterFloor)] -
                               layout.floors[static_cast<size_t>(entry->exitFloor)]);
            x = entry->enter.x;
        }
        return true;
    };
    for (const char* name : journey.down)
        if (!ride(name)) return std::nullopt;
    length += std::abs(room.x - x);
    x = room.x;
    if (journey.flies) length += 2.0f * flyBand;
    for (const char* name : journey.up)
        if (!ride(name)) return std::nullopt;
    length += std::abs(exit->area.position.x - x);
    return length;
}

// What a run saw, frame by frame.
struct Trace {
    std::vector<int32_t> floors;     // the monster's floor each time it changed
    std::vector<Fsm::State> states;  // each state the machine entered, in order
    int32_t pickFloor = -2;          // the floor on which it first carried treasure
    double pickTime = -1.0;          // seconds of game time since the spawn
    double exitTime = -1.0;          // when the stage heard of the theft
    bool carriedOut = false;
    std::optional<glm::vec3> outside;  // the first position outside the battle area
    double outsideTime = -1.0;
    Fsm::State outsideState = Fsm::State::None;
};

std::string Describe(const Trace& trace) {
    std::ostringstream text;
    text << "floors:";
    for (int32_t floor : trace.floors)
        text << " " << floor;
    text << "; states:";
    for (Fsm::State state : trace.states)
        text << " " << static_cast<int>(state);
    text << "; picked at " << trace.pickTime << " s on floor " << trace.pickFloor << "; out at " << trace.exitTime
         << " s";
    if (trace.outside)
        text << "; first outside the battle area at (" << trace.outside->x << ", " << trace.outside->y << ") at "
             << trace.outsideTime << " s in state " << static_cast<int>(trace.outsideState);
    return text.str();
}

class MonsterJourneyTest : public ::testing::TestWithParam<JourneyCase> {
protected:
    MonsterJourneyTest() {
        Tables::TableMan::Load(Tables::RefKind::Client, false);
        auto& store = harness.GetRuntime().TemplateStore();
        TemplateRegistry::Register(store, "map", MapTemplates::List());
        TemplateRegistry::Register(store, "monsters", MonsterFactory::Templates());
        ResourceMan::In()->LoadAll();

        namespace pooling = Velmora::PoolingSystem;
        pooling::PoolMan::In()->Init();
        monsterPool = pooling::PoolMan::In()->CreatePool<Monster>(PoolFactory::MONSTER, &MonsterFactory::Create);
        pooling::PoolMan::In()
            ->CreatePool<Treasure>(PoolFactory::POOL_OBJ_Treasure,
                                   [](const std::string& /*name*/, const pooling::PoolParam& /*param*/) -> Treasure* {
                                       engine::Object* object =
                                           engine::Templates::Get().Instantiate(MapTemplates::TREASURE);
                                       return object != nullptr ? object->GetComponent<Treasure>() : nullptr;
                                   })
            ->Preload(Treasure::TEMPLATE, {}, 1);

        // The geometry's floors; its end walls, at the grid's outer edges, give way to the layout's.
        geometry = battle_geometry::Build();
        for (engine::Object* wall : geometry.walls)
            wall->SetActive(false);

        engine::Object* scene = engine::Object::Create("BattleScene");
        stageMan = scene->AddComponent<StageMan>();
        stageMan->mode = StageMode::Chapter;
        stage = scene->AddComponent<JourneyStage>();
        stageMan->stage = stage;
        stage->manaCon = scene->AddComponent<ManaController>();
    }
    ~MonsterJourneyTest() override {
        Velmora::PoolingSystem::PoolMan::In()->DestroyAll();
    }

    // Builds the world of the block number from the shipped layout and starts the stage.
    void StartBattle(int32_t mantleBlockNo, int32_t treasures) {
        WorldData data;
        data.mantleBlockNo = mantleBlockNo;
        data.maxTrCount = treasures;
        stageMan->Init(data);
        for (const BattleLayout::Area& wall : stageMan->layout().walls)
            battle_geometry::MakeBox(wall.name, geometry.root, wall.position, wall.size,
                                     battle_geometry::kPlatformLayer);
        stageMan->StartStage();
        harness.StepFrames(2);
    }

    // A monster of the row, spawned at its entrance the way waves spawn. The monster template
    // leaves the body's collision layers to the scene, so the geometry's masks are given here.
    Monster* Spawn(const std::string& monsterId) {
        // Pooled monsters take their row when they are made, as the game's preloads do.
        const Tables::Monster::Data* row = Tables::Monster::Get(monsterId);
        if (row == nullptr) return nullptr;
        monsterPool->Preload(row->prefabName, Velmora::PoolingSystem::PoolParam(monsterId), 1);
        Monster* monster = Logic_Stage::In()->SpawnMonster(monsterId, "");
        if (monster == nullptr) return nullptr;
        monster->Owner()->SetLayer(battle_geometry::kMonsterLayer);
        monster->control->bodyCon->Settings() = battle_geometry::BodySettings();
        return monster;
    }

    static float MoveSpeed(const Monster* monster) {
        const BattleEntity* battle = monster->battle.Get();
        return battle != nullptr && battle->stats != nullptr ? battle->stats->stats.Get(STAT::MovSpd) : 0.0f;
    }

    // Steps until the stage hears of a theft, the monster is gone, or the frame budget runs out,
    // recording the monster's floors, states and pick-up, and checking its position at every frame
    // and where it left against the visible battle area.
    Trace Run(Monster* monster, int maxFrames) {
        Trace trace;
        const GameRect rect = GameRect::Get();
        int frame = 0;
        auto check = [&](glm::vec3 position, double t, Fsm::State state) {
            if (trace.outside || rect.Contains(position)) return;
            trace.outside = position;
            trace.outsideTime = t;
            trace.outsideState = state;
        };
        auto observe = [&]() {
            const double t = frame * kFrame;
            if (!stage->thieves.empty()) {
                trace.exitTime = t;
                trace.carriedOut = stage->thieves.back() == monster;
                for (glm::vec3 position : stage->exitPositions)
                    check(position, t, Fsm::State::None);
                return true;
            }
            if (!monster->Owner()->ActiveInHierarchy()) return true;
            AIEntity* ai = monster->ai.Get();
            const Fsm::FSMState* current = ai != nullptr && ai->fsm != nullptr ? ai->fsm->curState : nullptr;
            const Fsm::State state = current != nullptr ? current->stateID : Fsm::State::None;
            if (trace.states.empty() || trace.states.back() != state) trace.states.push_back(state);
            if (trace.floors.empty() || trace.floors.back() != monster->floor) trace.floors.push_back(monster->floor);
            check(monster->position(), t, state);
            if (trace.pickTime < 0.0 && ai != nullptr && ai->HasTreasure()) {
                trace.pickTime = t;
                trace.pickFloor = monster->floor;
            }
            ++frame;
            return false;
        };
        harness.StepUntil(maxFrames, observe);
        return trace;
    }

    engine::testing::Harness harness;
    Velmora::PoolingSystem::Pool<Monster>* monsterPool = nullptr;
    battle_geometry::Scene geometry;
    StageMan* stageMan = nullptr;
    JourneyStage* stage = nullptr;
};

TEST_P(MonsterJourneyTest, GoesDownEveryFloorToTheRoomAndCarriesATreasureOutInTimeWithinTheBattleArea) {
    const JourneyCase& journey = GetParam();
    constexpr int32_t kTreasures = 3;
    StartBattle(0, kTreasures);
    TreasureRoom* room = stage->treasureRoom.Get();
    ASSERT_NE(room, nullptr);
    Monster* monster = Spawn(journey.monsterId);
    ASSERT_NE(monster, nullptr);

    const float speed = MoveSpeed(monster);
    ASSERT_GT(speed, 0.0f);
    const std::optional<float> way = WayLength(stageMan->layout(), journey, glm::vec2(room->position()),
                                               GameConfig::InOrDefault().airtMaxHeight);
    ASSERT_TRUE(way.has_value()) << "the layout lacks a transporter or the exit of the way";
    const double bound = kTimeFactor * *way / speed;
    // Twice the bound, so that a slow run still reports how long it took.
    const Trace trace = Run(monster, static_cast<int>(2.0 * bound / kFrame));
    SCOPED_TRACE(Describe(trace));

    ASSERT_TRUE(trace.carriedOut) << "the monster never left the map with a treasure";
    EXPECT_LE(trace.exitTime, bound) << "way " << *way << " units at " << speed << " units/s";
    EXPECT_EQ(trace.floors, (std::vector<int32_t>{0, 1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(trace.pickFloor, room->tile->coord.y);
    EXPECT_FALSE(trace.outside.has_value()) << "left the battle area";
    EXPECT_EQ(room->trCount, kTreasures - 1);
    EXPECT_EQ(stage->pickOuts, 1);
    EXPECT_EQ(stage->thieves, std::vector<Monster*>{monster});
}

// With B3 closed (block number 4) the room stands on the last inner tile of B2, next to B2's
// shaft, whose way down is switched off. A walker that finds the room empty walks on past it: on
// the scene's own ground it must turn at the floor's end and head back up, not drop into the
// closed B3, where no way leads up and the wave it belongs to could never end.
using ClosedBasementTest = MonsterJourneyTest;

TEST_F(ClosedBasementTest, AWalkerPastAnEmptyRoomStaysOutOfTheClosedBasement) {
    geometry.root->SetActive(false);  // the scene's ground only
    StartBattle(4, 1);
    TreasureRoom* room = stage->treasureRoom.Get();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->tile->coord, Map::Coord(4, 2));
    room->trCount = 0;  // an earlier monster has taken the last treasure
    Monster* monster = Spawn("m201");
    ASSERT_NE(monster, nullptr);
    monster->Owner()->SetLayer(BattleLayers::Monster);
    engine::PlatformerSettings& settings = monster->control->bodyCon->Settings();
    settings = BattleLayers::BodySettings(settings);

    // Down to the room's floor and back up one, or into B3.
    std::vector<int32_t> floors;
    const bool decided = harness.StepUntil(static_cast<int>(60.0 / kFrame), [&] {
        if (floors.empty() || floors.back() != monster->floor) floors.push_back(monster->floor);
        return floors.back() == 3 || floors.size() == 4;
    });
    std::ostringstream seen;
    for (int32_t floor : floors)
        seen << " " << floor;
    ASSERT_TRUE(decided) << "floors:" << seen.str();
    EXPECT_EQ(floors, (std::vector<int32_t>{0, 1, 2, 1})) << "floors:" << seen.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedRows, MonsterJourneyTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<JourneyCase>& info) { return std::string(info.param.name); });

}  // namespace
