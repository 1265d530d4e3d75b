// WaveHudTemplates: the builder of the flying experience token.
#include "battle/hud/wave/WaveHudTemplates.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/wave/UIToken.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A widget of the battle canvas: it flies inside the HUD holder's rectangle.
void BuildUIToken(engine::Object& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetSizeDelta(glm::vec2(48.0f, 48.0f));
    auto* image = root.AddComponent<engine::Image>();
    image->SetColor(engine::Color{0.55f, 0.9f, 1.0f, 1.0f});  // experience blue until the sprite is set
    image->SetRaycastTarget(false);
    root.AddComponent<UI::UIToken>();
}

}  // namespace

TemplateRegistry::List WaveHudTemplates::List() {
    return {{UITOKEN, &BuildUIToken}};
}

void WaveHudTemplates::BindPools() {
    PoolBindings::Bind<UI::UIToken>(PoolFactory::POOL_OBJ_UIToken);
}
