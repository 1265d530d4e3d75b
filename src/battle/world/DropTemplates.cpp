// DropTemplates: builders of the token and key templates.
#include "battle/world/DropTemplates.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/UIDropMana.h"
#include "battle/hud/UIFollowTarget.h"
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
}

void BuildKey(engine::Object& root) {
    root.AddComponent<Key>();
    root.AddComponent<engine::SpriteRenderer>();
}

// The text on a rectangle of the battle canvas, green or white as each gain sets it.
void BuildManaText(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(glm::vec2(160.0f, 40.0f));
    root.AddComponent<UIFollowTarget>();
    auto* drop = root.AddComponent<UI::UIDropMana>();
    engine::Object* label = engine::Object::Create("txtAmount", &root);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    labelRect->SetSizeDelta(glm::vec2(160.0f, 40.0f));
    auto* text = label->AddComponent<engine::Text>();
    text->SetFontSize(28);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    drop->txtAmount = text;
}

}  // namespace

TemplateRegistry::List DropTemplates::List() {
    return {{TOKEN, &BuildToken}, {KEY, &BuildKey}, {MANA_TEXT, &BuildManaText}};
}

void DropTemplates::BindPools() {
    PoolBindings::Bind<Token>(PoolFactory::POOL_OBJ_Token);
    PoolBindings::Bind<Key>(PoolFactory::POOL_OBJ_Key);
}
