// Velmora::Singleton<T>: a plain object made with T's public parameterless constructor on first use,
// without a lock (main thread only).
#pragma once

#include <memory>
#include <vector>

namespace Velmora {

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!InInstance) InInstance = std::make_shared<T>();
        return *InInstance;
    }
    static bool IsValid() { return InInstance != nullptr; }
    // Forgets the instance; the old object stays allocated until the program ends.
    virtual void Clear() {
        if (InInstance) Retired().push_back(std::move(InInstance));
        InInstance = nullptr;
    }

private:
    static std::vector<std::shared_ptr<T>>& Retired() {
        static std::vector<std::shared_ptr<T>> retired;
        return retired;
    }
    static inline std::shared_ptr<T> InInstance;
};

}  // namespace Velmora
