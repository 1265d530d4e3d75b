// Olvenkit::AbsorbObject: the base of a fly-to-target prototype: an object that appears, then is
// drawn to an end point, each phase a state of a small state machine whose hooks subclasses fill.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "foundation/SimpleStateMachine.h"

namespace Olvenkit {

// A scratch value of the prototype.
class Temp {
public:
    int32_t a = 10;
};

class AbsorbObject : public engine::Component {
public:
    enum class State : int32_t { Appear = 0, Absorb = 1 };
    using Action = std::function<void()>;

    glm::vec3 startPos{0.0f};
    glm::vec3 endPos{0.0f};
    Action onEnd;
    SimpleStateMachine<State> fsm;
    Temp* temp() const { return _temp.get(); }

    AbsorbObject() = default;
    // A copy keeps the two points; its machine and scratch value are made when it is created.
    AbsorbObject(const AbsorbObject& other)
        : engine::Component(other), startPos(other.startPos), endPos(other.endPos) {}

    // Keeps the points and the end action, and enters Appear again even when it is there.
    virtual void Play(glm::vec3 start, glm::vec3 end, Action endAction);
    // Runs the end action when there is one.
    virtual void End();
    virtual void OnEnterAppear() {}
    virtual void OnProcessAppear() {}
    virtual void OnExitAppear() {}
    virtual void OnEnterAbsorb() {}
    virtual void OnProcessAbsorb() {}
    virtual void OnExitAbosrb() {}

    void OnCreate() override;
    // The first time: from the origin to (0, 10, 0), with no end action.
    void OnStart() override;
    // The current state's process action, when that state is registered.
    void OnUpdate() override;

private:
    std::unique_ptr<Temp> _temp;
};

}  // namespace Olvenkit
