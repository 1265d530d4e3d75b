// ModeLinks: where the battle world and the lobby plug their halves into the scene set-ups. Each
// slot names the operation the set-up calls; while a slot is empty the call is logged and the
// set-up goes on, so the scenes run before those subsystems exist.
#pragma once

#include <functional>
#include <string>

#include "battle/world/StageMode.h"
#include "data/tables/Stage.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine
class UIObject;

class ModeLinks {
public:
    // Hover.DeActivate: ends any card-drag hover.
    std::function<void()> hoverDeActivate;
    // WorldData.New(mode, the stage row's blockTileCount) handed to StageMan.Init: starts the stage.
    std::function<void(StageMode mode, const Tables::StageData& stage)> stageManInit;
    // InputMan.mainCam = StageMan.mainCam and Logic_Stage.stage = StageMan.stage.
    std::function<void()> bindStageInput;
    // The started stage's world camera (StageMan.mainCam); null while there is none.
    std::function<engine::Camera*()> worldCamera;
    // LobbyMan.Init(lobbyScreen): binds the lobby manager to the opened lobby screen.
    std::function<void(UIObject* lobbyScreen)> lobbyManInit;
    // Adds the game mode of a PVP scene (PvpInvasion, PvpDefense) to the scene's mode object.
    std::function<void(engine::Object& modeObject, bool invader)> addPvpMode;

    static ModeLinks& In();
    // Every slot back to empty (tests).
    static void Reset() { In() = ModeLinks(); }
    // The world camera for the screen fader: the installed one, else null (drawn as an overlay).
    static engine::Camera* WorldCamera();
};
