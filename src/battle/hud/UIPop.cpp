// UI::UIPop: taking, placing, animating and recycling the battle's pop labels.
#include "battle/hud/UIPop.h"

#include "app/OutPoolMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/StageMan.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {
// Runs a battle pop label from the pool and back. GenPop takes a pop from the factory, binds its
// content and then activates it, which places it under the HUD holder and registers it with
// OutPoolMan. Text pops then start Animate, whose fade ends in Recycle, so a pop needs no owner to
// return it. Recycle undoes these steps through DeActivate, the registry and the pool.
engine::Transform* HudHolder() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
}

// The stage's own camera comes first; the main camera stands in when there is no stage or its
// camera reference is empty.
engine::Camera* GameCamera() {
    StageMan* stageMan = StageMan::In();
    engine::Camera* game = stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
    return game != nullptr ? game : engine::Camera::Main();
}
}  // namespace

UIPop* UIPop::GenPop(PopKind kind, const std::string& content, engine::Color color, glm::vec3 pos) {
    engine::Transform* holder = HudHolder();
    UIPop* pop =
        PoolFactory::GenerateUIPop<>(engine::EnumName(kind), holder != nullptr ? &holder->Owner() : nullptr);
    if (pop == nullptr) return nullptr;
    pop->Bind(content, color);
    // Activate comes after Bind because it can start the tweens, and the label should already show
    // its content by then.
    pop->Activate(pos);
    return pop;
}

glm::vec3 UIPop::WorldToHolderPoint(glm::vec3 pos, engine::Transform* holder) {
    const engine::RectTransform* rect =
        holder != nullptr ? holder->Owner().GetComponent<engine::RectTransform>() : nullptr;
    // A holder without a rectangle gets a plain transform conversion, and no holder at all leaves
    // pos in world space.
    if (rect == nullptr) return holder != nullptr ? holder->InverseTransformPoint(pos) : pos;
    const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(GameCamera(), pos);
    const std::optional<glm::vec2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen);
    if (!local) return glm::vec3(0.0f);
    return glm::vec3(*local, 0.0f);
}

void UIPop::Activate(glm::vec3 pos) {
    // The position is local to the parent, so the pop must already hang under its holder when this
    // runs.
    SetLocalPosition(WorldToHolderPoint(pos, parent()));
    OutPoolMan::In()->Add(this);
}

void UIPop::Recycle() {
    DeActivate();
    // The registry may already be gone at shutdown, so it is checked before In() is called.
    if (OutPoolMan::IsValid()) OutPoolMan::In()->Remove(this);
    Velmora::PoolingSystem::PoolMan::In()->Put<UIPop>(kPoolKey, this);
}

void UIPop::Animate(engine::Object* holder, engine::CanvasGroup* cg, float rise, float moveTime,
                    float fadeTime) {
    // A pooled pop may still hold tweens of its last use, and an old fade finishing late would
    // recycle the new showing.
    KillTweens();
    if (cg != nullptr) cg->SetAlpha(1.0f);
    if (holder != nullptr) {
        holder->Tf().SetLocalPosition(glm::vec3(0.0f));
        move_ = engine::TransformTweens::LocalMove(holder->Tf(), glm::vec3(0.0f, rise, 0.0f), moveTime)
                    .SetEase(engine::Ease::OutQuint);
    }
    if (cg != nullptr) {
        // The fade alone decides the pop's lifetime: with a rise of 1 second and a fade of 1.5,
        // the pop goes back at 1.5 seconds.
        fade_ = engine::WidgetTweens::Alpha(*cg, 0.0f, fadeTime)
                    .SetEase(engine::Ease::InCirc)
                    .SetTarget(this)
                    .OnComplete([this] { Recycle(); });
    } else {
        // Without a group there is nothing to fade; the pop still goes back when the fade would end.
        fade_ = engine::Tween::DelayedCall(fadeTime, [this] { Recycle(); }).SetTarget(this);
    }
}

void UIPop::KillTweens() {
    move_.Kill();
    fade_.Kill();
}

void UIPopText::Bind(const std::string& content, engine::Color color) {
    if (engine::Text* text = ContentText()) {
        text->SetText(content);
        text->SetColor(color);
    }
}

void UIPopText::Activate(glm::vec3 pos) {
    UIPop::Activate(pos);
    Animate(holder.Get(), cg.Get(), Rise(), MoveTime(), FadeTime());
}

}  // namespace UI
