// TrapSellChecker: a trap's touch target: a tap on the trap reaches the battle rules' TouchTrap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;

class TrapSellChecker : public engine::Component {
public:
    TrapSellChecker() = default;
    TrapSellChecker(const TrapSellChecker& other) : engine::Component(other), trap_(other.trap_) {}

    Trap* trap() const { return trap_.Get(); }
    void Init(Trap* owner) { trap_ = owner; }
    void Fin() {}

    // The touch handlers; each answers that the touch was taken.
    bool OnEnter();
    bool OnExit() { return true; }
    bool OnDrag() { return true; }

private:
    engine::Ref<Trap> trap_;
};
