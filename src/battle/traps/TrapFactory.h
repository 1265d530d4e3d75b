// TrapFactory: the create function of the "Trap" pool, and the helper that lays out a trap
// template (the anchors and companions every trap kind has).
#pragma once

#include <functional>
#include <string>

#include "app/GameFactory.h"
#include "app/TemplateRegistry.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

class Trap;
namespace engine {
class Object;
}

class TrapFactory : public GameFactory {
public:
    // Adds the kind's Trap component (and its kind-specific parts) to the template root.
    using KindBuilder = std::function<Trap*(engine::Object& root)>;

    // A new instance of the template with no parent, its trap initialised with the parameter's
    // text (the trap id the pool preloads it for). None when the template is not registered or has
    // no trap (logged, nothing left behind); a missing parameter is logged and gives an empty id.
    static Trap* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param);
    // Binds the "Trap" pool key to the trap kind and this create function (start-up, once).
    static bool Register();
    // A trap template under "Prefabs/Battle/Trap/<name>": the kind's trap on the root, the anchors
    // "body", "head" and "headup", the drawing on the child "render", and the AI, action counter,
    // buff container, decoration and audio companions.
    static TemplateRegistry::Entry Template(const std::string& name, KindBuilder addKind);
    // The trap templates of this folder: the plain trap "Trap" (no attack of its own).
    static TemplateRegistry::List Templates();
};
