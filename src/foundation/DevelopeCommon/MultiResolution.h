// MultiResolution: letterboxes its camera to a fixed aspect ratio when it is created, with bands
// above and below on narrower screens and left and right on wider ones.
#pragma once

#include "engine/core/Component.h"

namespace DevelopeCommon {

class MultiResolution : public engine::Component {
public:
    float widthaspect = 16;
    float heightaspect = 9;

    void OnCreate() override;
};

}  // namespace DevelopeCommon
