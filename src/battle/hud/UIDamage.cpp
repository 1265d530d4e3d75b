// UI::UIDamage: the rising damage text.
#include "battle/hud/UIDamage.h"

#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"

namespace UI {

UIDamage* UIDamage::Gen(engine::Transform* followTarget, const std::string& text, engine::Color color) {
    StageMan* stageMan = StageMan::In();
    engine::Transform* hudHolder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    HUD* taken = PoolFactory::GenerateHUD<>(kTemplate, hudHolder != nullptr ? &hudHolder->Owner() : nullptr);
    auto* damage = dynamic_cast<UIDamage*>(taken);
    if (damage == nullptr) {
        // A pooled element of another type is handed back, or it would stay taken with nobody
        // holding it.
        if (taken != nullptr) taken->Recycle();
        return nullptr;
    }
    damage->Activate(followTarget);
    damage->Show(text, color);
    return damage;
}

void UIDamage::Show(const std::string& text, engine::Color color) {
    // Ends an earlier showing first; its pending recycle would otherwise take this text away
    // halfway.
    DeActivate();
    engine::Text* label = txtDmg.Get();
    if (label != nullptr) {
        label->SetText(text);
        // Besides the tint this sets the alpha the fade starts from, which an earlier showing may
        // have left at 0.
        label->SetColor(color);
    }
    if (engine::Object* box = holder.Get()) {
        // Back to the origin, since a finished rise leaves the holder at kRise and the next would
        // have no way to go.
        box->Tf().SetLocalPosition(glm::vec3(0.0f));
        move_ = engine::TransformTweens::LocalMove(box->Tf(), glm::vec3(0.0f, kRise, 0.0f), animTime_)
                    .SetEase(engine::Ease::OutQuint);
    }
    if (label != nullptr)
        fade_ = engine::WidgetTweens::Alpha(*label, 0.0f, animTime_).SetEase(engine::Ease::InCirc);
    recycle_ = engine::Tween::DelayedCall(animTime_, [this] { Recycle(); }).SetTarget(this);
}

// Show runs this at its start, so anything added here also happens at each showing, not only when
// the element is put away.
void UIDamage::DeActivate() {
    move_.Kill();
    fade_.Kill();
    recycle_.Kill();
}

}  // namespace UI
