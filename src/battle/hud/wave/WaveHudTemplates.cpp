// WaveHudTemplates: the builder of the flying experience token.
#include "battle/hud/wave/WaveHudTemplates.h"

#include "app/pools/PoolBindings.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/wave/UIToken.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace {

void BuildUIToken(engine::Object& root) {
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<UI::UIToken>();
}

}  // namespace

TemplateRegistry::List WaveHudTemplates::List() {
    return {{UITOKEN, &BuildUIToken}};
}

void WaveHudTemplates::BindPools() {
    PoolBindings::Bind<UI::UIToken>(PoolFactory::POOL_OBJ_UIToken);
}
