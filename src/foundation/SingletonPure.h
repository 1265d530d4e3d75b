// SingletonPure<T>: a plain manager object made on first use with T's public parameterless
// constructor and initialised right after it is stored.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

template <class T>
class SingletonPure {
public:
    virtual ~SingletonPure() = default;

    // The instance; the first call (and the first after Destroy) constructs and initialises one.
    // The object is stored before Initialize runs, so In reached from inside Initialize returns it.
    static T& In() {
        static_assert(std::is_default_constructible_v<T>,
                      "SingletonPure<T> needs a public parameterless constructor");
        if (!instance) {
            instance = std::make_shared<T>();
            instance->Initialize();
        }
        return *instance;
    }
    // True while an instance is stored (for tests and shutdown code; In always makes one).
    static bool HasInstance() { return instance != nullptr; }

    virtual void Initialize() {}
    // Forgets the instance; the next In makes a fresh one. The old object stays allocated until the
    // program ends, so references taken from it before (also the caller of this) remain valid.
    virtual void Destroy() {
        if (instance) Retired().push_back(std::move(instance));
        instance = nullptr;
    }

private:
    static std::vector<std::shared_ptr<T>>& Retired() {
        static std::vector<std::shared_ptr<T>> retired;
        return retired;
    }
    static inline std::shared_ptr<T> instance;
};
