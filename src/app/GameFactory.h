// GameFactory: the base of the factories that turn a template name into a new instance of a
// registered template (ResourceMan). The derived factories' create functions are what the pools
// are made with.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "foundation/LogEx.h"

class GameFactory : public engine::Component {
public:
    // A new instance of the template under holder (at the scene root when none), with the
    // template's own local placement; none when the template is not registered (logged).
    static engine::Object* Create(std::string_view prefabName, engine::Object* holder);

protected:
    // A new instance with no parent, and its root's T. A root without a T is logged and the
    // instance destroyed at once, so nothing is left behind in the scene; none then.
    template <class T>
    static T* CreateComponent(std::string_view prefabName) {
        engine::Object* instance = Create(prefabName, nullptr);
        if (instance == nullptr) return nullptr;
        if (T* component = instance->GetComponent<T>()) return component;
        LogEx::E(Log::Resources, "the template {0} has no {1}", prefabName, engine::TypeName<T>());
        engine::Object::Destroy(instance);
        return nullptr;
    }
};
