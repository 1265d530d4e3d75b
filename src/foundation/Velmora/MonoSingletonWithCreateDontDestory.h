// Velmora::MonoSingletonWithCreateDontDestory<T>: the self-creating service that always answers,
// kept across scene loads. There is no quit flag: In searches or creates whenever nothing is stored.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Velmora {

template <class T>
class MonoSingletonWithCreateDontDestory : public engine::Component {
public:
    // The stored instance; else the first T on an active object of the loaded scenes; else a new
    // object "Singleton of <full type name>" holding a new T.
    static T* In() {
        if (T* live = _in.Get()) return live;
        _in = engine::Object::FindFirstOfType<T>();
        if (!_in) {
            engine::Object* object = engine::Object::Create("Singleton of " + engine::TypeName<T>());
            T* made = object->AddComponent<T>();  // its creation hook stores it and keeps the object
            _in = made;
        }
        return _in.Get();
    }
    static bool IsValid() { return _in.Get() != nullptr; }

    // Stores the first T; the stored one's object is kept across loads. A second T lives on unstored.
    void OnCreate() override {
        if (!_in) _in = static_cast<T*>(this);
        engine::Object::KeepAcrossLoads(_in->Owner());
    }
    // Whichever T goes away, the reference is cleared and the next In searches again.
    void OnDestroy() override { _in = nullptr; }
    void OnQuit() override { _in = nullptr; }

protected:
    MonoSingletonWithCreateDontDestory() = default;

private:
    static inline engine::Ref<T> _in;
};

}  // namespace Velmora
