// UI::UIDropMana: the rising mana text.
#include "battle/hud/UIDropMana.h"

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace UI {

UIDropMana* UIDropMana::Gen(engine::Transform* followTarget, int32_t amount, bool hasBonus) {
    StageMan* stageMan = StageMan::In();
    engine::Transform* holder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    HUD* taken = PoolFactory::GenerateHUD<HUD>(kTemplate, holder != nullptr ? &holder->Owner() : nullptr);
    if (taken == nullptr) return nullptr;  // logged by the pool
    auto* drop = dynamic_cast<UIDropMana*>(taken);
    if (drop == nullptr) {
        LogEx::E(Log::UI, "UIDropMana: the template {0} is not a mana text", kTemplate);
        taken->Recycle();
        return nullptr;
    }
    drop->Activate(followTarget);
    drop->Show(amount, hasBonus ? engine::Color::Green() : engine::Color::White());
    return drop;
}

void UIDropMana::Activate(engine::Transform* target) {
    HUD::Activate(target);
    recycle_.Kill();
    engine::Ref<UIDropMana> self(this);
    recycle_ = engine::Tween::DelayedCall(animTime, [self] {
        if (UIDropMana* drop = self.Get()) drop->Recycle();
    });
}

void UIDropMana::DeActivate() {
    recycle_.Kill();
    HUD::DeActivate();
}

void UIDropMana::Show(int32_t amount, engine::Color color) {
    if (engine::Text* text = txtAmount.Get()) {
        text->SetText("+ " + std::to_string(amount));
        text->SetColor(color);
    }
}

}  // namespace UI
