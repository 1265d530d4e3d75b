// TrapFactory: the create function of the "Trap" pool, and the helper that lays out a trap
// template (the anchors and companions every trap kind has).
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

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

    // A top-figure trap hangs from its tile's ceiling holder, this far over the floor it serves
    // (the tile's holders sit 1.6 over and 2 under the tile's centre).
    static constexpr float kHangHeight = 3.6f;
    // A hanging kind's sensing zone reaches from that floor up to just inside the slab it hangs
    // from: the monsters of the floor above stand 0.4 over the holder and stay out of it.
    static constexpr float kHangZoneTop = 0.2f;
    static glm::vec2 HangingZoneSize(float width) { return {width, kHangHeight + kHangZoneTop}; }
    static glm::vec2 HangingZoneOffset() { return {0.0f, (kHangZoneTop - kHangHeight) * 0.5f}; }
    // Mirrors the anchors "body", "head" and "headup" of a hanging kind to under its holder, so that
    // the trap counts as standing on the floor it hangs over (the stage reads its floor from body).
    static void HangAnchors(engine::Object& root);
};
