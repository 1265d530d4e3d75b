// ControlEntity: binding and lifecycle of a monster's movement pieces.
#include "battle/world/ControlEntity.h"

#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/PlatformerCharacter.h"
#include "foundation/LogEx.h"

namespace {

// The template's piece, or the first one on the monster's object and its children.
template <class T>
void Find(engine::Ref<T>& piece, const Monster* monster, const char* what) {
    // A piece that is already set wins and is not looked up again, so calling Init a second time
    // keeps the earlier bindings.
    if (piece.Get() != nullptr || monster == nullptr || monster->Owner() == nullptr) return;
    piece = monster->Owner()->GetComponentInChildren<T>(true);
    if (piece.Get() == nullptr)
        LogEx::E(Log::Battle, "{0}: the monster has no {1}", monster->Owner()->Name(), what);
}

}  // namespace

ControlEntity::ControlEntity(const ControlEntity& other) = default;

// The base runs first because the flight, reached through the walk's Init, asks this entity for
// its monster. All four look-ups come before any piece is initialised. A piece that isn't found is
// logged and then skipped here and in the other lifecycle calls.
void ControlEntity::Init(Monster* owner) {
    MonEntityBase::Init(owner);
    Find(character, owner, "platformer character");
    Find(bodyCon, owner, "body controller");
    Find(movement, owner, "movement controller");
    Find(jump, owner, "jump controller");

    const engine::PlatformerCharacter* facing = character.Get();
    // A missing character counts as facing right, the same default that
    // MovementController::IsFacingRight uses.
    const int initDir = facing == nullptr || facing->InitialFacingRight() ? 1 : -1;
    if (auto* walk = movement.Get()) walk->Init(this, initDir);
    if (auto* jumper = jump.Get()) jumper->Init(this);
    if (auto* body = bodyCon.Get()) body->Init(owner);
}

void ControlEntity::Activate() {
    if (auto* walk = movement.Get()) walk->Activate();
    if (auto* jumper = jump.Get()) jumper->Activate();
}

void ControlEntity::DeActivate() {
    if (auto* walk = movement.Get()) walk->DeActivate();
    if (auto* body = bodyCon.Get()) body->DeActivate();
    if (auto* jumper = jump.Get()) jumper->DeActivate();
}

// The jump's Fin repeats its DeActivate, which is harmless after an earlier DeActivate because
// routines are stopped only while running.
void ControlEntity::Fin() {
    if (auto* walk = movement.Get()) walk->Fin();
    if (auto* jumper = jump.Get()) jumper->Fin();
}
