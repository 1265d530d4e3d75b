// TrapFactory: the trap pool's create function and the layout every trap template shares.
#include "battle/traps/TrapFactory.h"

#include <glm/glm.hpp>

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/hud/HUDMergeController.h"
#include "battle/hud/HUDTrapSellController.h"
#include "battle/hud/SPBarTrapController.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapAI/TrapAIEntity.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapAudioController.h"
#include "battle/traps/TrapDecoController.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/traps/TrapSellChecker.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/BuffContainer.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "foundation/LogEx.h"
#include "foundation/Util.h"

namespace {

// Builds the trap templates in code and turns them into pooled instances. Register ties the pool
// key to Create, which makes an instance of a template and initialises its trap with the id from
// the pool parameter. Template only returns a path and a builder; the builder, run later on an
// empty root, adds the anchors and companions, stores references to them in the trap and ends with
// the trap's OnCreate. HangAnchors works on the anchors that builder made, finding them by name.
constexpr const char* kFolder = "Prefabs/Battle/Trap/";

// The position is relative to the parent, and the child is returned so that a caller can chain
// AddComponent on it or keep it as an anchor.
engine::Object* Child(engine::Object& parent, const char* name, glm::vec3 localPosition) {
    engine::Object* child = engine::Object::Create(name, &parent);
    child->Tf().SetLocalPosition(localPosition);
    return child;
}

// The HUD holder: the controllers of the bars, sell control, log and merge badge, the touch
// target, and the anchors (heights in units over the trap's foot).
void AddHud(engine::Object& root) {
    // The holder sits at the root's origin, which is why the heights given to its children are
    // also heights over the trap's foot.
    engine::Object* holder = Child(root, "hud", {0, 0, 0});
    auto* hud = holder->AddComponent<TrapHudEntity>();
    // The slots are wired by hand here; TrapHudEntity::OnCreate searches only for those still
    // empty, so a controller added without being stored is left to that search.
    hud->sellChecker = holder->AddComponent<TrapSellChecker>();
    hud->hpBar = Child(*holder, "hpBar", {0, 1.3f, 0})->AddComponent<UI::HPBarTrapController>();
    hud->spBar = Child(*holder, "spBar", {0, 1.15f, 0})->AddComponent<UI::SPBarTrapController>();
    hud->sellController = holder->AddComponent<UI::HUDTrapSellController>();
    hud->log = Child(*holder, "log", {0, 1.8f, 0})->AddComponent<UI::HUDLogController>();
    hud->mergeController = holder->AddComponent<UI::HUDMergeController>();
    hud->userSkillFxPivot = Child(*holder, "userSkillFxPivot", {0, 0.5f, 0});
    hud->popMergePivot = Child(*holder, "popMergePivot", {0, 1.5f, 0});
    hud->mgLvPivot = Child(*holder, "mgLvPivot", {-0.4f, 1.0f, 0});
    hud->sellBtnPivot = Child(*holder, "sellBtnPivot", {0, 0.5f, 0});
    hud->selector = Child(*holder, "selector", {0, 0.5f, 0});
}

}  // namespace

Trap* TrapFactory::Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& param) {
    Trap* trap = CreateComponent<Trap>(prefabName);
    if (trap == nullptr) return nullptr;
    // Only an absent parameter is logged. One that holds an empty text passes silently, though
    // both end in Init with an empty id.
    if (!param.has_value()) LogEx::E(Log::Battle, "TrapFactory: {0} was made without a trap id", prefabName);
    trap->Init(param.value_or(std::string()));
    return trap;
}

bool TrapFactory::Register() {
    return PoolBindings::Bind<Trap>(PoolFactory::TRAP, &TrapFactory::Create);
}

TemplateRegistry::Entry TrapFactory::Template(const std::string& name, KindBuilder addKind) {
    // The builder keeps its own copy of addKind, because it can run long after Template has
    // returned and its parameter is gone.
    return {std::string(kFolder) + name, [addKind](engine::Object& root) {
                // A null kind builder becomes an empty std::function, which tests false, so the
                // call is skipped; calling it would throw. That case and a builder that returns
                // null both fall back to a plain Trap on the root.
                Trap* trap = addKind ? addKind(root) : nullptr;
                if (trap == nullptr) trap = root.AddComponent<Trap>();
                // HangAnchors looks these three up by name and skips a name it can't find, so a
                // rename here must be repeated there or the anchor silently stays above the
                // holder.
                Child(root, "body", {0, 0.5f, 0});
                Child(root, "head", {0, 0.9f, 0});
                Child(root, "headup", {0, 1.2f, 0});

                engine::Object* drawing = Child(root, "render", {0, 0, 0});
                Child(*drawing, "skeleton", {0, 0, 0})->AddComponent<engine::SkeletonAnimation>();
                auto* render = root.AddComponent<TrapRenderEntity>();
                render->skeletonAnimRenderer = drawing->AddComponent<SkeletonAnimRenderer>();
                trap->render = render;
                trap->ai = root.AddComponent<TrapAI::TrapAIEntity>();
                trap->action = root.AddComponent<TrapActionCounter>();
                trap->targetChecker = Child(root, "sensor", {0, 0, 0})->AddComponent<TargetChecker>();
                trap->buffContainer = Child(root, "buffs", {0, 0, 0})->AddComponent<BuffContainer>();
                trap->decoController = Child(root, "deco", {0, 0, 0})->AddComponent<TrapDecoController>();
                trap->trapAudioController = root.AddComponent<TrapAudioController>();
                AddHud(root);
                // What a monster's burst finds of the trap: a trigger over its figure, so that no
                // body is stopped by it (a wall kind brings its own solid box).
                root.AddComponent<engine::BoxCollider>(glm::vec2(1.0f), glm::vec2(0.0f, 0.5f), true);
                Util::SetLayer(&root, BattleLayers::Trap);
                // Has to stay after AddHud and the assignments above: run earlier, it would find
                // no holder and companions not yet set.
                trap->OnCreate();  // picks up the HUD holder
            }};
}

void TrapFactory::HangAnchors(engine::Object& root) {
    for (const char* anchor : {"body", "head", "headup"}) {
        engine::Object* child = root.Find(anchor);
        if (child == nullptr) continue;
        glm::vec3 at = child->Tf().LocalPosition();
        // Taking the negated absolute value, rather than flipping the sign, makes a second call
        // harmless: body goes from 0.5 to -0.5 and then stays at -0.5, headup from 1.2 to -1.2. x
        // and z are kept.
        at.y = -glm::abs(at.y);
        child->Tf().SetLocalPosition(at);
    }
}

TemplateRegistry::List TrapFactory::Templates() {
    return {Template("Trap", nullptr)};
}
