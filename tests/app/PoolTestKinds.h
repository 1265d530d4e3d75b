// Pooled test components and a create function that counts what it makes, for the pool tests.
#pragma once

#include <string>
#include <vector>

#include "app/OutPoolMan.h"
#include "app/Velmora/PoolingSystem/IPooler.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace PoolTestKinds {

constexpr const char* kKey = "Thing";

// Records its create parameter, where its enable hooks ran, and the order of recycles.
class Thing : public engine::Component, public Velmora::PoolingSystem::IPooler {
public:
    static inline std::vector<std::string> recycled;

    std::string param;
    engine::Object* parentAtEnable = nullptr;
    int enables = 0;
    int disables = 0;
    bool registerWhenOut = false;  // an effect-like kind: listed with OutPoolMan while out

    void OnEnable() override {
        ++enables;
        parentAtEnable = Owner()->Parent();
        if (registerWhenOut) OutPoolMan::In()->Add(this);
    }
    void OnDisable() override { ++disables; }
    void Recycle() override {
        recycled.push_back(Owner()->Name() + ":" + param);
        if (registerWhenOut) OutPoolMan::In()->Remove(this);
        Velmora::PoolingSystem::PoolMan::In()->Put<Thing>(kKey, this);
    }
};

// A create function that makes a bare object with a Thing and records every call.
struct CountingCreate {
    std::vector<std::string> calls;  // "template:param"
    bool registerWhenOut = false;

    Velmora::PoolingSystem::Pool<Thing>::CreateFunc Function() {
        return [this](const std::string& templateName, const Velmora::PoolingSystem::PoolParam& param) {
            calls.push_back(templateName + ":" + param.value_or("none"));
            engine::Object* object = engine::Object::Create("made-" + templateName);
            auto* thing = object->AddComponent<Thing>();
            thing->param = param.value_or("none");
            thing->registerWhenOut = registerWhenOut;
            return thing;
        };
    }
};

}  // namespace PoolTestKinds
