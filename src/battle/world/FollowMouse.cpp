// FollowMouse: the software cursor placed each frame at the mouse.
#include "battle/world/FollowMouse.h"

#include "engine/core/Object.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

void FollowMouse::OnEnable() {
    engine::Cursor::SetVisible(false);
}

void FollowMouse::OnDisable() {
    engine::Cursor::SetVisible(true);
}

// Screen pixels, as the overlay canvas it sits on reads them.
void FollowMouse::OnUpdate() {
    Owner()->Tf().SetPosition(glm::vec3(engine::Input::MousePosition(), 0.0f));
}
