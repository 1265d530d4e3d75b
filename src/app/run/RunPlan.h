// RunPlan: what this run's command line asks beyond the usual start: a stage to play as soon as the
// boot ends (the title goes straight to its battle), optionally played by the developer auto-player,
// a developer test scene to show in place of the configuration panel, or a screen to open with a
// sample parameter once the lobby is up, or the lobby on a given tab even when the tutorial scene is
// due. All live in memory for this run only; nothing is saved.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lobby/LobbyState.h"

class RunPlan {
public:
    std::string stageId;  // empty: the boot chooses the scene as usual
    bool autoplay = false;
    // A developer test scene (devtest::DevTestScenes) to show; empty: none. Shown only when the
    // developer flag Config sends the first scene to the configuration scene.
    std::string devScene;
    // A screen id (UIID name) to open over the lobby when the boot ends; empty: none.
    std::string screen;
    // The lobby tab the boot ends on, in place of the tutorial scene when that is due; nullopt: the
    // boot chooses as usual.
    std::optional<LobbyState> lobbyTab;
    std::string error;           // why the planned stage could not be played; empty when it could
    std::function<void()> quit;  // ends the run (set by the command line)

    bool PlaysStage() const { return !stageId.empty(); }
    bool ShowsDevScene() const { return !devScene.empty(); }
    bool ShowsScreen() const { return !screen.empty(); }
    bool OpensLobby() const { return lobbyTab.has_value(); }

    // The plan of the current run (a new runtime starts with an empty one).
    static RunPlan& Current();
    // Turns on the auto-builder, the automatic wave start, the automatic skill pick and the
    // automatic close of the stage result, in memory; false when the settings asset is missing.
    static bool ApplyAutoplay();
    // The planned stage or scene cannot be played: records why and ends the run.
    void Fail(std::string why);
};
