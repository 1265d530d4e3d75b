// Velmora::MonoSingletonWithCreate<T>: found or created like MonoSingletonWithCreateDontDestory<T>,
// but bound to its scene (nothing is kept across loads).
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace Velmora {

// Hands out one stored component per T: In returns the live instance, else searches the loaded
// scenes, else creates an object to carry a new one. Creation and destruction hooks keep the
// shared reference current.
template <class T>
class MonoSingletonWithCreate : public engine::Component {
public:
    static T* In() {
        if (T* live = _in.Get()) return live;
        _in = engine::Object::FindFirstOfType<T>();
        if (!_in) {
            engine::Object* object = engine::Object::Create("Singleton of " + engine::TypeName<T>());
            T* made = object->AddComponent<T>();
            _in = made;
        }
        return _in.Get();
    }
    // Only looks at the stored reference, so asking neither searches nor creates.
    static bool IsValid() { return _in.Get() != nullptr; }

    void OnCreate() override {
        if (!_in) _in = static_cast<T*>(this);
    }
    void OnDestroy() override { _in = nullptr; }

protected:
    MonoSingletonWithCreate() = default;

private:
    static inline engine::Ref<T> _in;
};

}  // namespace Velmora
