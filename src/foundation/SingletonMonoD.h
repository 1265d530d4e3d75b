// SingletonMonoD<T>: the scene-bound manager that lives and dies with its scene. Nothing searches
// for it or creates it: In is null until the scene's T has been created.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

template <class T>
class SingletonMonoD : public engine::Component {
public:
    // The stored instance; null before the scene's T exists and after its object is destroyed.
    static T* In() { return _instance.Get(); }
    static bool HasInstance() { return In() != nullptr; }

    // Registers the first T (not kept across loads); a later one destroys its own object.
    void OnCreate() final {
        T* stored = _instance.Get();
        if (stored == nullptr) {
            _instance = static_cast<T*>(this);
        } else if (stored != this) {
            engine::Object::Destroy(Owner());
            return;
        }
        OnAwake();
    }
    virtual void OnAwake() {}
    // Forgets the instance. A refused duplicate going away leaves the registered one in place:
    // nothing would ever find that one again, since In does not search.
    void OnDestroy() override {
        if (_instance.GetEvenIfDead() == this) _instance = nullptr;
    }

protected:
    SingletonMonoD() = default;

private:
    static inline engine::Ref<T> _instance;
};
