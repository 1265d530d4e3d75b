// Velmora::MonoSingleton<T>: a scene manager found by search and never created.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmora {

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The stored instance, else the first T on an active object of the loaded scenes (stored).
    static T* In() {
        if (T* live = _in.Get()) return live;
        _in = engine::Object::FindFirstOfType<T>();
        return _in.Get();
    }
    // May search, since it asks In.
    static bool IsValid() { return In() != nullptr; }

    void OnCreate() override {
        if (!_in) _in = static_cast<T*>(this);
    }
    void OnDestroy() override { _in = nullptr; }

protected:
    MonoSingleton() = default;

private:
    static inline engine::Ref<T> _in;
};

}  // namespace Velmora
