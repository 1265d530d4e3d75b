// SingletonMono<T>: the game-wide scene manager that is found or created on first use and lives for
// the whole run (kept across scene loads).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "foundation/QuitFlag.h"

// T derives from SingletonMono<T>. A T placed in a scene registers itself when it is created; a
// second T created while one is stored destroys its own scene object without starting up.
// After the application's quit hook nothing is searched or created any more.
template <class T>
class SingletonMono : public engine::Component {
public:
    // The stored instance; else the first T on an active object of the loaded scenes; else a new
    // object named after T's full type name holding a new T, kept across scene loads. Null once
    // the application is quitting and no live instance is stored.
    static T* In() {
        if (T* live = instance.Get()) return live;
        if (applicationIsQuitting.IsSet()) return nullptr;
        instance = engine::Object::FindFirstOfType<T>();
        if (!instance) {
            engine::Object* object = engine::Object::Create(engine::TypeName<T>());
            T* made = object->AddComponent<T>();  // its creation hook registers it
            instance = made;
            engine::Object::KeepAcrossLoads(object);
        }
        return instance.Get();
    }
    // Whether a live instance is stored; never searches or creates.
    static bool HasInstance() { return instance.Get() != nullptr; }
    static bool IsDestroyed() { return !HasInstance(); }

    // Registers the first T and keeps it across loads; a later one destroys its own object.
    // Managers that override it call this first and return when it destroyed the object.
    void OnCreate() override {
        T* stored = instance.Get();
        if (stored == nullptr) {
            instance = static_cast<T*>(this);
            engine::Object::KeepAcrossLoads(Owner());
        } else if (stored != this) {
            engine::Object::Destroy(Owner());
            return;
        }
        OnAwake();
    }
    // The manager's own start-up, once per registered instance.
    virtual void OnAwake() {}
    void OnQuit() override { applicationIsQuitting.Set(); }

protected:
    SingletonMono() = default;

private:
    static inline engine::Ref<T> instance;
    static inline FoundationDetail::QuitFlag applicationIsQuitting;
};
