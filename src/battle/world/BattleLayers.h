// BattleLayers: the physics layers of the battle scene and the masks its bodies and queries use.
// One table so that what a blast, a tap or a monster body tests matches where things are put.
#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/PlatformerTypes.h"

namespace BattleLayers {

// Monsters stay on the default layer: every trap kind's query tests layer 0 for them.
inline constexpr int Monster = 0;
// Solid walls at the floor ends (and nothing else of the map): a body turns at them.
inline constexpr int Platform = 8;
// The floor slabs: a body stands on them from above and drops through them.
inline constexpr int OneWay = 9;
// Traps, whole trees: what monster bursts aim at; a wall trap's solid box is also a wall here.
inline constexpr int Trap = 10;
// The tiles' tap boxes: taps and the dragged card look for tiles here.
inline constexpr int Tile = 11;
inline constexpr int MovingOneWay = 12;
inline constexpr int Stairs = 13;
// Projectiles of traps and monsters: no blast or tap finds them.
inline constexpr int Bullet = 14;
// Transporters, flips, the exit and the entrance.
inline constexpr int MapTrigger = 15;

inline constexpr engine::LayerMask MonsterMask() {
    return engine::LayerMask::Of(Monster);
}
inline constexpr engine::LayerMask TrapMask() {
    return engine::LayerMask::Of(Trap);
}
inline constexpr engine::LayerMask TileMask() {
    return engine::LayerMask::Of(Tile);
}
// What a tap on the map may reach: tiles, and traps (some take taps themselves).
inline constexpr engine::LayerMask TapMask() {
    return TileMask() | TrapMask();
}

// The collision layers of a walking or falling body (monsters, treasures, tokens): floor-end walls
// and wall traps are solid, slabs are one-way. Other monsters, triggers and tiles never stop it.
inline engine::PlatformerSettings BodySettings(engine::PlatformerSettings settings = {}) {
    settings.platformMask = engine::LayerMask::Of(Platform) | TrapMask();
    settings.oneWayMask = engine::LayerMask::Of(OneWay);
    settings.movingOneWayMask = engine::LayerMask::Of(MovingOneWay);
    settings.stairsMask = engine::LayerMask::Of(Stairs);
    return settings;
}

}  // namespace BattleLayers
