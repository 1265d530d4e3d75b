// MonsterBodyController: knock-back steps, the one-frame collision switch and hit look-ups.
#include "battle/world/Controller/MonsterBodyController.h"

#include "battle/world/Monster.h"

// Adds timed sideways pushes to the platformer body and gives access to its ray hits.
// KnockbackSmooth starts a routine that sets a new horizontal force at each step, and knockbackCo
// holds it so that a later push or DeActivate can stop it. DeActivate also turns collisions on
// again, which covers a collision switch cut short before its last line.
MonsterBodyController::MonsterBodyController(const MonsterBodyController& other)
    : engine::PlatformerBody(other), _monster(other._monster) {}

void MonsterBodyController::Init(Monster* monster) {
    _monster = monster;
}

Monster* MonsterBodyController::monster() const {
    // The cast holds because Init, which takes a Monster, is the only place that assigns the
    // reference apart from copying.
    return static_cast<Monster*>(_monster.Get());
}

void MonsterBodyController::DeActivate() {
    StopKnockBack();
    CollisionsOn();
}

void MonsterBodyController::KnockbackSmooth(float power, float duration, int divCount) {
    SetHorizontalForce(0.0f);
    StopKnockBack();
    knockbackCo = StartRoutine(KnockbackSmoothCo(power, duration, divCount));
}

engine::Routine MonsterBodyController::KnockbackSmoothCo(float power, float duration, int divCnt) {
    // A count of zero or less gives no division and no steps; KnockbackSmooth has then just
    // cleared the force. For power 10, 0.5 seconds and 4 steps, the share is 2.5 and the forces
    // are 2.75, 2.75, 2.25 and 2.25, each held for 0.125 seconds.
    const float share = divCnt > 0 ? power / static_cast<float>(divCnt) : 0.0f;
    const float step = divCnt > 0 ? duration / static_cast<float>(divCnt) : 0.0f;
    for (int i = 0; i < divCnt; ++i) {
        // Harder at first, softer towards the end.
        SetHorizontalForce(share * (i < divCnt / 2 ? 1.1f : 0.9f));
        co_await engine::wait::Seconds(step);
    }
}

void MonsterBodyController::StopKnockBack() {
    if (knockbackCo.IsRunning()) StopRoutine(knockbackCo);
    knockbackCo = engine::Routine();
}

engine::Routine MonsterBodyController::DisableCollisionsNextFrame() {
    CollisionsOff();
    co_await engine::wait::EndOfFrame();
    CollisionsOn();
}

const std::vector<engine::BodyContact>* MonsterBodyController::GetHittedAll(RaycastDirection dir) const {
    switch (dir) {
        case RaycastDirection::up:
            return &AboveHits();
        case RaycastDirection::down:
            return &BelowHits();
        case RaycastDirection::left:
        // Both sides share one list, so a caller that needs just one side has to tell the contacts
        // apart itself.
        case RaycastDirection::right:
            return &SideHits();
    }
    return nullptr;
}
