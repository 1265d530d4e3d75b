// UI::UIToken: the curved flight of an experience token to its panel target.
#include "battle/hud/wave/UIToken.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/glm.hpp>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/world/StageMan.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/Rands.h"

namespace UI {

namespace {

const engine::Camera* StageCamera() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->mainCam.Get() : nullptr;
}

}  // namespace

void UIToken::Activate(glm::vec3 sourcePos, engine::Transform* targetTrf, std::function<void()> onComplete) {
    recycled_ = false;
    actionTime = 0.0f;
    engine::Object* parentObject = Owner()->Parent();
    parent_ = parentObject != nullptr ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    target_ = targetTrf != nullptr ? &targetTrf->Owner() : nullptr;
    onArrived_ = std::move(onComplete);
    Owner()->SetActive(true);

    if (targetTrf == nullptr) {
        Arrive();  // nowhere to fly to: it counts as arrived
        return;
    }
    const engine::RectTransform* rect = parent_.Get();
    const bool onCanvas =
        rect != nullptr &&
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, glm::vec2(0.0f)).has_value();
    if (!onCanvas) {
        // Off any canvas (a scene without the battle panel) it flies straight in its parent's space:
        // the curve's sizes are canvas units.
        parent_ = nullptr;
        const engine::Object* above = Owner()->Parent();
        startPos = above != nullptr ? above->Tf().InverseTransformPoint(sourcePos) : sourcePos;
        endPos = above != nullptr ? above->Tf().InverseTransformPoint(targetTrf->Position()) : targetTrf->Position();
    } else {
        startPos = WorldToScreen(sourcePos);
        // The panel target is a widget of the same canvas: its point in the parent's space is exact
        // whatever camera the canvas draws with. Anything else goes through the stage camera.
        if (targetTrf->Owner().GetComponent<engine::RectTransform>() != nullptr) {
            endPos = rect->Tf().InverseTransformPoint(targetTrf->Position());
            endPos.z = 0.0f;
        } else {
            endPos = WorldToScreen(targetTrf->Position());
        }
    }
    Tf().SetLocalPosition(startPos);

    int32_t side = Rands::GetRandDirX();
    const float width = Rands::Range(kMinCurveWidth, kMaxCurveWidth);
    // The edges are judged on the screen, so a parent with any pivot or canvas scale bends a token
    // at the right edge left and one at the left edge right.
    const float screenX = engine::RectTransformUtility::WorldToScreenPoint(StageCamera(), sourcePos).x;
    const float screenWidth = static_cast<float>(engine::Screen::Current().Width());
    if (screenX > kRightEdge * screenWidth) {
        side = -1;
    } else if (screenX < kLeftEdge * screenWidth) {
        side = 1;
    }
    curveWidth = width * static_cast<float>(side);
    isShoot = true;
}

glm::vec3 UIToken::WorldToScreen(glm::vec3 p) const {
    const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(StageCamera(), p);
    const engine::RectTransform* rect = parent_.Get();
    if (rect == nullptr) return glm::vec3(screen, 0.0f);
    const std::optional<glm::vec2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen);
    return local.has_value() ? glm::vec3(*local, 0.0f) : glm::vec3(screen, 0.0f);
}

glm::vec3 UIToken::CurvePoint(float t) const {
    if (!parent_) return startPos + (endPos - startPos) * t;
    const glm::vec3 control(curveWidth + (startPos.x + endPos.x) * 0.2f, startPos.y + curveHeight, 0.0f);
    const float u = 1.0f - t;
    return u * u * startPos + 2.0f * u * t * control + t * t * endPos;
}

void UIToken::OnUpdate() {
    if (!isShoot) return;
    const glm::vec3 point = CurvePoint(actionTime);
    const glm::vec3 delta = point - Tf().LocalPosition();
    // A step of no length has no direction (the first frame stands on the start): it faces up.
    const glm::vec2 dir = glm::length(glm::vec2(delta)) > 1e-6f ? glm::normalize(glm::vec2(delta)) : glm::vec2(0.0f);
    const float degrees = glm::degrees(std::atan2(dir.y, dir.x)) - 90.0f;
    Tf().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, degrees));
    Tf().SetLocalPosition(point);
    actionTime = std::min(1.0f, actionTime + engine::Time::Delta() * speed);
    if (actionTime >= 1.0f) Arrive();
}

void UIToken::Arrive() {
    isShoot = false;
    // The callback goes first out of the token: the recycle below must not drop it mid-call.
    std::function<void()> done = std::move(onArrived_);
    onArrived_ = nullptr;
    if (done) done();
    if (engine::Transform* punched = target()) {
        engine::Tweens::Complete(punched);
        engine::TransformTweens::PunchScale(*punched, glm::vec3(kPunch, kPunch, 0.0f), kPunchTime, 5, 0.4f);
    }
    OnArrived();
}

void UIToken::OnArrived() {
    PlayArrivedSfx();
    Recycle();
}

void UIToken::PlayArrivedSfx() {
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(SFX_ARRIVED, 0, false);
}

engine::Transform* UIToken::target() const {
    engine::Object* object = target_.Get();
    return object != nullptr ? &object->Tf() : nullptr;
}

void UIToken::DeActivate() {
    isShoot = false;
    onArrived_ = nullptr;
    actionTime = 0.0f;
}

void UIToken::Recycle() {
    if (recycled_) return;
    recycled_ = true;
    DeActivate();
    target_ = nullptr;
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<UIToken>(PoolFactory::POOL_OBJ_UIToken, this);
}

}  // namespace UI
