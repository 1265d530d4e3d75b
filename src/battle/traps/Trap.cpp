// Trap: the lifecycle every trap kind shares: companions, activation, merge, damage, wear, facing
// and the way back to the pool.
#include "battle/traps/Trap.h"

#include <glm/gtc/quaternion.hpp>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HPBarTrapController.h"
#include "battle/hud/HUDLogController.h"
#include "battle/hud/HUDMergeController.h"
#include "battle/hud/HUDTrapSellController.h"
#include "battle/hud/PopKind.h"
#include "battle/hud/SPBarTrapController.h"
#include "battle/hud/UIPopMergeLv.h"
#include "battle/traps/AffectAreaBurster.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapAudioController.h"
#include "battle/traps/TrapDecoController.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/traps/TrapKit.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/rules/CondiMan.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"

namespace {

// Takes one pooled trap from its one-time setup through repeated lives on a tile. OnCreate finds
// the companions and Init binds them to the trap; Activate then starts a life by taking in a
// TrapData, whose stats the bars, damage and wear read and write. A life ends through Destory or a
// direct Recycle, and both reach ReturnToPool as the last step. Init has to come before the first
// Activate, since the companions learn their trap there.
constexpr float kSellFillPhase = 0.5f;  // the white fill of a trap whose sell controls are open

engine::Object* EffectHolder() {
    return TrapKit::Holder(&StageHolder::fxHolder);
}

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// isRecycled and onRecycle start fresh instead of being taken from other, so an instance can be
// recycled even if its source was, and does not run the source's callbacks.
Trap::Trap(const Trap& other)
    : Unit(other),
      GD::IDamagable(other),
      Velmora::PoolingSystem::IPooler(other),
      data(other.data),
      hud(other.hud),
      ai(other.ai),
      render(other.render),
      action(other.action),
      targetChecker(other.targetChecker),
      buffContainer(other.buffContainer),
      affectAreaBurster(other.affectAreaBurster),
      decoController(other.decoController),
      trapAudioController(other.trapAudioController),
      isFacingRight(other.isFacingRight) {}

void Trap::OnCreate() {
    Unit::OnCreate();
    engine::Object* object = Owner();
    if (!render) render = object->GetComponent<TrapRenderEntity>();
    if (!ai) ai = object->GetComponent<TrapAI::TrapAIEntity>();
    if (!action) action = object->GetComponent<TrapActionCounter>();
    if (!targetChecker) targetChecker = object->GetComponentInChildren<TargetChecker>(true);
    if (!buffContainer) buffContainer = object->GetComponentInChildren<BuffContainer>(true);
    if (!hud) hud = object->GetComponentInChildren<TrapHudEntity>(true);
    if (!affectAreaBurster) affectAreaBurster = object->GetComponentInChildren<AffectAreaBurster>(true);
    if (!decoController) decoController = object->GetComponentInChildren<TrapDecoController>(true);
    if (!trapAudioController) trapAudioController = object->GetComponentInChildren<TrapAudioController>(true);
}

void Trap::OnDestroy() {
    Fin();
}

// Death by damage shows here as soon as Hp is written, before the object leaves the stage.
// TakeDamage relies on that to reject a second hit on a dead trap.
bool Trap::IsActivating() const {
    return IsActiveAndEnabled() && data.Get(STAT::Hp) > 0.0f;
}

void Trap::Init(const std::string& unitId) {
    id = unitId;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Init(this);
    if (TrapActionCounter* counter = action.Get()) counter->Init(this);
    if (TrapHudEntity* holder = hud.Get()) holder->Init(this);
    if (TrapRenderEntity* drawing = render.Get()) drawing->Init(this);
    if (BuffContainer* buffs = buffContainer.Get()) buffs->Init(this);
    if (TrapAudioController* audio = trapAudioController.Get()) audio->Init(this);
    // Has to follow the Init of ai: that empties the state map, and SetAIState fills it. In the
    // other order the states just registered would be wiped.
    SetAIState();
}

void Trap::Fin() {
    Unit::Fin();
    if (TrapHudEntity* holder = hud.Get()) holder->Fin();
    if (TrapRenderEntity* drawing = render.Get()) drawing->Fin();
    if (BuffContainer* buffs = buffContainer.Get()) buffs->Fin();
}

void Trap::Process() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Process();
    if (BuffContainer* buffs = buffContainer.Get()) buffs->Process();
}

void Trap::ToggleLog(bool isOn) {
    TrapHudEntity* holder = hud.Get();
    if (UI::HUDLogController* log = holder != nullptr ? holder->log.Get() : nullptr) log->ToggleLog(isOn);
}

void Trap::Activate(const TrapData& trapData, glm::vec3 pos) {
    // Reopens Recycle for this life; left true, the trap could not go back to the pool.
    isRecycled = false;
    // A pooled object may come back turned from its last life: start facing right, with the
    // decoration and the HUD anchors unturned.
    isFacingRight = true;
    SetRotation(Yaw(0.0f));
    if (TrapDecoController* deco = decoController.Get()) deco->Flip(false);
    if (TrapHudEntity* holder = hud.Get()) {
        glm::vec3 scale = holder->Owner()->Tf().LocalScale();
        scale.x = glm::abs(scale.x);
        holder->Owner()->Tf().SetLocalScale(scale);
    }
    SetPosition(pos);
    // The steps from here on read the new record: the floor, the charge bar, the card and trap
    // rows and the merge level. The assignment copies the stats pointer, so later changes to Hp or
    // Ap show in the caller's record too.
    data = trapData;
    if (const InGame::Tile* tile = data.tile.Get()) floor = tile->floor();
    if (TrapHudEntity* holder = hud.Get()) holder->Activate();
    if (TrapRenderEntity* drawing = render.Get()) drawing->Activate();
    if (BuffContainer* buffs = buffContainer.Get()) buffs->Activate();
    RefreshApBar();
    const Tables::Card::Data* card = data.tblCard();
    if (card != nullptr && card->FlipInEvenFloor) CheckFacingWithFloor(floor);
    if (TargetChecker* sensor = targetChecker.Get()) {
        if (const Tables::Trap::Data* row = data.tblTrap())
            sensor->Bind(row->targetableLocate, row->targetableGrade, row->targetableWeightLimit);
    }
    ShowMergeLvPop();
}

void Trap::DeActivate() {
    if (TrapHudEntity* holder = hud.Get()) holder->DeActivate();
    if (BuffContainer* buffs = buffContainer.Get()) buffs->DeActivate();
    if (TargetChecker* sensor = targetChecker.Get()) sensor->DeActivate();
}

void Trap::SetAIState() {
    TrapAI::TrapAIEntity* brain = ai.Get();
    if (brain == nullptr || brain->isSet()) return;
    for (TrapAI::State state : {TrapAI::State::idle, TrapAI::State::stun, TrapAI::State::die})
        brain->AddState(TrapAI::StateMachine::New(state, nullptr, nullptr, nullptr));
}

void Trap::Merge() {
    // At level 2 this raises mgLv to 3 and reports the merge to CondiMan; at level 3 both are
    // skipped, so further merges are not counted again.
    if (data.mgLv <= 2) {
        ++data.mgLv;
        if (data.mgLv == 3) {
            if (CondiMan* condi = CondiMan::In())
                condi->BroadCast(ConditionKind::Merge, ConditionKindMerge::mergeLv3, std::nullopt, 1);
        }
    }
    // The new maximums have to exist before Recovery copies them into Hp and Ap. Otherwise the
    // trap would be healed to the values of the old level.
    data.CalcStat();
    Recovery();
    if (TrapRenderEntity* drawing = render.Get()) drawing->Merge();
    ShowMergeLvPop();
    PlaySfx(kMergeSfx);
}

void Trap::Recovery() {
    data.Recovery();
    TrapHudEntity* holder = hud.Get();
    if (UI::HPBarTrapController* bar = holder != nullptr ? holder->hpBar.Get() : nullptr)
        bar->UpdateBar(1.0f);
    RefreshApBar();
}

void Trap::RefreshApBar() {
    TrapHudEntity* holder = hud.Get();
    if (UI::SPBarTrapController* bar = holder != nullptr ? holder->spBar.Get() : nullptr)
        bar->UpdateBar(data.Get(STAT::Ap), data.Get(STAT::MaxAp));
}

void Trap::Recycle() {
    if (isRecycled) return;
    // Set before the steps below, so that a callback in onRecycle that calls Recycle again returns
    // at once instead of pooling the trap twice.
    isRecycled = true;
    DeActivate();
    onRecycle.Invoke();
    // The object lives on in the pool, so callbacks left here would run again at the end of its
    // next life.
    onRecycle.Clear();
    if (Logic_Stage* rules = Logic_Stage::In()) rules->RemoveTrap(this);
    // Comes last: once pooled, the object may be handed out for another life, so the stage must
    // have let go of it first.
    ReturnToPool();
}

void Trap::ReturnToPool() {
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Trap>(kPoolKey, this);
}

bool Trap::TakeDamage(GD::DamagableData affect) {
    if (!IsActivating() || affect.damage <= 0.0f) return false;
    if (!affect.fxId.empty()) PlayFxAtBody(affect.fxId);
    data.Set(STAT::Hp, data.Get(STAT::Hp) - affect.damage);
    TrapHudEntity* holder = hud.Get();
    if (UI::HPBarTrapController* bar = holder != nullptr ? holder->hpBar.Get() : nullptr)
        bar->UpdateBar(data.HpRatio());
    // With Hp 30, a hit of 10 leaves 20 and returns false; a further hit of 20 reaches 0 and
    // destroys the trap. On true the caller holds a trap that has already been recycled.
    if (data.Get(STAT::Hp) > 0.0f) return false;
    Destory();
    return true;
}

bool Trap::WornOut() {
    data.Set(STAT::Ap, data.Get(STAT::Ap) - 1.0f);
    RefreshApBar();
    return data.IsWornOut();
}

bool Trap::CheckRecycle() {
    // A trap with no Hp left has been through Destory in TakeDamage already; the Hp test keeps the
    // destroy effect and sound from playing twice.
    if (data.Get(STAT::Hp) > 0.0f && data.IsWornOut()) {
        Destory();
        return true;
    }
    return false;
}

void Trap::Destory() {
    // Effect and sound start before Recycle, while data still describes this life and the body is
    // still in place.
    if (const Tables::Trap::Data* row = data.tblTrap(); row != nullptr && !row->destroyFx.empty())
        PlayFxAtBody(row->destroyFx);
    if (TrapAudioController* audio = trapAudioController.Get()) audio->PlayDestroySfx();
    Recycle();
}

void Trap::Flip() {
    TrapHudEntity* holder = hud.Get();
    engine::Transform* hudTrf = holder != nullptr ? &holder->Owner()->Tf() : nullptr;
    // The HUD anchors' transform is mirrored while the trap faces left and unmirrored while it
    // faces right, so the anchors stay in place whatever the order of turns.
    if (!isFacingRight) {
        SetRotation(Yaw(0.0f));
        if (TrapDecoController* deco = decoController.Get()) deco->Flip(false);
        if (hudTrf != nullptr) {
            glm::vec3 scale = hudTrf->LocalScale();
            scale.x = glm::abs(scale.x);
            hudTrf->SetLocalScale(scale);
        }
    } else {
        SetRotation(Yaw(180.0f));
        if (hudTrf != nullptr) {
            glm::vec3 scale = hudTrf->LocalScale();
            // The 180 degree turn negates x and this scale negates it once more: an anchor at
            // local x 0.5 goes to -0.5 by the scale and back to 0.5 by the rotation. Taking the
            // absolute value first gives the same result when the scale is negative already.
            scale.x = -glm::abs(scale.x);
            hudTrf->SetLocalScale(scale);
        }
        if (TrapDecoController* deco = decoController.Get()) deco->Flip(true);
    }
    isFacingRight = !isFacingRight;
}

// Floors 0 and 2 flip and floor 1 does not. Flip is a toggle, so this needs a trap facing right,
// as Activate leaves it; a second call for the same even floor would turn the trap back.
void Trap::CheckFacingWithFloor(int32_t trapFloor) {
    if (trapFloor % 2 == 0) Flip();
}

void Trap::ToggleMergeArrow(bool isOn) {
    TrapHudEntity* holder = hud.Get();
    if (UI::HUDMergeController* badge = holder != nullptr ? holder->mergeController.Get() : nullptr)
        badge->Toggle(isOn);
}

bool Trap::ReceiveMessage(std::string_view eventName) {
    if (eventName == "attack_hit_01") {
        attack_hit_01();
        return true;
    }
    return false;
}

void Trap::ToggleSellHUD(bool isOn) {
    if (TrapHudEntity* holder = hud.Get()) {
        if (UI::HUDTrapSellController* sell = holder->sellController.Get()) sell->Toggle(isOn);
        if (UI::HPBarTrapController* bar = holder->hpBar.Get()) bar->ToggleHpBar(isOn, data.HpRatio());
    }
    TrapRenderEntity* drawing = render.Get();
    if (SkeletonAnimRenderer* renderer = drawing != nullptr ? drawing->skeletonAnimRenderer.Get() : nullptr)
        renderer->FillColor(engine::Color::White(), isOn ? kSellFillPhase : 0.0f);
}

void Trap::ShowMergeLvPop() {
    TrapHudEntity* holder = hud.Get();
    const glm::vec3 at = holder != nullptr ? holder->Anchor(holder->popMergePivot)->Position() : position();
    UI::UIPopMergeLv::GenPop(UI::PopKind::UIPopMergeLv, data.mgLv, at);
}

// Without an audio controller the static Play is used, so a bare trap is still heard; with one, an
// override of its PlaySfx applies.
void Trap::PlaySfx(const std::string& soundId) {
    if (TrapAudioController* audio = trapAudioController.Get())
        audio->PlaySfx(soundId);
    else
        TrapAudioController::Play(soundId);
}

void Trap::PlayFxAtBody(const std::string& fxId) {
    // The effect is created under the stage's holder rather than the trap, so it does not depend
    // on the trap's object, which Destory sends back to the pool right after.
    if (ParticleFx* fx = PoolFactory::GenerateFx(fxId, EffectHolder(), true)) {
        const engine::Transform* at = body();
        fx->Activate(at != nullptr ? at->Position() : position(), 0.0f);
    }
}
