// RenderEntity: the monster's skeleton bound to its animation row, the hit flash and the fades.
#include "battle/world/RenderEntity.h"

#include <utility>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/FxRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "data/tables/MonsterAnim.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/tween/RendererTweens.h"
#include "foundation/LogEx.h"

SkeletonAnimRenderer* RenderEntity::Skeleton() const {
    return skeleton.Get();
}

void RenderEntity::LogNoSkeleton(const char* operation) const {
    const Monster* owner = monster();
    LogEx::E(Log::Battle, "RenderEntity.{0}: monster {1} has no skeleton", operation,
             owner != nullptr ? owner->id : std::string());
}

void RenderEntity::Init(Monster* owner) {
    MonEntityBase::Init(owner);
    if (!skeleton) skeleton = GetComponentInChildren<SkeletonAnimRenderer>(true);
    if (!fxRender) fxRender = GetComponentInChildren<FxRenderer>(true);
    if (Skeleton() == nullptr) LogNoSkeleton("Init");
    // The data first: the skeleton listens to the animation state its data gives it.
    BindSkeletonData();
    ListenToEvents();
    if (FxRenderer* fx = fxRender.Get()) fx->Init(owner);
    BuildHitSeq();
}

void RenderEntity::ListenToEvents() {
    SkeletonAnimRenderer* drawing = Skeleton();
    if (drawing == nullptr || drawing->_skeletonDataAsset() == nullptr) return;
    // The handler is looked up at each event: the template may set it after the drawing.
    engine::Ref<engine::Component> self(this);
    drawing->Init([self](const std::string& eventName) {
        auto* render = static_cast<RenderEntity*>(self.Get());
        Monster* monster = render != nullptr ? render->monster() : nullptr;
        MonsterAnimEventEntity* handler = monster != nullptr ? monster->eventHandler.Get() : nullptr;
        if (handler != nullptr) handler->OnAnimEventCall(eventName);
    });
}

void RenderEntity::BindSkeletonData() {
    SkeletonAnimRenderer* drawing = Skeleton();
    const Monster* owner = monster();
    if (drawing == nullptr || owner == nullptr) return;
    // The templates are shared by many monster kinds: the row names the skeleton to show.
    const Tables::MonsterAnim::Data* row = owner->tblAnim();  // logs a missing row
    engine::SkeletonDataPtr data = row != nullptr ? row->GetSkeletonData() : nullptr;
    if (data != nullptr && data != drawing->_skeletonDataAsset())
        drawing->SetSkeletonData(std::move(data), true);
    FillAnimCache();
}

void RenderEntity::FillAnimCache() {
    _animCache.clear();
    SkeletonAnimRenderer* drawing = Skeleton();
    const Monster* owner = monster();
    const Tables::MonsterAnim::Data* row = owner != nullptr ? owner->tblAnim() : nullptr;
    if (drawing == nullptr || row == nullptr) return;
    const engine::SkeletonDataPtr data = drawing->_skeletonDataAsset();
    if (data == nullptr) return;
    for (int32_t kind = 0; kind <= static_cast<int32_t>(Tables::MonsterAnimKind::skill_B); ++kind) {
        const std::string* name = row->GetAniName(static_cast<Tables::MonsterAnimKind>(kind));
        if (name == nullptr || name->empty() || _animCache.count(*name) != 0) continue;
        if (const engine::AnimationData* animation = data->FindAnimation(*name))
            _animCache.emplace(*name, animation);
    }
}

void RenderEntity::BuildHitSeq() {
    ClearTween();
    SkeletonAnimRenderer* drawing = Skeleton();
    engine::SkeletonAnimation* figure = drawing != nullptr ? drawing->GetSkeletonAnimation() : nullptr;
    if (figure == nullptr) return;
    // Built once and restarted on every hit, so a hit makes no tween; kept when it ends.
    _hitSeq = engine::Sequence::Create();
    _hitSeq.Append(engine::RendererTweens::ColorTo(*figure, engine::Color::Red(), kHitFlashStep))
        .Append(engine::RendererTweens::ColorTo(*figure, engine::Color::White(), kHitFlashStep))
        .SetAutoKill(false)
        .SetTarget(figure);
    _hitSeq.Pause();
}

void RenderEntity::Activate() {
    const engine::SkeletonDataPtr before =
        Skeleton() != nullptr ? Skeleton()->_skeletonDataAsset() : engine::SkeletonDataPtr();
    BindSkeletonData();
    // New data gives the drawing a new pose to flash and, the first time, a state to listen to.
    if (Skeleton() != nullptr && Skeleton()->_skeletonDataAsset() != before) {
        ListenToEvents();
        BuildHitSeq();
    }
    if (SkeletonAnimRenderer* drawing = Skeleton()) drawing->Activate();
    if (FxRenderer* fx = fxRender.Get()) fx->Activate();
}

void RenderEntity::DeActivate() {
    if (SkeletonAnimRenderer* drawing = Skeleton()) drawing->DeActivate();
    if (FxRenderer* fx = fxRender.Get()) fx->DeActivate();
}

void RenderEntity::Fin() {
    engine::Sequence flash = std::exchange(_hitSeq, engine::Sequence());
    if (flash.IsActive()) flash.Kill(true);
    if (SkeletonAnimRenderer* drawing = Skeleton()) drawing->Fin();
    if (FxRenderer* fx = fxRender.Get()) fx->Fin();
}

void RenderEntity::ClearTween() {
    engine::Sequence flash = std::exchange(_hitSeq, engine::Sequence());
    if (flash.IsActive()) flash.Kill(false);
}

void RenderEntity::PlayAnimation(const std::string& name, bool isLoop, Action completeAction) {
    SkeletonAnimRenderer* drawing = Skeleton();
    if (drawing == nullptr) {
        LogNoSkeleton("PlayAnimation");
        return;
    }
    drawing->PlayAnimation(name, isLoop, std::move(completeAction), 1.0f);
}

void RenderEntity::Fade(bool isIn, float duration, Action onComplete, float delay) {
    SkeletonAnimRenderer* drawing = Skeleton();
    if (drawing == nullptr) {
        // Nothing fades and onComplete never runs: the states that wait on a fade bound the wait.
        LogNoSkeleton("Fade");
        return;
    }
    drawing->Fade(isIn ? 1.0f : 0.0f, duration, std::move(onComplete), delay);
}

void RenderEntity::KillFadeTween() {
    if (SkeletonAnimRenderer* drawing = Skeleton()) drawing->KillFadeTween();
}

void RenderEntity::DoHitAnim() {
    // Rebuilt when something killed it (a scene change clears every tween).
    if (!_hitSeq.IsActive()) BuildHitSeq();
    if (_hitSeq.IsActive()) _hitSeq.Restart();
}

void RenderEntity::ChangeAnimationSpeed(float speed) {
    if (SkeletonAnimRenderer* drawing = Skeleton()) drawing->ChangeAnimationSpeed(speed);
}
