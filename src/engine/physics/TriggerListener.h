// TriggerListener: the interface a component implements to hear trigger enter and exit of the
// colliders on its own object (struct Zone : engine::Component, engine::TriggerListener).
//
// A pair of colliders on different objects, at least one of them a trigger, enters when their
// shapes start to overlap and exits when they stop (see PhysicsWorld.h for when and in which
// order). Each side hears it: the listeners on the object of one collider get the other collider.
// An object with two colliders in one zone gives two enters, one per collider. Only listeners
// that are enabled on an active, living object are called.
#pragma once

namespace engine {

class Collider;

class TriggerListener {
public:
    virtual ~TriggerListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
