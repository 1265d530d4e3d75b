// UIWorldCameraPort: how the UI framework finds the camera that draws the world-space UI (the
// battle HUD owns that camera and installs the answer).
#pragma once

#include "engine/render/Camera.h"
#include "foundation/LogEx.h"

class UIWorldCameraPort {
public:
    virtual ~UIWorldCameraPort() = default;
    // The world-space UI camera; null when the scene has none.
    virtual engine::Camera* cam() {
        LogEx::W(Log::UI,
                 "the battle HUD has not installed its world-space UI camera: screen points are read as "
                 "points of an overlay canvas");
        return nullptr;
    }
};
