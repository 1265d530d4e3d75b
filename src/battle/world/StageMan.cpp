// StageMan: forwarding to the stage, and the scene parts made from the battle layout.
#include "battle/world/StageMan.h"

#include <string>

#include "app/OutPoolMan.h"
#include "battle/hud/IUIHolder.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/MantleController.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Map/MapTriggerBuilder.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageWorld.h"
#include "battle/world/WorldGenerator.h"
#include "data/rules/RuntimeCacheMan.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "foundation/LogEx.h"

namespace {

// Passes battle calls on to the scene's stage and creates the scene parts that are still unset
// from the battle layout. Init loads the layout, runs PrepareScene and only then hands the world
// data to the stage, whose own Init needs the world generator attached there. PrepareScene also
// gives the mantle the transporter groups and shaft lids it switches, finding them by object name.
// Calls that go through Stage log a missing stage under the caller's name; OnUpdate, GetHudHolder
// and GetStageWorld read the reference directly and stay silent.
constexpr float kCameraDepth = -10.0f;  // the camera stands in front of the z = 0 plane
// Floor slabs are thinner than the 1 unit a digging monster sinks through them.
constexpr float kSlabThickness = 0.5f;
// Height of the wave countdown gauge over the ground floor's surface, in world units.
constexpr float kWaveTimerHeight = 2.5f;

// The ground's piece over the shaft of a floor.
std::string ShaftLidName(int32_t floor) {
    // BuildGround names the lids with this and PrepareScene looks them up with it, so both sides
    // must keep using it. Floor 1 gives "ShaftLid1".
    return "ShaftLid" + std::to_string(floor);
}

// Only the height carries meaning; x and z stay 0.
engine::Object* Marker(engine::Object* parent, const char* name, float y) {
    engine::Object* marker = engine::Object::Create(name, parent);
    marker->Tf().SetPosition(glm::vec3(0.0f, y, 0.0f));
    return marker;
}

}  // namespace

// Null after logging when the scene has no stage, so callers need only a null test. The operation
// is the name shown in the log.
StageBase* StageMan::Stage(const char* operation) const {
    StageBase* current = stage.Get();
    if (current == nullptr) LogEx::E(Log::Stage, "{0}: the scene has no stage", operation);
    return current;
}

void StageMan::PrepareScene(const BattleLayout& sceneLayout) {
    // Each part is made only while its reference is unset, so parts the scene provides are kept
    // and a repeated call builds nothing twice.
    if (holders.Get() == nullptr)
        holders = engine::Object::Create("StageHolder", Owner())->AddComponent<StageHolder>();
    holders->Build(sceneLayout);

    if (floorFinder.Get() == nullptr) {
        engine::Object* object = engine::Object::Create("FloorFinder", Owner());
        FloorFinder* finder = object->AddComponent<FloorFinder>();
        // The layout lists the floors from the top: index 0 is the ground, 1 to 3 are the
        // basements.
        finder->ground = Marker(object, "ground", sceneLayout.floors[0]);
        finder->b1 = Marker(object, "b1", sceneLayout.floors[1]);
        finder->b2 = Marker(object, "b2", sceneLayout.floors[2]);
        finder->b3 = Marker(object, "b3", sceneLayout.floors[3]);
        floorFinder = finder;
    }

    if (mainCam.Get() == nullptr) {
        engine::Object* object = engine::Object::Create("MainCamera", Owner());
        object->SetTag("MainCamera");
        object->Tf().SetPosition(glm::vec3(sceneLayout.cameraPosition, kCameraDepth));
        engine::Camera* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(sceneLayout.cameraOrthoSize);
        mainCam = camera;
    }
    if (cameraCon.Get() == nullptr) {
        // The battle camera's object is the rig the zoom moves. The letter-box camera stands
        // apart, behind it, and only blacks out what lies outside the battle view.
        engine::Object* letterBoxObject = engine::Object::Create("LetterBoxCamera", Owner());
        letterBoxObject->Tf().SetPosition(glm::vec3(sceneLayout.cameraPosition, kCameraDepth));
        engine::Camera* letterBox = letterBoxObject->AddComponent<engine::Camera>();
        letterBox->SetOrthographicSize(sceneLayout.cameraOrthoSize);
        // One below the battle camera's depth, so it is drawn first and the battle view comes over
        // it.
        letterBox->SetDepth(mainCam->Depth() - 1);
        // With both masks at zero it draws no objects and takes no events; what remains is its
        // black background.
        letterBox->SetCullingMask(0u);
        letterBox->SetEventMask(0u);
        letterBox->SetBackground(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
        // The controller sits on the battle camera's own object, and both cameras are assigned
        // before its Init runs.
        GameCameraController* controller = mainCam->Owner()->AddComponent<GameCameraController>();
        controller->cam = mainCam;
        controller->letterBoxCam = letterBox;
        controller->Init();
        cameraCon = controller;
    }
    if (ground.Get() == nullptr) ground = BuildGround(sceneLayout, Owner());

    StageBase* current = stage.Get();
    // Needs a stage to attach the generator to. If there is none yet, a later call makes it, once
    // a stage is set.
    if (current != nullptr && current->world.Get() == nullptr) {
        WorldGenerator* generator = engine::Object::Create("World", Owner())->AddComponent<WorldGenerator>();
        generator->AddMissingParts();
        current->world = generator;
    }

    // The wave countdown gauge stands over the middle of the dungeon, above the ground floor.
    if (auto* chapter = dynamic_cast<StageWorld*>(current); chapter != nullptr && !chapter->waveTimerHolder)
        chapter->waveTimerHolder = Marker(Owner(), "WaveTimerHolder", sceneLayout.floors[0] + kWaveTimerHeight);

    // Only the root object is kept; the switch groups below it are found by name.
    if (mapTriggers.Get() == nullptr) mapTriggers = MapTriggerBuilder::Build(sceneLayout, Owner()).root;
    // Wired at every call, not only when the triggers are built: a call made before the stage had
    // its world built them with no mantle to hand the switches to.
    WorldGenerator* generator = current != nullptr ? current->world.Get() : nullptr;
    if (MantleController* cover = generator != nullptr ? generator->mantle.Get() : nullptr) {
        // The mantle switches the transporters of a floor on as the floor opens; the builder
        // groups them under objects named after their switch.
        engine::Object* root = mapTriggers.Get();
        auto group = [root](const char* name) { return engine::Ref<engine::Object>(root->Find(name)); };
        cover->transporterB1Down = group("B1Down");
        cover->transporterB2Up = group("B2Up");
        cover->transporterB2Down = group("B2Down");
        cover->transporterB3Up = group("B3Up");
        engine::Object* slabs = ground.Get();
        // The result is null when there is no ground or no lid of that name beneath it.
        auto lid = [slabs](int32_t floor) {
            return engine::Ref<engine::Object>(slabs != nullptr ? slabs->Find(ShaftLidName(floor)) : nullptr);
        };
        // Floors 1 and 2 are the ones handed over; a lid built for another floor is not given to
        // the mantle here.
        cover->shaftLidB1 = lid(1);
        cover->shaftLidB2 = lid(2);
    }
}

engine::Object* StageMan::BuildGround(const BattleLayout& sceneLayout, engine::Object* parent) {
    engine::Object* root = engine::Object::Create("Ground", parent);
    // Columns are measured from the tile holder's place, so the colliders line up with tiles laid
    // out under it.
    const glm::vec2 grid = sceneLayout.Holder("tileHolder");
    const auto box = [root](const std::string& name, glm::vec2 center, glm::vec2 size, int layer) {
        engine::Object* object = engine::Object::Create(name, root);
        object->SetLayer(layer);
        object->Tf().SetPosition(glm::vec3(center, 0.0f));
        object->AddComponent<engine::BoxCollider>(size, glm::vec2(0.0f), false);
        return object;
    };
    // Column positions are centres, so the edge of the land lies half a column further out.
    const float halfColumn = TileController::TILE_DX * 0.5f;
    for (int32_t floor = 0; floor < BattleLayout::FLOOR_COUNT; ++floor) {
        int32_t first = 0;
        // The range test comes first so that HasLand is not asked for a column past the end. On a
        // floor without land, first ends at MAP_X.
        while (first < TileController::MAP_X && !TileController::HasLand(Map::Coord{first, floor}))
            ++first;
        int32_t last = TileController::MAP_X - 1;
        // Stops at first, so a floor without land leaves last below first and is skipped by the
        // test that follows.
        while (last >= first && !TileController::HasLand(Map::Coord{last, floor}))
            --last;
        if (first > last) continue;  // a floor without land has nothing to stand on
        // With the grid at 0, TILE_X0 = -4, TILE_DX = 2 and land in columns 0 to 3, left is -5 and
        // right is 3: a slab 8 wide, which is four columns. One slab spans from the first to the
        // last land column; gaps between them are not cut out.
        const float left = grid.x + TileController::TILE_X0 +
                           TileController::TILE_DX * static_cast<float>(first) - halfColumn;
        const float right = grid.x + TileController::TILE_X0 +
                            TileController::TILE_DX * static_cast<float>(last) + halfColumn;
        const float top = sceneLayout.floors[static_cast<size_t>(floor)];
        // The centre lies half a thickness below the floor height, so the upper face is exactly at
        // it: for a top of 0 the slab reaches from -0.5 to 0.
        box("Floor" + std::to_string(floor), glm::vec2((left + right) * 0.5f, top - kSlabThickness * 0.5f),
            glm::vec2(right - left, kSlabThickness), BattleLayers::OneWay);
    }
    // Walls go on the Platform layer, while floor slabs and lids are OneWay.
    for (const BattleLayout::Area& wall : sceneLayout.walls)
        box(wall.name, wall.position, wall.size, BattleLayers::Platform);
    // The lids over the shafts, off until the mantle closes the basement below.
    for (int32_t floor = 0; floor < BattleLayout::FLOOR_COUNT; ++floor) {
        // Each column without land gets a lid one column wide, level with the floor's slab.
        for (int32_t x = 0; x < TileController::MAP_X; ++x) {
            if (TileController::HasLand(Map::Coord{x, floor})) continue;
            const float centre =
                grid.x + TileController::TILE_X0 + TileController::TILE_DX * static_cast<float>(x);
            const float top = sceneLayout.floors[static_cast<size_t>(floor)];
            engine::Object* lid =
                box(ShaftLidName(floor), glm::vec2(centre, top - kSlabThickness * 0.5f),
                    glm::vec2(TileController::TILE_DX, kSlabThickness), BattleLayers::OneWay);
            // Has to start inactive, or the shaft would be closed from the beginning.
            lid->SetActive(false);
        }
    }
    return root;
}

void StageMan::Init(const WorldData& worldData) {
    // The mode is recorded even when there is no stage to initialise.
    RuntimeCacheMan::In()->playedMode = mode;
    layout_ = BattleLayout::Load();
    PrepareScene(layout_);
    if (StageBase* current = Stage("Init")) current->Init(worldData);
}

void StageMan::StartStage() {
    if (StageBase* current = Stage("StartStage")) current->StartStage();
}

void StageMan::EndStage() {
    if (StageBase* current = Stage("EndStage")) current->EndStage();
}

void StageMan::Fin() {
    // Runs before the stage's own Fin, and also when there is no stage.
    OutPoolMan::In()->Clear();
    if (StageBase* current = Stage("Fin")) current->Fin();
}

void StageMan::GenerateUnit(Unit* unit) {
    if (StageBase* current = Stage("GenerateUnit")) current->GenerateUnit(unit);
}

void StageMan::RemoveUnit(Unit* unit) {
    if (StageBase* current = Stage("RemoveUnit")) current->RemoveUnit(unit);
}

void StageMan::OnUnitDie(Unit* unit) {
    if (StageBase* current = Stage("OnUnitDie")) current->OnUnitDie(unit);
}

void StageMan::OnMonsterDieClear(Monster* monster) {
    // The stage has one clearing path for all units: OnUnitClear recycles the monster, unlists it
    // and recounts the dying.
    if (StageBase* current = Stage("OnMonsterDieClear")) current->OnUnitClear(monster);
}

void StageMan::PickOutTreasure() {
    if (StageBase* current = Stage("PickOutTreasure")) current->PickOutTreasure();
}

void StageMan::OnUpdate() {
    // A missing stage is passed over without a log, which would otherwise repeat with each update.
    if (StageBase* current = stage.Get()) current->DoUpdate();
}

engine::Transform* StageMan::GetHudHolder() const {
    const StageBase* current = stage.Get();
    // Null both without a stage and while its panel is not open or already gone, so callers must
    // test the result.
    UI::IUIHolder* holder = current != nullptr ? current->uiHolder() : nullptr;
    return holder != nullptr ? holder->GetHudHolder() : nullptr;
}

int32_t StageMan::GetMonsterLv(const std::string& monsterId) const {
    StageBase* current = Stage("GetMonsterLv");
    // Level 1 is the fallback without a stage, so the caller still gets a usable level.
    return current != nullptr ? current->GetMonsterLv(monsterId) : 1;
}

StageWorld* StageMan::GetStageWorld() const {
    // Null also when the stage is of another kind than StageWorld.
    return dynamic_cast<StageWorld*>(stage.Get());
}

std::string StageMan::GetWaveId() const {
    StageBase* current = Stage("GetWaveId");
    // An empty id tells the caller there was no stage to ask.
    return current != nullptr ? current->GetWaveId() : std::string();
}
