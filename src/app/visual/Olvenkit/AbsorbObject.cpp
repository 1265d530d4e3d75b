// The fly-to-target prototype's state machine.
#include "app/visual/Olvenkit/AbsorbObject.h"

#include <utility>

namespace Olvenkit {

// Each action calls a virtual hook through this, so a subclass's override runs although the states
// are registered here in the base.
void AbsorbObject::OnCreate() {
    fsm.AddNewState(
        State::Appear, [this] { OnEnterAppear(); }, [this] { OnProcessAppear(); },
        [this] { OnExitAppear(); });
    fsm.AddNewState(
        State::Absorb, [this] { OnEnterAbsorb(); }, [this] { OnProcessAbsorb(); },
        [this] { OnExitAbosrb(); });
    _temp = std::make_unique<Temp>();
}

void AbsorbObject::OnStart() {
    Play(glm::vec3(0.0f), glm::vec3(0.0f, 10.0f, 0.0f), nullptr);
}

void AbsorbObject::Play(glm::vec3 start, glm::vec3 end, Action endAction) {
    startPos = start;
    endPos = end;
    onEnd = std::move(endAction);
    if (_temp) _temp->a = 20;
    // Comes after the points and the end action are stored, because the hooks it leads to read
    // them: the straight kind's OnEnterAbsorb moves to endPos.
    fsm.Transition(State::Appear, true);
}

void AbsorbObject::End() {
    if (onEnd) onEnd();
}

void AbsorbObject::OnUpdate() {
    if (SimpleState<State>* current = fsm.GetState(fsm.curState)) current->Process();
}

}  // namespace Olvenkit
