// Key: the hop, the "+1" pop and the effect of a dropped key.
#include "battle/world/Key.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/PopKind.h"
#include "battle/hud/UIPop.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/render/Color.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Rands.h"

namespace {

engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

}  // namespace

void Key::Activate(glm::vec3 pos) {
    engine::Tweens::Kill(&Tf(), true);
    recycled_ = false;
    SetPosition(pos);
    const float offset = Rands::Range(-HOP_RANGE, HOP_RANGE);
    engine::Ref<Key> self(this);
    engine::TransformTweens::Jump(Tf(), glm::vec3(pos.x + offset, pos.y, pos.z), HOP_HEIGHT, 1, HOP_SECONDS)
        .OnComplete([self] {
            if (Key* key = self.Get()) key->Absorb();
        });
}

void Key::Absorb() {
    if (recycled_) return;
    const glm::vec3 pos = position();
    UI::UIPop::GenPop(UI::PopKind::UIPopKey, POP_TEXT, engine::Color::Green(), pos);
    if (ParticleFx* fx = PoolFactory::GenerateFx(fxKey, EffectHolder(), true)) fx->Activate(pos, 0.0f);
    Recycle();
}

void Key::DeActivate() {
    engine::Tweens::Kill(&Tf(), true);
}

void Key::Recycle() {
    if (recycled_) return;
    // Completing a hop still in the air lands the key: its Absorb recycles it, and then this call
    // has nothing left to do (a second put would queue it twice).
    engine::Tweens::Kill(&Tf(), true);
    if (recycled_) return;
    recycled_ = true;
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Key>(PoolFactory::POOL_OBJ_Key, this);
}
