// FaderCamera: the camera the screen fader's canvas draws over, on Port<FaderCamera>. The battle
// scenes install theirs when a stage starts; the default gives none, so the fader is drawn as a
// screen overlay.
#pragma once

namespace engine {
class Camera;
}

class FaderCamera {
public:
    virtual ~FaderCamera() = default;
    // Asked each time the fader opens; null while there is no world camera.
    virtual engine::Camera* WorldCamera() const { return nullptr; }
};
