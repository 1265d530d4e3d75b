// UI::UIDropGold: the rising gold text.
#include "battle/hud/tokens/UIDropGold.h"

#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "foundation/LogEx.h"

namespace UI {

// Takes an element from the HUD pool, checks that it is a gold text and runs it on three tweens: a
// rise, a fade and a delayed call that recycles it. Gen calls Activate first and Show second. Show
// restarts only the rise and the fade, so showing a new amount on a live text does not extend its
// life.
UIDropGold* UIDropGold::Gen(engine::Transform* followTarget, int32_t amount) {
    StageMan* stageMan = StageMan::In();
    engine::Transform* hudHolder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    HUD* taken = PoolFactory::GenerateHUD<HUD>(kTemplate, hudHolder != nullptr ? &hudHolder->Owner() : nullptr);
    if (taken == nullptr) return nullptr;  // logged by the pool
    auto* drop = dynamic_cast<UIDropGold*>(taken);
    if (drop == nullptr) {
        LogEx::E(Log::UI, "UIDropGold: the template {0} is not a gold text", kTemplate);
        // The element has already left the pool, so it must go back before the null return or
        // nobody would hold it.
        taken->Recycle();
        return nullptr;
    }
    drop->Activate(followTarget);
    drop->Show(amount);
    return drop;
}

void UIDropGold::Activate(engine::Transform* target) {
    HUD::Activate(target);
    recycle_.Kill();
    // The delayed call captures a Ref instead of a bare this, so a text destroyed before the delay
    // ends reads as null and is skipped.
    engine::Ref<UIDropGold> self(this);
    recycle_ = engine::Tween::DelayedCall(animTime, [self] {
        if (UIDropGold* drop = self.Get()) drop->Recycle();
    });
}

void UIDropGold::DeActivate() {
    move_.Kill();
    fade_.Kill();
    recycle_.Kill();
    HUD::DeActivate();
}

void UIDropGold::Show(int32_t amount) {
    if (engine::Text* text = txtAmount.Get()) text->SetText("+ " + std::to_string(amount));
    move_.Kill();
    fade_.Kill();
    // A reused text starts again at the bottom and fully shown: its last rise ended faded out at
    // the top.
    if (engine::Object* part = holder.Get()) {
        part->Tf().SetLocalPosition(glm::vec3(0.0f));
        move_ = engine::TransformTweens::LocalMove(part->Tf(), glm::vec3(0.0f, kRise, 0.0f), animTime)
                    .SetEase(engine::Ease::OutQuint);
    }
    if (engine::CanvasGroup* group = cg.Get()) {
        group->SetAlpha(1.0f);
        // The easings keep the text readable: with the default 1.5 s, at 0.75 s it has risen about
        // 116 of 120 units while its alpha is still about 0.87.
        fade_ = engine::WidgetTweens::Alpha(*group, 0.0f, animTime).SetEase(engine::Ease::InCirc);
    }
}

}  // namespace UI
