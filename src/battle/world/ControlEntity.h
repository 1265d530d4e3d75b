// ControlEntity: a monster's movement component. It bundles the platformer pieces on the
// monster's object (the character's facing, the body, the walk with its flight, the jump) and
// passes the monster's lifecycle on to them.
#pragma once

#include "battle/world/MonEntityBase.h"
#include "engine/core/Ref.h"

namespace engine {
class PlatformerCharacter;
}
namespace Controller {
class MovementController;
}
class JumpController;
class MonsterBodyController;

class ControlEntity : public MonEntityBase {
public:
    // Set on the template; a piece left unset is looked up on the monster's object at Init.
    engine::Ref<engine::PlatformerCharacter> character;
    engine::Ref<MonsterBodyController> bodyCon;
    engine::Ref<Controller::MovementController> movement;
    engine::Ref<JumpController> jump;

    ControlEntity() = default;
    ControlEntity(const ControlEntity& other);

    // Binds the pieces to the monster; the facing at activation is the character's initial one.
    void Init(Monster* owner) override;
    // The monster turns to its initial facing.
    void Activate() override;
    // Walking stops, the knock-back and the jump routines end and collisions are back on.
    void DeActivate() override;
    void Fin() override;
    // Nothing to do each frame: the pieces move in the physics step.
    void Process() {}
};
