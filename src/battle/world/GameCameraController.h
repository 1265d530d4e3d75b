// GameCameraController: the battle camera's zoom in and out. The stage manager holds the scene's
// one; the zooms come with the battle camera.
#pragma once

#include "engine/core/Component.h"

class GameCameraController : public engine::Component {
protected:
    GameCameraController() = default;
    GameCameraController(const GameCameraController& other) : engine::Component(other) {}
};
