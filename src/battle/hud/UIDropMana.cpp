// UI::UIDropMana: the rising mana text and its three reusable tweens.
#include "battle/hud/UIDropMana.h"

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "foundation/LogEx.h"

namespace UI {

// Activate comes before Show, so the recycle timer and the tweens start together and both run for
// animTime.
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

// Base 10 with 5 added shows "+ 15" in green; with 0 or a negative addition it shows "+ 10" in
// white, the addition being ignored. The bool literals select the other overload: an integer there
// would call this one again.
UIDropMana* UIDropMana::Gen(engine::Transform* followTarget, int32_t baseAmount, int32_t addAmount) {
    if (addAmount > 0) return Gen(followTarget, baseAmount + addAmount, true);
    return Gen(followTarget, baseAmount, false);
}

void UIDropMana::Init() {
    BuildTweens();
}

void UIDropMana::BuildTweens() {
    // An active tween is kept, so repeated calls build only what is missing. Auto-kill is off
    // because a finished tween must remain for Show to restart.
    if (engine::Object* part = holder.Get(); part != nullptr && !holderTweener_.IsActive()) {
        holderTweener_ = engine::TransformTweens::LocalMove(part->Tf(), glm::vec3(0.0f, kRise, 0.0f), animTime)
                             .SetEase(engine::Ease::OutQuint)
                             .SetAutoKill(false);
        holderTweener_.Pause();
    }
    if (engine::CanvasGroup* group = cg.Get(); group != nullptr && !cgTweener_.IsActive()) {
        cgTweener_ = engine::WidgetTweens::Alpha(*group, 0.0f, animTime).SetEase(engine::Ease::InCirc).SetAutoKill(false);
        cgTweener_.Pause();
    }
    if (engine::Image* image = icon.Get(); image != nullptr && !iconTweener_.IsActive()) {
        // The punch starts after 0.1 s and lasts 0.5 s, so it is over at 0.6 s, well within the
        // default animTime of 1.5 s.
        iconTweener_ = engine::TransformTweens::PunchScale(image->Owner()->Tf(),
                                                           glm::vec3(kIconPunch, kIconPunch, 0.0f), kIconPunchTime, 1,
                                                           0.0f)
                           .SetDelay(kIconPunchDelay)
                           .SetAutoKill(false);
        iconTweener_.Pause();
    }
}

void UIDropMana::Activate(engine::Transform* target) {
    HUD::Activate(target);
    // A recycle left from an earlier activation would cut this showing short.
    recycle_.Kill();
    // The delayed call holds a reference instead of this, and checks it before recycling, because
    // the element may be gone when the time is up.
    engine::Ref<UIDropMana> self(this);
    recycle_ = engine::Tween::DelayedCall(animTime, [self] {
        if (UIDropMana* drop = self.Get()) drop->Recycle();
    });
}

// The three animation tweens are left alone here, as they are kept for the next use.
void UIDropMana::DeActivate() {
    recycle_.Kill();
    HUD::DeActivate();
}

void UIDropMana::Show(int32_t amount, engine::Color color) {
    if (engine::Text* text = txtAmount.Get()) {
        text->SetText("+ " + std::to_string(amount));
        text->SetColor(color);
    }
    // Has to come before the loop: a tween killed since the last showing must be built again
    // before it can be restarted.
    BuildTweens();
    for (const engine::Tween* tween : {&holderTweener_, &cgTweener_, &iconTweener_}) {
        // Restarting takes the text back to its low, opaque beginning after an earlier run left it
        // raised and faded out.
        tween->Restart();
        tween->Play();
    }
}

}  // namespace UI
