// SingletonMonoDontCreate<T>: a manager kept across scene loads that registers itself when created
// and is never searched for or created.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

template <class T>
class SingletonMonoDontCreate : public engine::Component {
public:
    static T* In() { return _instance.Get(); }

    // Registers the first T and keeps it across loads; a later one destroys its own object.
    void OnCreate() final {
        T* stored = _instance.Get();
        if (stored == nullptr) {
            _instance = static_cast<T*>(this);
            engine::Object::KeepAcrossLoads(Owner());
        } else if (stored != this) {
            engine::Object::Destroy(Owner());
            return;
        }
        OnAwake();
    }
    virtual void OnAwake() {}
    void OnQuit() override {}

protected:
    SingletonMonoDontCreate() = default;

private:
    static inline engine::Ref<T> _instance;
};
