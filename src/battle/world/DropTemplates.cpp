// DropTemplates: builders of the token and key templates.
#include "battle/world/DropTemplates.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/tokens/TokenTemplates.h"
#include "battle/world/BattleLayers.h"
#include "battle/world/Key.h"
#include "battle/world/Token.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kTokenSize = 0.4f;  // units; small enough to settle on a floor slab

void BuildToken(engine::Object& root) {
    engine::Object::Create("body", &root);
    auto* token = root.AddComponent<Token>();
    root.AddComponent<engine::SpriteRenderer>();
    // A trigger box: the body's rays stand it on floors, yet monsters walk through it.
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize(glm::vec2(kTokenSize, kTokenSize));
    token->controller = root.AddComponent<engine::PlatformerBody>();
    token->controller->Settings() = BattleLayers::BodySettings(token->controller->Settings());
}

void BuildKey(engine::Object& root) {
    root.AddComponent<Key>();
    root.AddComponent<engine::SpriteRenderer>();
}

// The mana text's layout lives with the battle HUD's rising texts.
void BuildManaText(engine::Object& root) {
    TokenTemplates::BuildDropMana(root);
}

}  // namespace

TemplateRegistry::List DropTemplates::List() {
    return {{TOKEN, &BuildToken}, {KEY, &BuildKey}, {MANA_TEXT, &BuildManaText}};
}

void DropTemplates::BindPools() {
    PoolBindings::Bind<Token>(PoolFactory::POOL_OBJ_Token);
    PoolBindings::Bind<Key>(PoolFactory::POOL_OBJ_Key);
}
