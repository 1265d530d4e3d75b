// The floating amount text of the timed keyed pool.
#include "ui/asset/UIAssetText.h"

#include "app/timedpool/TimeoutPoolManager.h"
#include "engine/core/Object.h"
#include "engine/routine/TimedCalls.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/LogEx.h"
#include "ui/text/RichTxt.h"

namespace UI {

void UIAssetText::Activate(float /*life_time*/) {
    ResetLook();
}

void UIAssetText::ResetLook() {
    Owner()->Tf().ResetLocal();
    if (engine::Object* move = trfMove.Get()) move->Tf().SetLocalPosition(glm::vec3(0.0f));
    if (RichTxt* text = tmpTxt.Get()) text->SetColor(engine::Color::White());
}

void UIAssetText::ShowText(bool isUP, std::string_view val, engine::Color col) {
    if (engine::Object* move = trfMove.Get()) {
        engine::Tweens::Complete(&move->Tf());
        engine::TransformTweens::LocalMoveY(move->Tf(), isUP ? kMoveDistance : -kMoveDistance, kMoveSeconds)
            .SetEase(engine::Ease::OutQuart);
    }
    if (RichTxt* text = tmpTxt.Get()) {
        if (engine::Text* label = text->textUI.Get()) engine::Tweens::Complete(label);
        // The fade reads its start alpha on its first step, so the colour set below is where it
        // starts from.
        text->Fade(0.0f, kFadeSeconds).SetEase(engine::Ease::InQuart);
        text->SetColor(col);
        text->SetText(val);
    }
    engine::TimedCalls::Cancel(*this, kRecycleCall);
    engine::TimedCalls::Invoke(*this, kRecycleCall, &UIAssetText::Recycle, kRecycleSeconds);
}

void UIAssetText::ClearTween() {
    if (engine::Object* move = trfMove.Get()) engine::Tweens::Complete(&move->Tf());
    if (RichTxt* text = tmpTxt.Get())
        if (engine::Text* label = text->textUI.Get()) engine::Tweens::Complete(label);
}

void UIAssetText::Recycle() {
    engine::TimedCalls::Cancel(*this, kRecycleCall);
    ClearTween();
    Owner()->Tf().SetPosition(glm::vec3(0.0f));
    ResetLook();
    if (PoolKey().empty()) {
        // Without a key the pool cannot take it back; it stays where it is, already reset.
        LogEx::E(Log::UI, "UIAssetText.Recycle: {0} has no pool key", Owner()->Name());
        return;
    }
    DevelopeCommon::TimeoutPoolManager::In()->Recycle(PoolKey(), Owner());
}

void UIAssetText::OnDisable() {
    engine::TimedCalls::Cancel(*this, kRecycleCall);
    ClearTween();
}

}  // namespace UI
