// The monster pool's create function and the monster templates.
#include "battle/world/MonsterFactory.h"

#include <glm/glm.hpp>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/RenderEntity.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace {

engine::Object* Child(engine::Object& parent, const char* name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

// One monster: the unit on the root with its actives and HUD anchors; the drawing on its own child
// so that moving the drawing (a dig sinking it) leaves the body where it is. `height` is the
// height of the figure in units; the anchors sit relative to it.
TemplateRegistry::Entry MonsterTemplate(const char* name, float height) {
    return {std::string("Prefabs/Battle/Monster/") + name, [height](engine::Object& root) {
                auto* monster = root.AddComponent<Monster>();
                Child(root, "body", {0, height * 0.4f, 0});
                Child(root, "head", {0, height * 0.8f, 0});
                engine::Object* headUp = Child(root, "headup", {0, height * 1.1f, 0});
                monster->SetHeadUpDisplayHolder(headUp);

                engine::Object* drawing = Child(root, "render", {0, 0, 0});
                Child(*drawing, "fireBone", {height * 0.3f, height * 0.5f, 0});
                monster->render = drawing->AddComponent<RenderEntity>();
                drawing->AddComponent<FxRenderer>();
                monster->eventHandler = drawing->AddComponent<MonsterAnimEventEntity>();
                monster->activeController = root.AddComponent<MonsterActiveEntity>();

                // Above the head-up anchor: hit-point bar lowest, then gold, mana, damage, log.
                auto* hud = root.AddComponent<MonsterHudHolder>();
                hud->SetAnchors(Child(*headUp, "log", {0, 0.8f, 0}), Child(*headUp, "dmg", {0, 0.6f, 0}),
                                Child(*headUp, "gold", {0, 0.2f, 0}), Child(*headUp, "mana", {0, 0.4f, 0}),
                                Child(*headUp, "hp", {0, 0, 0}));
            }};
}

}  // namespace

Monster* MonsterFactory::Create(const std::string& prefabName,
                                const Velmora::PoolingSystem::PoolParam& param) {
    Monster* monster = CreateComponent<Monster>(prefabName);
    if (monster == nullptr) return nullptr;
    if (!param.has_value())
        LogEx::E(Log::Battle, "MonsterFactory: {0} was made without a monster id", prefabName);
    monster->Init(param.value_or(std::string()));
    return monster;
}

bool MonsterFactory::Register() {
    return PoolBindings::Bind<Monster>(PoolFactory::MONSTER, &MonsterFactory::Create);
}

TemplateRegistry::List MonsterFactory::Templates() {
    return {MonsterTemplate("MonsterLand", 1.5f), MonsterTemplate("MonsterSky", 1.5f),
            MonsterTemplate("MonsterBoss", 3.0f)};
}
