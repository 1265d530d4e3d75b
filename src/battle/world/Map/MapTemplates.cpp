// MapTemplates: builders of the tile, treasure room and treasure templates.
#include "battle/world/Map/MapTemplates.h"

#include <string>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/visual/BattleArt.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/BuildGuide.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Map/TileLook.h"
#include "battle/world/TrRoomBoxController.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureBox.h"
#include "battle/world/TreasureRoom.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"

namespace {

// A tile is 2.1 x 4 units around its centre; its floor surface lies 2 units below the centre.
constexpr float kFloorBelowCentre = -2.0f;
// A tile's cell in units (the grid's column and floor pitch).
constexpr float kTileWidth = 2.1f;
constexpr float kTileHeight = 4.0f;
constexpr float kTopHolderAboveCentre = 1.6f;
// The floor slab drawn under each cell, as thick as the slab the bodies stand on.
constexpr float kStripHeight = 0.5f;
// Drawing orders on the first layer, where the monsters and traps draw at order 0: in front of
// the backdrop (-1000), the cells, their slabs, the room, its boxes and the treasures behind them.
constexpr const char* kLayer = "Default";
constexpr int kCellOrder = -900;
constexpr int kStripOrder = -890;
constexpr int kRoomOrder = -800;
constexpr int kBoxOrder = -790;
constexpr int kTreasureOrder = -700;

engine::SpriteRenderer* Drawing(engine::Object& object, const engine::SpritePtr& sprite, glm::vec2 size,
                                const char* layer, int order) {
    auto* render = object.AddComponent<engine::SpriteRenderer>();
    render->SetSprite(sprite);
    render->SetSize(size);
    render->SetSorting(layer, order);
    return render;
}

engine::Object* Child(engine::Object& parent, const std::string& name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

engine::ParticleSystem* Fx(engine::Object& parent, const std::string& name) {
    engine::Object* object = Child(parent, name, glm::vec3(0.0f));
    auto* fx = object->AddComponent<engine::ParticleSystem>();
    engine::ParticleSettings settings = fx->Settings();
    settings.playOnAwake = false;
    settings.loop = false;
    fx->SetSettings(settings);
    return fx;
}

void BuildTile(engine::Object& root) {
    auto* tile = root.AddComponent<InGame::Tile>();
    tile->treasureHolder =
        Child(root, InGame::Tile::TREASURE_HOLDER, glm::vec3(0.0f, kFloorBelowCentre, 0.0f));
    tile->holderBottom = Child(root, InGame::Tile::HOLDER_BOTTOM, glm::vec3(0.0f, kFloorBelowCentre, 0.0f));
    tile->holderTop = Child(root, InGame::Tile::HOLDER_TOP, glm::vec3(0.0f, kTopHolderAboveCentre, 0.0f));
    engine::Object* guide = Child(root, "buildGuide", glm::vec3(0.0f));
    tile->buildGuide = guide->AddComponent<BuildGuide>();
    // The look follows the tile's floor and block flags, which are set after the copy is made.
    auto* look = root.AddComponent<TileLook>();
    engine::Object* cell = Child(root, "render", glm::vec3(0.0f));
    look->cell = Drawing(*cell, BattleArt::Sprite(BattleArt::TileName(0)), glm::vec2(kTileWidth, kTileHeight),
                         kLayer, kCellOrder);
    engine::Object* strip =
        Child(root, "floorStrip", glm::vec3(0.0f, kFloorBelowCentre - kStripHeight * 0.5f, 0.0f));
    look->strip = Drawing(*strip, BattleArt::Sprite("tile_floor_strip"), glm::vec2(kTileWidth, kStripHeight),
                          kLayer, kStripOrder);
    // What a tap or a dragged card finds: the whole cell, as a trigger so no body collides with it.
    root.SetLayer(BattleLayers::Tile);
    auto* tap = root.AddComponent<engine::BoxCollider>();
    tap->SetTrigger(true);
    tap->SetSize(glm::vec2(kTileWidth, kTileHeight));
}

void BuildTreasureRoom(engine::Object& root) {
    auto* room = root.AddComponent<TreasureRoom>();
    // The stage floors each unit by its body's height: inside the room, above the floor it stands on.
    Child(root, "body", glm::vec3(0.0f, 1.0f, 0.0f));
    // The room stands on the floor of its tile: drawn from the floor up, a little lower than the cell.
    Drawing(*Child(root, "render", glm::vec3(0.0f, 1.5f, 0.0f)), BattleArt::Sprite("treasure_room"),
            glm::vec2(1.7f, 3.0f), kLayer, kRoomOrder);
    // The room's trigger: a monster walking the floor enters it.
    auto* trigger = root.AddComponent<engine::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize(glm::vec2(1.6f, 2.0f));
    trigger->SetOffset(glm::vec2(0.0f, 1.0f));
    room->bomberManHolder = Child(root, "bomberManHolder", glm::vec3(0.0f, 1.0f, 0.0f));
    engine::Object* row = Child(root, "boxes", glm::vec3(0.0f, 2.4f, 0.0f));
    auto* boxes = row->AddComponent<TrRoomBoxController>();
    for (int i = 0; i < MapTemplates::BOX_COUNT; ++i) {
        const float x = 0.5f * static_cast<float>(i - (MapTemplates::BOX_COUNT - 1) / 2.0f);
        engine::Object* boxObject = Child(*row, "box" + std::to_string(i), glm::vec3(x, 0.0f, 0.0f));
        auto* box = boxObject->AddComponent<TreasureBox>();
        box->render = Drawing(*boxObject, BattleArt::Sprite("treasure_box"), glm::vec2(0.4f, 0.34f),
                              kLayer, kBoxOrder);
        box->spHas = box->render->GetSprite();
        box->spLose = box->spHas;  // greyed by the box when lost
        box->fxStolen = Fx(*boxObject, "fxStolen");
        box->fxRetrieveTr = Fx(*boxObject, "fxRetrieveTr");
        boxes->boxes.emplace_back(box);
    }
    room->boxCon = boxes;
}

void BuildTreasure(engine::Object& root) {
    auto* treasure = root.AddComponent<Treasure>();
    Child(root, "body", glm::vec3(0.0f));  // the stage floors the treasure by it
    // One box serves both the body's rays and the trigger a passing monster touches.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(glm::vec2(0.5f, 0.5f));
    treasure->controller = root.AddComponent<engine::PlatformerBody>();
    treasure->controller->Settings() = BattleLayers::BodySettings(treasure->controller->Settings());
    Drawing(*Child(root, "render", glm::vec3(0.0f)), BattleArt::Sprite("treasure"), glm::vec2(0.5f, 0.5f),
            kLayer, kTreasureOrder);
    treasure->fxCursed = Fx(root, "fxCursed");
    treasure->fxRetrieved = Fx(root, "fxRetrieved");
}

}  // namespace

TemplateRegistry::List MapTemplates::List() {
    return {{TILE, &BuildTile}, {TREASURE_ROOM, &BuildTreasureRoom}, {TREASURE, &BuildTreasure}};
}

void MapTemplates::BindPools() {
    PoolBindings::Bind<Treasure>(PoolFactory::POOL_OBJ_Treasure);
}
