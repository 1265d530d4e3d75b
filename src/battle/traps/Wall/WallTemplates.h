// WallTemplates: the trap templates of the body-blocking kinds, "Wall" and "Mimic".
#pragma once

#include "app/TemplateRegistry.h"

class Wall;
namespace engine {
class Object;
}

class WallTemplates {
public:
    // The wall's zone and the blocking box of a wall (units). The box is thin: a monster stopped
    // against it must still have the wall within its attack reach (STAT_Range, measured between
    // the positions; 0.6 for the shortest-reaching attackers, whose half-width is 0.3), or it can
    // only turn round at the wall, for good.
    static constexpr float kWallWidth = 0.3f;
    static constexpr float kWallHeight = 1.6f;
    // The mimic's zone: as wide as its reach on both sides.
    static constexpr float kMimicZoneWidth = 3.0f;
    static constexpr float kMimicZoneHeight = 1.6f;

    // "Wall": the wall on the root with its trigger box (col2D, pushing out monsters on layer 0,
    // the monsters' layer) and a solid box that monsters walk into; "Mimic": the mimic with a
    // trigger box on its sensor.
    static TemplateRegistry::List List();
    // What a wall kind's template adds on its root next to the wall: col2D with the layer mask and
    // the solid box (kinds derived from Wall share it).
    static void AddWallBoxes(engine::Object& root, Wall& wall);
};
