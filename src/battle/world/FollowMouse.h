// FollowMouse: a developer software cursor: while enabled the system cursor is hidden and the
// object stands at the mouse's screen position; no game code reaches it.
#pragma once

#include "engine/core/Component.h"

class FollowMouse : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};
