// PoolBindings: the element kind and create function behind each pool key. The subsystem that owns
// a pooled kind binds it once at start-up (its own registration list); the pool set-up then makes
// and fills that key's pool through the binding. A key bound to two different kinds is a wiring
// fault: the second binding is refused with a log line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "app/PoolObjectFactory.h"
#include "app/Velmora/PoolingSystem/Pool.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolPlan.h"
#include "engine/core/TypeName.h"

class PoolBindings {
public:
    struct Binding {
        std::string key;
        std::string kindName;
        std::type_index kind = typeid(void);
        // Creates (or finds) the key's pool in the registry and runs the preloads; false when the
        // registry already holds that key with another element kind.
        std::function<bool(const PoolPlan& plan)> fill;
    };

    // T is the element kind every take and put of the key uses; create makes one instance.
    // Binding a key again with the same kind replaces the create function (start-up may run more
    // than once in one process); with another kind it is refused (false, logged).
    template <class T>
    static bool Bind(std::string key, typename Velmora::PoolingSystem::Pool<T>::CreateFunc create) {
        Binding binding;
        binding.key = key;
        binding.kindName = std::string(engine::TypeName<T>());
        binding.kind = typeid(T);
        binding.fill = [create = std::move(create)](const PoolPlan& plan) {
            auto* pool = Velmora::PoolingSystem::PoolMan::In()->CreatePool<T>(plan.key, create);
            if (pool == nullptr) return false;
            for (const PoolPreload& preload : plan.preloads)
                pool->Preload(preload.templateName, preload.param, preload.count);
            return true;
        };
        return Add(std::move(binding));
    }
    // The same with PoolObjectFactory::Create<T>: a template instance's root T, nothing more.
    template <class T>
    static bool Bind(std::string key) {
        return Bind<T>(std::move(key),
                       [](const std::string& name, const Velmora::PoolingSystem::PoolParam& param) {
                           return PoolObjectFactory::Create<T>(name, param);
                       });
    }

    // The binding of the key, or none.
    static const Binding* Find(std::string_view key);
    static bool Unbind(std::string_view key);
    // Forgets every binding (tests).
    static void Clear();
    // Bound keys in binding order.
    static std::vector<std::string> Keys();

private:
    static bool Add(Binding binding);
};
