// CannonSight: what the barrel cannon and its barrel ask of the battlefield: monsters anywhere in
// the camera's view of the battle, and the state of the stage being played.
#pragma once

class Unit;

namespace CannonSight {

// Some activating monster stands inside the visible battle area.
bool IsMonsterOnScreen();
// A random activating monster inside the visible battle area; null when none (or no stage).
Unit* RandomMonsterOnScreen();
// The stage being played has ended.
bool IsStageEnded();

}  // namespace CannonSight
