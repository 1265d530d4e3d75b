// Treasure: carried, loose and retrieved treasure.
#include "battle/world/Treasure.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/AIEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PlatformerBody.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

// Carries one treasure through its cycle: Activate readies it, SetOwner ties it to a monster, and
// Process then keeps it at that monster's anchor. Drop gives it back to physics, where
// OnTriggerEnter can find it a new carrier. RetrieveToRoom flies it to a point, and Arrive reports
// the arrival and recycles it. The flags retrieving_ and recycled_ decide which calls are still
// accepted, so Activate must come first after each take from the pool.
constexpr const char* kMonsterTag = "Monster";

void StopPhysics(engine::PlatformerBody* body) {
    if (body == nullptr) return;
    body->CollisionsOff();
    body->SetGravityActive(false);
    body->SetForce(glm::vec2(0.0f));
}

void RemoveFrom(Monster* monster, Buff::BuffBase* buff) {
    if (monster == nullptr || buff == nullptr) return;
    BattleEntity* battle = monster->battle.Get();
    BuffContainer* container = battle != nullptr ? battle->buffCon() : nullptr;
    if (container != nullptr) container->OnRemoveBuff(buff);
}

}  // namespace

// Owner, buffs, flags and the pending completion are left at their defaults, so a copy starts
// uncarried and counts as recycled until Activate.
Treasure::Treasure(const Treasure& other)
    : Unit(other),
      Velmora::PoolingSystem::IPooler(other),
      engine::TriggerListener(other),
      controller(other.controller),
      fxCursed(other.fxCursed),
      fxRetrieved(other.fxRetrieved) {}

void Treasure::OnCreate() {
    Unit::OnCreate();
    if (!controller) controller = GetComponent<engine::PlatformerBody>();
    if (!fxCursed) {
        if (engine::Object* found = Owner()->FindDeep("fxCursed"))
            fxCursed = found->GetComponent<engine::ParticleSystem>();
    }
    if (!fxRetrieved) {
        if (engine::Object* found = Owner()->FindDeep("fxRetrieved"))
            fxRetrieved = found->GetComponent<engine::ParticleSystem>();
    }
}

bool Treasure::IsActivating() const {
    return IsActiveAndEnabled();
}

void Treasure::Fin() {
    Unit::Fin();
    owner = nullptr;
}

void Treasure::Process() {
    Unit::Process();
    Monster* carrier = owner.Get();
    // Without a carrier the position is left to the body or to the flight.
    if (carrier == nullptr) return;
    if (const engine::Transform* anchor = carrier->headUpDisplayHolder()) SetPosition(anchor->Position());
}

void Treasure::Activate() {
    recycled_ = false;
    retrieving_ = false;
    SetLocalScale(glm::vec3(1.0f));
}

void Treasure::StopFx(engine::ParticleSystem* fx) {
    if (fx != nullptr) fx->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
}

// The buffs are just forgotten here; taking them off the carrier is done by Drop.
void Treasure::DeActivate() {
    StopFx(fxRetrieved.Get());
    StopFx(fxCursed.Get());
    dmgBuff = nullptr;
    slowBuff = nullptr;
}

void Treasure::SetOwner(Monster* monster) {
    // RetrieveToRoom switches this effect's object on, and a pooled piece may still have it on
    // from its last flight.
    if (engine::ParticleSystem* fx = fxRetrieved.Get()) fx->Owner()->SetActive(false);
    StopPhysics(controller.Get());
    if (monster != nullptr) {
        if (const engine::Transform* anchor = monster->headUpDisplayHolder()) SetPosition(anchor->Position());
    }
    owner = monster;
    // The player's treasure perks curse or weigh down whoever carries the piece; without a perk
    // manager in the scene there are none.
    UserSkillMan* perks = UserSkillMan::In();
    dmgBuff = perks != nullptr && monster != nullptr ? perks->DoTrDamage(monster, this) : nullptr;
    slowBuff = perks != nullptr && monster != nullptr ? perks->DoTrSlow(monster, this) : nullptr;
    if (engine::ParticleSystem* fx = fxCursed.Get()) {
        if (dmgBuff)
            fx->Play(true);
        else
            StopFx(fx);
    }
    // Set on both outcomes, so a piece taken over by a carrier without the slow buff goes back to
    // 1.0 instead of keeping 1.2.
    SetLocalScale(glm::vec3(slowBuff ? SLOWED_SCALE : 1.0f));
}

void Treasure::OnTriggerEnter(engine::Collider& other) {
    // A carried piece, and one flying back to the room, belong to no one else.
    if (HasOwner() || retrieving_ || recycled_) return;
    engine::Object* object = other.Owner();
    if (object == nullptr || !object->CompareTag(kMonsterTag)) return;
    Monster* monster = object->GetComponent<Monster>();
    if (monster == nullptr || !monster->IsActivating()) return;
    AIEntity* ai = monster->ai.Get();
    // A monster holds one piece at a time; a second one it touches stays loose.
    if (ai == nullptr || ai->HasTreasure()) return;
    // The link has two halves, the owner here and the AI's treasure, and both must be set
    // together. TreasureRoom::PickOutTreasure uses the same order.
    SetOwner(monster);
    ai->GetTreasure(this);
}

void Treasure::Drop(Monster* monster) {
    if (engine::PlatformerBody* body = controller.Get()) {
        body->CollisionsOn();
        body->SetHorizontalForce(0.0f);
        body->SetGravityActive(true);
    }
    owner = nullptr;
    // The buffs sit in the carrier's container, so they are removed through the monster passed in,
    // since owner is already cleared. The references must be read before they are set to null.
    if (Buff::BuffBase* buff = dmgBuff.Get()) RemoveFrom(monster, buff);
    dmgBuff = nullptr;
    if (Buff::BuffBase* buff = slowBuff.Get()) {
        RemoveFrom(monster, buff);
        SetLocalScale(glm::vec3(1.0f));
    }
    slowBuff = nullptr;
    StopFx(fxCursed.Get());
}

void Treasure::Toggle(bool isActivate) {
    Owner()->SetActive(isActivate);
    engine::ParticleSystem* fx = fxCursed.Get();
    if (fx == nullptr) return;
    // The curse effect restarts only while the curse buff is still held.
    if (isActivate && dmgBuff)
        fx->Play(true);
    else
        StopFx(fx);
}

void Treasure::Recycle() {
    // Once per take: a second call (the stage's end after a retrieval, say) must not put the same
    // object into the pool twice or unregister it twice.
    if (recycled_) return;
    // Set before the clean-up, so a nested call returns at once. It also keeps OnTriggerEnter and
    // RetrieveToRoom from acting until the next Activate.
    recycled_ = true;
    // A flight cut short by the recycle never arrives, so it never counts.
    engine::Tweens::Kill(&Tf(), false);
    retrieving_ = false;
    onRetrieved_ = nullptr;
    DeActivate();
    owner = nullptr;
    if (StageMan* stageMan = StageMan::In()) stageMan->RemoveUnit(this);
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<Treasure>(PoolFactory::POOL_OBJ_Treasure, this);
}

void Treasure::RetrieveToRoom(glm::vec3 pos, std::function<void()> onComplete) {
    // Already on its way (or back in the pool): a second flight would count it twice.
    if (retrieving_ || recycled_) return;
    retrieving_ = true;
    // Gravity and leftover force would pull against the tween. The piece must have no owner by
    // now, because Process would put it back at the carrier's anchor.
    StopPhysics(controller.Get());
    if (engine::ParticleSystem* fx = fxRetrieved.Get()) {
        fx->Owner()->SetActive(true);
        fx->Play(true);
    }
    engine::Tweens::Kill(&Tf(), true);
    onRetrieved_ = std::move(onComplete);
    // The callback runs about two seconds later, so it goes through a Ref and checks it instead of
    // holding a bare pointer.
    engine::Ref<Treasure> self(this);
    engine::TransformTweens::Move(Tf(), pos, RETRIEVE_SECONDS)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([self] {
            if (Treasure* treasure = self.Get()) treasure->Arrive();
        });
}

void Treasure::Arrive() {
    if (!retrieving_) return;
    // Moved to a local first, because Recycle clears onRetrieved_ and the completion itself might
    // lead there. The explicit null is needed since a moved-from std::function has no specified
    // content.
    std::function<void()> completion = std::move(onRetrieved_);
    onRetrieved_ = nullptr;
    if (completion) completion();
    Recycle();
    if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayEtcSfx(UserSkillKind::TreasureRetrieve);
}
