// Velmora::MonoSingletonDontDestory<T>: found by search like MonoSingleton<T>, and the stored
// instance's object is kept across scene loads.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Velmora {

template <class T>
class MonoSingletonDontDestory : public engine::Component {
public:
    static T* In() {
        if (T* live = _in.Get()) return live;
        _in = engine::Object::FindFirstOfType<T>();
        return _in.Get();
    }
    static bool IsValid() { return In() != nullptr; }

    void OnCreate() override {
        if (!_in) _in = static_cast<T*>(this);
        engine::Object::KeepAcrossLoads(_in->Owner());
    }
    void OnDestroy() override { _in = nullptr; }
    void OnQuit() override { _in = nullptr; }

protected:
    MonoSingletonDontDestory() = default;

private:
    static inline engine::Ref<T> _in;
};

}  // namespace Velmora
