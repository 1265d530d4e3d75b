// Guide: following the target, the pool round trip, and the range guide's monster highlight.
#include "battle/world/Guide.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/TargetChecker.h"
#include "battle/world/Monster.h"
#include "battle/world/RenderEntity.h"

// Keeps a pooled guide on its target's position each frame and, for the range guide, fills
// monsters with white as they enter the circle and clears them as they leave. Recycle runs
// DeActivate before handing the guide to the pool, so it goes back with its changes undone.
void Guide::Recycle() {
    DeActivate();
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<Guide>(PoolFactory::POOL_OBJ_GuideRange, this);
}

void Guide::Activate(engine::Transform* target) {
    followTarget = target != nullptr ? &target->Owner() : nullptr;
}

void Guide::OnUpdate() {
    engine::Object* target = followTarget.Get();
    if (target == nullptr) return;
    SetPosition(target->Tf().Position());
    DoProcess();
}

void GuideRange::Activate(engine::Transform* target) {
    Guide::Activate(target);
    if (TargetChecker* checker = targetChecker.Get()) {
        checker->Activate([this](Monster* mon) { SetColorEnter(mon); },
                          [this](Monster* mon) { SetColorExit(mon); });
    }
}

void GuideRange::DeActivate() {
    // SetRange multiplies the scale it finds, so this reset must come between two uses: without
    // it, a range of 3 followed by 2 would give a scale of 6.
    SetLocalScale(glm::vec3(1.0f));
    if (TargetChecker* checker = targetChecker.Get()) checker->DeActivate();
}

namespace {

void Fill(Monster* mon, float strength) {
    if (mon == nullptr || !mon->IsActivating()) return;
    RenderEntity* render = mon->render.Get();
    SkeletonAnimRenderer* skeleton = render != nullptr ? render->skeleton.Get() : nullptr;
    if (skeleton != nullptr) skeleton->FillColor(engine::Color::White(), strength);
}

}  // namespace

void GuideRange::SetColorEnter(Monster* mon) {
    Fill(mon, kFillStrength);
}

void GuideRange::SetColorExit(Monster* mon) {
    Fill(mon, 0.0f);
}

void GuideRange::SetRange(float newRange) {
    range = newRange;
    SetLocalScale(localScale() * newRange);
}
