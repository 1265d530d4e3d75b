// The game modes of the scenes that are no battle: the first scene, the developer configuration
// scene and the lobby.
#pragma once

#include "app/modes/GameMode.h"
#include "engine/routine/Routine.h"

namespace GM {

// Scene Intro: asks for the configuration scene when the developer flag is set, else the title; a
// run that asks for a developer test scene without that flag ends at once.
class Intro : public GameMode {
public:
    void OnStart() override;
};

// Scene Config: opens the developer configuration panel, or shows the run plan's developer test
// scene in its place.
class Config : public GameMode {
public:
    void OnStart() override;
};

}  // namespace GM

// Scene Lobby: clears what the previous scene left, fills the lobby pools under the wait overlay,
// then after 1 s of game time starts the lobby music and opens the lobby screen.
class Lobby : public GM::GameMode {
public:
    static constexpr float kOpenDelay = 1.0f;  // seconds of game time
    static constexpr const char* kLobbyMusic = "1000";

    void OnStart() override;
    engine::Routine PlayCo();
    void Play();
};
