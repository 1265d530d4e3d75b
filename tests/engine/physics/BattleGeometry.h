// A physics test scene with the battle's geometry: four floors of one-way slabs whose walking
// surfaces lie at y 6, 2, -2 and -6, six tile columns centred at x = 2.1 * col - 5.24, a wall at
// both ends of every floor, and the two shafts where a floor has no land (column 0 of B1 and
// column 5 of B2). Shared by the physics tests and the physics benchmark.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/physics/PlatformerFly.h"
#include "engine/physics/PlatformerJump.h"
#include "engine/physics/PlatformerWalk.h"

namespace battle_geometry {

inline constexpr int kPlatformLayer = 8;
inline constexpr int kOneWayLayer = 9;
inline constexpr int kMovingOneWayLayer = 10;
inline constexpr int kStairsLayer = 11;
inline constexpr int kMonsterLayer = 12;
inline constexpr int kZoneLayer = 13;

inline constexpr int kColumns = 6;
inline constexpr int kFloors = 4;
inline constexpr float kColumnWidth = 2.1f;
inline constexpr float kLeftEdge = -6.29f;  // left edge of column 0
inline constexpr float kRightEdge = 6.31f;  // right edge of column 5
inline constexpr float kSlabThickness = 0.5f;
inline constexpr float kWallThickness = 0.5f;

inline float ColumnX(int column) {
    return kColumnWidth * static_cast<float>(column) - 5.24f;
}
// The walking surface of a floor (0 ground, 1..3 the basements).
inline float FloorY(int floor) {
    return 6.0f - 4.0f * static_cast<float>(floor);
}
// The floor whose surface lies at or just below the height; -1 below the lowest.
inline int FloorOf(float y) {
    for (int floor = 0; floor < kFloors; ++floor) {
        if (y >= FloorY(floor) - 0.01f) return floor;
    }
    return -1;
}
// Land per floor: B1 has none in column 0, B2 none in column 5.
inline bool HasLand(int column, int floor) {
    return !((column == 0 && floor == 1) || (column == 5 && floor == 2));
}

inline engine::Object* MakeBox(const std::string& name, engine::Object* parent, glm::vec2 center,
                               glm::vec2 size, int layer, bool trigger = false) {
    engine::Object* object = engine::Object::Create(name, parent);
    object->SetLayer(layer);
    object->Tf().SetPosition(glm::vec3(center, 0.0f));
    object->AddComponent<engine::BoxCollider>(size, glm::vec2(0.0f), trigger);
    return object;
}

struct Scene {
    engine::Object* root = nullptr;
    std::vector<engine::Object*> slabs;  // by floor
    std::vector<engine::Object*> walls;
};

// One slab per floor over its land (a shaft ends it), and the end walls.
inline Scene Build() {
    Scene scene;
    scene.root = engine::Object::Create("Dungeon");
    for (int floor = 0; floor < kFloors; ++floor) {
        int first = 0;
        while (first < kColumns && !HasLand(first, floor))
            ++first;
        int last = kColumns - 1;
        while (last >= 0 && !HasLand(last, floor))
            --last;
        const float left = kLeftEdge + kColumnWidth * static_cast<float>(first);
        const float right = kLeftEdge + kColumnWidth * static_cast<float>(last + 1);
        const float top = FloorY(floor);
        scene.slabs.push_back(MakeBox("Slab" + std::to_string(floor), scene.root,
                                      glm::vec2((left + right) * 0.5f, top - kSlabThickness * 0.5f),
                                      glm::vec2(right - left, kSlabThickness), kOneWayLayer));
        // Walls cover the floor's height from under its slab to under the slab above.
        const glm::vec2 wallSize(kWallThickness, 4.0f);
        const float wallY = top - kSlabThickness + 2.0f;
        scene.walls.push_back(MakeBox("WallL" + std::to_string(floor), scene.root,
                                      glm::vec2(kLeftEdge - kWallThickness * 0.5f, wallY), wallSize,
                                      kPlatformLayer));
        scene.walls.push_back(MakeBox("WallR" + std::to_string(floor), scene.root,
                                      glm::vec2(kRightEdge + kWallThickness * 0.5f, wallY), wallSize,
                                      kPlatformLayer));
    }
    return scene;
}

inline engine::PlatformerSettings BodySettings() {
    engine::PlatformerSettings settings;
    settings.platformMask = engine::LayerMask::Of(kPlatformLayer);
    settings.oneWayMask = engine::LayerMask::Of(kOneWayLayer);
    settings.movingOneWayMask = engine::LayerMask::Of(kMovingOneWayLayer);
    settings.stairsMask = engine::LayerMask::Of(kStairsLayer);
    return settings;
}

// A monster-sized body (0.6 x 1, its position at the feet) with walk, jump and flight.
struct Walker {
    engine::Object* object = nullptr;
    engine::PlatformerBody* body = nullptr;
    engine::PlatformerWalk* walk = nullptr;
    engine::PlatformerJump* jump = nullptr;
    engine::PlatformerFly* fly = nullptr;

    glm::vec2 Feet() const { return glm::vec2(object->Tf().Position()); }
};

inline Walker MakeWalker(const std::string& name, glm::vec2 feet, glm::vec2 size = glm::vec2(0.6f, 1.0f)) {
    Walker walker;
    walker.object = engine::Object::Create(name);
    walker.object->SetLayer(kMonsterLayer);
    walker.object->SetTag("Monster");
    walker.object->Tf().SetPosition(glm::vec3(feet, 0.0f));
    walker.object->AddComponent<engine::BoxCollider>(size, glm::vec2(0.0f, size.y * 0.5f));
    walker.body = walker.object->AddComponent<engine::PlatformerBody>();
    walker.body->Settings() = BodySettings();
    walker.walk = walker.object->AddComponent<engine::PlatformerWalk>();
    walker.jump = walker.object->AddComponent<engine::PlatformerJump>();
    walker.fly = walker.object->AddComponent<engine::PlatformerFly>();
    return walker;
}

}  // namespace battle_geometry
