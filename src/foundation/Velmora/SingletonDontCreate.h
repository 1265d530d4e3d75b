// Velmora::SingletonDontCreate<T>: the first T constructed anywhere becomes the instance; nothing
// here constructs one.
#pragma once

namespace Velmora {

template <class T>
class SingletonDontCreate {
public:
    virtual ~SingletonDontCreate() {
        // A T that goes away must not stay reachable as the instance.
        if (InInstance == this) InInstance = nullptr;
    }

    // The stored object, or null before any T was constructed (or after Clear).
    static T* Instance() { return static_cast<T*>(InInstance); }
    static bool IsValid() { return InInstance != nullptr; }
    virtual void Clear() { InInstance = nullptr; }

protected:
    SingletonDontCreate() {
        if (InInstance == nullptr) InInstance = this;
    }
    SingletonDontCreate(const SingletonDontCreate&) : SingletonDontCreate() {}
    SingletonDontCreate& operator=(const SingletonDontCreate&) { return *this; }

private:
    static inline SingletonDontCreate* InInstance = nullptr;
};

}  // namespace Velmora
