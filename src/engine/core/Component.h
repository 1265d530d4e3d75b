// Component: behaviour attached to a scene object, with the hooks the runtime calls.
//
// Hook order: OnCreate, OnEnable (each time it becomes active and enabled), OnStart (once, in the
// frame's start step before its first OnUpdate), OnUpdate and OnLateUpdate (each frame while active
// and enabled), OnDisable, OnDestroy; OnQuit and OnPause(bool) reach every live component.
// Components are copied member-wise when their object is copied: hold other objects through Ref<T>
// so that references inside a copied tree point into the copy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Object;
class Transform;
class Routine;

namespace detail {
class World;
class Scheduler;
struct RoutineState;

// The per-frame hooks a component's class overrides; the runtime calls no others.
struct FrameHooks {
    bool update = true;
    bool lateUpdate = true;
};
}  // namespace detail

class Component : public Lifetime {
public:
    Component() = default;
    // A copy starts as a new component: only the enabled flag is copied.
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Object* Owner() const { return owner_; }
    Transform& Tf() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // The full type name with namespaces joined by dots ("Velmora.PoolingSystem.PoolMan").
    const std::string& TypeName() const;

    // Destroys this component (not its object): at once for Ref and hooks, freed at the end of the frame.
    static void Destroy(Component* component);

    // Routines owned by this component. The first step runs inside the call, up to its first wait.
    // They stop when the object is deactivated or destroyed; disabling the component alone does not stop them.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Shortcuts to the owner's look-ups; defined in engine/core/Object.h, which a caller includes.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnQuit() {}
    virtual void OnPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class detail::World;
    friend class detail::Scheduler;
    friend struct detail::RoutineState;
    friend class Routine;

    using Cloner = Component* (*)(const Component&);

    Object* owner_ = nullptr;
    const std::string* typeName_ = nullptr;
    Cloner cloner_ = nullptr;
    size_t sequence_ = 0;  // place in the runtime's component list (creation order)
    size_t updateSlot_ = 0;      // places in the runtime's OnUpdate and OnLateUpdate lists
    size_t lateUpdateSlot_ = 0;
    detail::FrameHooks hooks_;
    bool enabled_ = true;
    bool created_ = false;     // OnCreate has run
    bool live_ = false;        // OnEnable has run and OnDisable not yet
    bool started_ = false;     // OnStart has run
    bool startQueued_ = false;
    bool destroyed_ = false;       // destroyed itself or with its object
    bool destroyedAlone_ = false;  // destroyed by Component::Destroy: no longer found by look-ups
    bool destroyHookRan_ = false;
    std::vector<detail::RoutineState*> routines_;
};

}  // namespace engine
