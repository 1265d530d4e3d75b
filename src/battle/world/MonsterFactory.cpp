// The monster pool's create function and the monster templates.
#include "battle/world/MonsterFactory.h"

#include <glm/glm.hpp>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/hud/HPBarController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/JumpController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/MonsterBuffContainer.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/RenderEntity.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerCharacter.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "foundation/LogEx.h"

namespace {

engine::Object* Child(engine::Object& parent, const char* name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

// One monster: the unit, its movement pieces, behaviour, combat with its buffs, actives and HUD
// anchors on the root; the drawing (skeleton, effects, animation events) on its own child so that
// moving the drawing (a dig sinking it) leaves the body where it is. `height` is the height of the
// figure in units; the body box and the anchors sit relative to it. The skeleton data comes from
// the monster's animation row when the monster is initialised and activated.
// A flyer (`flies`) goes over wall traps: only the floor-end walls stop it. Solid to it, a wall
// trap's top would be the ground it keeps its cruising height over, lifting it into the floor above
// where it never meets the way down.
TemplateRegistry::Entry MonsterTemplate(const char* name, float height, bool flies = false) {
    return {std::string("Prefabs/Battle/Monster/") + name, [height, flies](engine::Object& root) {
                root.SetTag("Monster");
                root.SetLayer(BattleLayers::Monster);
                auto* monster = root.AddComponent<Monster>();
                Child(root, "body", {0, height * 0.4f, 0});
                Child(root, "head", {0, height * 0.8f, 0});
                engine::Object* headUp = Child(root, "headup", {0, height * 1.1f, 0});
                monster->SetHeadUpDisplayHolder(headUp);

                // Movement: the feet at the root, the box standing on them.
                const glm::vec2 box(height * 0.4f, height * 0.67f);
                root.AddComponent<engine::BoxCollider>(box, glm::vec2(0.0f, box.y * 0.5f));
                auto* control = root.AddComponent<ControlEntity>();
                control->character = root.AddComponent<engine::PlatformerCharacter>(true);
                control->bodyCon = root.AddComponent<MonsterBodyController>();
                control->bodyCon->Settings() = BattleLayers::BodySettings(control->bodyCon->Settings());
                if (flies) control->bodyCon->Settings().platformMask = engine::LayerMask::Of(BattleLayers::Platform);
                control->movement = root.AddComponent<Controller::MovementController>();
                control->movement->fly = root.AddComponent<FlyController>();
                control->jump = root.AddComponent<JumpController>();
                monster->control = control;
                monster->ai = root.AddComponent<AIEntity>();

                engine::Object* drawing = Child(root, "render", {0, 0, 0});
                Child(*drawing, "fireBone", {height * 0.3f, height * 0.5f, 0});
                Child(*drawing, "skeleton", {0, 0, 0})->AddComponent<engine::SkeletonAnimation>();
                auto* render = drawing->AddComponent<RenderEntity>();
                render->skeleton = drawing->AddComponent<SkeletonAnimRenderer>();
                render->fxRender = drawing->AddComponent<FxRenderer>();
                monster->render = render;
                monster->eventHandler = drawing->AddComponent<MonsterAnimEventEntity>();
                monster->activeController = root.AddComponent<MonsterActiveEntity>();

                // Above the head-up anchor: hit-point bar lowest, then gold, mana, damage, log.
                auto* hud = root.AddComponent<MonsterHudHolder>();
                engine::Object* logAnchor = Child(*headUp, "log", {0, 0.8f, 0});
                engine::Object* hpAnchor = Child(*headUp, "hp", {0, 0, 0});
                hud->SetAnchors(logAnchor, Child(*headUp, "dmg", {0, 0.6f, 0}),
                                Child(*headUp, "gold", {0, 0.2f, 0}), Child(*headUp, "mana", {0, 0.4f, 0}),
                                hpAnchor);

                auto* battle = root.AddComponent<BattleEntity>();
                battle->buffContainer = root.AddComponent<MonsterBuffContainer>();
                battle->hpBar = hpAnchor->AddComponent<UI::HPBarController>();
                battle->log = logAnchor->AddComponent<UI::HUDLogController>();
                battle->hudHolder = hud;
                monster->battle = battle;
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
    return {MonsterTemplate("MonsterLand", 1.5f), MonsterTemplate("MonsterSky", 1.5f, true),
            MonsterTemplate("MonsterBoss", 3.0f)};
}
