// FxRenderer: the held stun and poison effects, the frozen tint, and the death and burning effects.
#include "battle/world/FxRenderer.h"

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/Monster.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Monster.h"
#include "engine/core/Object.h"

namespace {

// Shows a monster's pooled effects and tints its skeleton while frozen. Effect ids and scale come
// from the monster's table row, and ShowAt does the work shared by them all: take from the pool,
// place at an anchor, scale, and follow if asked. Stun and poison go through ToggleHeld, which
// keeps each in its own slot so it can be ended later; death and burning are started and not kept
// here.
engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

engine::Object* ObjectOf(engine::Transform* anchor) {
    return anchor != nullptr ? &anchor->Owner() : nullptr;
}

}  // namespace

ParticleFx* FxRenderer::ShowAt(const std::string& fxId, engine::Object* anchor, bool follow) const {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    // An empty id is a normal case, a row with no such effect, so it ends quietly like a missing
    // row or anchor.
    if (row == nullptr || fxId.empty() || anchor == nullptr) return nullptr;
    ParticleFx* fx = PoolFactory::GenerateFx(fxId, EffectHolder(), true);
    if (fx == nullptr) return nullptr;
    fx->Activate(anchor->Tf().Position(), 0.0f);
    fx->SetScale(row->fxSize);
    if (follow) fx->SetFollow(anchor);
    return fx;
}

void FxRenderer::ToggleHeld(engine::Ref<ParticleFx>& held, const std::string* fxId, bool isOn) {
    // Never two of a kind on the monster: the held one goes before a new one comes.
    if (ParticleFx* previous = held.Get()) previous->Recycle();
    // Clearing the slot before the early return below means that switching off leaves no handle to
    // an effect already given back to the pool.
    held = nullptr;
    if (!isOn || fxId == nullptr) return;
    const Monster* owner = monster();
    held = ShowAt(*fxId, owner != nullptr ? ObjectOf(owner->headUp()) : nullptr, true);
}

void FxRenderer::ToggleStun(bool isOn) {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    // Without a row the id is null, yet the call still goes through, so a held effect is recycled
    // even when no new one can be shown.
    ToggleHeld(fxStun, row != nullptr ? &row->stunFx : nullptr, isOn);
}

void FxRenderer::ToggleVenom(bool isOn) {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    ToggleHeld(fxVenom, row != nullptr ? &row->poisionFx : nullptr, isOn);
}

void FxRenderer::ToggleFrozen(bool isOn) {
    const Monster* owner = monster();
    const RenderEntity* render = owner != nullptr ? owner->render.Get() : nullptr;
    SkeletonAnimRenderer* drawing = render != nullptr ? render->skeleton.Get() : nullptr;
    if (drawing != nullptr) drawing->SetColor(isOn ? FrozenColor() : engine::Color::White());
}

void FxRenderer::ShowFx(GD::FxType type) {
    if (type == GD::FxType::death) {
        ShowDeathFx();
    } else if (type == GD::FxType::burning) {
        ShowBurnFx();
    }
}

void FxRenderer::ShowDeathFx() {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    // The effect takes the body's position once and does not follow, so it stays where the monster
    // died.
    if (row != nullptr) ShowAt(row->deathFx, ObjectOf(owner->body()), false);
}

void FxRenderer::ShowBurnFx() {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (row != nullptr) ShowAt(row->burnFx, ObjectOf(owner->body()), true);
}

void FxRenderer::DeActivate() {
    if (ParticleFx* held = fxStun.Get()) held->Recycle();
    fxStun = nullptr;
}
