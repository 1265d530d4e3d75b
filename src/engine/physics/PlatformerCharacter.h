// PlatformerCharacter: the facing of a platformer character. The object looks right at a turn of
// 0 degrees about Y and left at 180 (the game's horizontal mirror), so its colliders and children
// mirror with it; the object carries no other turn. The initial facing is a template setting, taken when the
// object is created.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class PlatformerCharacter : public Component {
public:
    PlatformerCharacter() = default;
    explicit PlatformerCharacter(bool initialFacingRight) : initialFacingRight_(initialFacingRight) {}

    // The facing the character starts with; set on the template, before the object is created.
    bool InitialFacingRight() const { return initialFacingRight_; }
    void SetInitialFacingRight(bool right) { initialFacingRight_ = right; }

    bool IsFacingRight() const { return facingRight_; }
    // Turns the character to the other side.
    void Flip() { Face(!facingRight_); }
    // Turns the character to the side; nothing when it faces that way already.
    void Face(bool right);

    // Takes the initial facing.
    void OnCreate() override;

private:
    void Apply();

    bool initialFacingRight_ = true;
    bool facingRight_ = true;
};

}  // namespace engine
