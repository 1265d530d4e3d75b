// ModeLinks: where the battle world and the lobby plug their halves into the scene set-ups, on
// Port<ModeLinks>. Each operation is one a set-up calls; it answers false while its piece is not
// there (the default), and the set-up then logs that and goes on, so the scenes run before those
// subsystems exist.
#pragma once

#include "battle/world/StageMode.h"
#include "data/tables/Stage.h"
#include "lobby/LobbyState.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine
class UIObject;

class ModeLinks {
public:
    virtual ~ModeLinks() = default;

    // Hover.DeActivate: ends any card-drag hover.
    virtual bool HoverDeActivate() { return false; }
    // WorldData.New(mode, the stage row's blockTileCount) handed to StageMan.Init: starts the stage.
    virtual bool StageManInit(StageMode mode, const Tables::StageData& stage) {
        (void)mode;
        (void)stage;
        return false;
    }
    // InputMan.mainCam = StageMan.mainCam and Logic_Stage.stage = StageMan.stage.
    virtual bool BindStageInput() { return false; }
    // The started stage's world camera (StageMan.mainCam); null while there is none.
    virtual engine::Camera* StageCamera() { return nullptr; }
    // LobbyMan.Init(lobbyScreen): binds the lobby manager to the opened lobby screen.
    virtual bool LobbyManInit(UIObject* lobbyScreen) {
        (void)lobbyScreen;
        return false;
    }
    // LobbyMan.GoToTabForceChange(state): shows a lobby tab with no unlock or lesson check; false
    // while no lobby manager is bound.
    virtual bool LobbyGoToTabForceChange(LobbyState state) {
        (void)state;
        return false;
    }
    // Adds the game mode of a PVP scene (PvpInvasion, PvpDefense) to the scene's mode object.
    virtual bool AddPvpMode(engine::Object& modeObject, bool invader) {
        (void)modeObject;
        (void)invader;
        return false;
    }

    // The installed links, else the default.
    static ModeLinks& In();
    // The world camera for the screen fader: the installed one, else null (drawn as an overlay).
    static engine::Camera* WorldCamera();
};
