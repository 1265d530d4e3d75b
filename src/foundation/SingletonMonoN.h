// SingletonMonoN<T>: found or created like SingletonMono<T>, but a T registers nothing itself: a T
// placed in a scene becomes the instance only when In finds it.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "foundation/QuitFlag.h"

template <class T>
class SingletonMonoN : public engine::Component {
public:
    // The stored instance; else the first T on an active object of the loaded scenes; else a new
    // object named after T's full type name holding a new T, kept across scene loads. Null once
    // the application is quitting and no live instance is stored.
    static T* In() {
        if (T* live = _instance.Get()) return live;
        if (_applicationIsQuitting.IsSet()) return nullptr;
        _instance = engine::Object::FindFirstOfType<T>();
        if (!_instance) {
            engine::Object* object = engine::Object::Create(engine::TypeName<T>());
            T* made = object->AddComponent<T>();
            _instance = made;
            engine::Object::KeepAcrossLoads(object);
        }
        return _instance.Get();
    }
    static bool IsDestroyed() { return _instance.Get() == nullptr; }
    static bool HasInstance() { return !IsDestroyed(); }

    // Only starts the manager up: no registration and no duplicate check.
    void OnCreate() final { OnAwake(); }
    void OnQuit() override { _applicationIsQuitting.Set(); }
    virtual void OnAwake() {}

protected:
    SingletonMonoN() = default;

private:
    static inline engine::Ref<T> _instance;
    static inline FoundationDetail::QuitFlag _applicationIsQuitting;
};
