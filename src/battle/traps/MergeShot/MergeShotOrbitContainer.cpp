// MergeShotOrbitContainer: making the shots around the trap, sending them one by one, and going
// back to the pool with the last of them.
#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"

#include <algorithm>
#include <memory>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/traps/MergeShot/MergeShotBullet.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GameRect.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/tables/Bullet.h"
#include "data/tables/GameConfig.h"
#include "engine/core/Event.h"
#include "foundation/LogEx.h"
#include "foundation/YieldCache.h"

namespace {

// Null while there is no stage manager or no stage; callers must check.
Finder* StageFinder() {
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    return stage != nullptr ? &stage->finder : nullptr;
}

}  // namespace

MergeShotOrbitContainer::MergeShotOrbitContainer(const MergeShotOrbitContainer& other)
    : Actor(other), bulletId(other.bulletId) {}

void MergeShotOrbitContainer::Activate(glm::vec3 pos, const Data& data) {
    SetPosition(pos);
    state = State::idle;
    _data = data;
    bullets.clear();
    // Reset before any shot is made, since Recycle returns at once while the flag is set, and the
    // check for an empty list below needs it to work.
    _isRecycled = false;
    if (generateCo) StopRoutine(generateCo);
    // The shots are made inside this call, before the routine's first wait.
    generateCo = StartRoutine(MergeShotBulletGenCo());
    // Not one shot could be made (no template, no row): nothing would ever take it back.
    if (bullets.empty()) Recycle();
}

// The routines stop first, so no shot is sent while the container is being emptied.
void MergeShotOrbitContainer::DeActivate() {
    StopRoutines();
    ForgetTrap();
    target = nullptr;
    // Its own shots are its children: any still out would go into this pool with it, so they go
    // back to theirs first (silently: this container is leaving anyway).
    std::vector<engine::Ref<MergeShotBullet>> left = std::move(bullets);
    bullets.clear();
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        MergeShotBullet* shot = it->Get();
        if (shot == nullptr || shot->isRecycled()) continue;
        // Without this, each recycled shot would call OnRemovedBullet on a container that is
        // already leaving.
        shot->onRemoved = nullptr;
        shot->Recycle();
    }
}

// The flag is set before DeActivate, so a call that arrives during the clean-up returns at once
// and the container is put into the pool only once.
void MergeShotOrbitContainer::Recycle() {
    if (_isRecycled) return;
    _isRecycled = true;
    DeActivate();
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In())
        pools->Put<MergeShotOrbitContainer>(PoolFactory::POOL_OBJ_MergeShotContainer, this);
}

void MergeShotOrbitContainer::StopRoutines() {
    if (generateCo) StopRoutine(generateCo);
    if (shootCo) StopRoutine(shootCo);
}

void MergeShotOrbitContainer::ListenTrap(Trap* trap) {
    // The container listens to one trap at a time, so an earlier one is let go first; passing null
    // just stops listening.
    ForgetTrap();
    if (trap == nullptr) return;
    trap->onRecycle.Add(engine::Event<>::Listener(this, &MergeShotOrbitContainer::OnTrapRemoved));
    _trap = trap;
}

void MergeShotOrbitContainer::ForgetTrap() {
    // The same object and method as in ListenTrap identify the listener to remove.
    if (Trap* trap = _trap.Get())
        trap->onRecycle.Remove(engine::Event<>::Listener(this, &MergeShotOrbitContainer::OnTrapRemoved));
    _trap = nullptr;
}

// Called through a shot's onRemoved while that shot is being deactivated. References that have
// become empty are swept out too, so they can't keep the container out after its last real shot
// has left.
void MergeShotOrbitContainer::OnRemovedBullet(MergeShotBullet* bullet) {
    std::erase_if(bullets, [bullet](const engine::Ref<MergeShotBullet>& shot) {
        return shot.Get() == bullet || shot.Get() == nullptr;
    });
    if (bullets.empty() && !_isRecycled) Recycle();
}

void MergeShotOrbitContainer::OnTrapRemoved() {
    _trap = nullptr;  // the trap drops its listeners itself once it has told them
    // When the last shot leaves, OnRemovedBullet recycles the container in the middle of this
    // loop; the copy keeps the iteration valid. Shots already flying stay in the list, and the
    // container stays out until they are gone.
    const std::vector<engine::Ref<MergeShotBullet>> shots = bullets;  // shrinks as shots leave
    for (auto it = shots.rbegin(); it != shots.rend(); ++it) {
        MergeShotBullet* shot = it->Get();
        if (shot != nullptr && !shot->isRecycled()) shot->OnTrapRemoved();
    }
}

// Returns null, with nothing added to the list, when the template is wrong or the shot ended
// during its activation. The chain settings are in place before Activate.
MergeShotBullet* MergeShotOrbitContainer::MakeShot(int32_t i) {
    const Tables::BulletData* row = Tables::Bullet::Get(bulletId);  // a missing row is logged
    const std::string& prefab = row != nullptr && !row->prefabName.empty() ? row->prefabName : bulletId;
    Bullet* taken = PoolFactory::GenerateBullet<>(prefab, Owner());
    auto* shot = dynamic_cast<MergeShotBullet*>(taken);
    if (shot == nullptr) {
        if (taken != nullptr) taken->Recycle();
        LogEx::E(Log::Battle, "MergeShotOrbitContainer: no merge shot from the template {0}", prefab);
        return nullptr;
    }
    shot->Init(bulletId);
    shot->SetOrbitTarget(_data.rotateBasePos);
    shot->SetChainCount(MergeShotBullet::kChainCount);
    // Each shot gets a list of its own, so two shots of the same container may hit the same
    // monster; only the jumps of one chain avoid repeats.
    shot->SetTargets(std::make_shared<std::vector<engine::Ref<Unit>>>());
    Bullet::BulletAffectData affect;
    affect.damage = _data.damage;
    affect.lv = 0;
    shot->Activate(affect, position(), glm::vec3(0.0f), Bullet::Dir::left);
    if (shot->isRecycled()) return nullptr;
    // Set after Activate, which started the shot at the container's own position. Even indexes go
    // left and odd ones right, so a count of 2 puts the shots on opposite sides.
    shot->SetLocalPosition(glm::vec3(i % 2 == 0 ? -kOrbitRadius : kOrbitRadius, 0.0f, 0.0f));
    // The shot holds a reference and not a bare pointer, so the listener does nothing if the
    // container no longer exists.
    engine::Ref<MergeShotOrbitContainer> self(this);
    shot->onRemoved = [self](MergeShotBullet* removed) {
        if (MergeShotOrbitContainer* container = self.Get()) container->OnRemovedBullet(removed);
    };
    bullets.emplace_back(shot);
    return shot;
}

// There is no wait between the shots, so the list is complete when StartRoutine returns to
// Activate. The wait after that lets them circle before DelayShootCo sends the first.
engine::Routine MergeShotOrbitContainer::MergeShotBulletGenCo() {
    for (int32_t i = 0; i < _data.count; ++i)
        MakeShot(i);
    state = State::ready;
    co_await YieldCache::WaitForSeconds(GameConfig::InOrDefault().mergetShotOribtDelay);
    if (TrapKit::IsStageEnded()) co_return;  // the shots circle on until the stage clears them
    if (shootCo) StopRoutine(shootCo);
    shootCo = StartRoutine(DelayShootCo());
}

engine::Routine MergeShotOrbitContainer::DelayShootCo() {
    // Counts the sendings still to make, taken once at the start. With 3 shots it goes 2, 1, 0 and
    // the routine ends right after the third, without another delay.
    int32_t left = static_cast<int32_t>(bullets.size());
    while (!TrapKit::IsStageEnded()) {
        Finder* finder = StageFinder();
        Unit* found = finder != nullptr
                          ? finder->GetNearestUnitInScreen(Unit::Kind::monster, position(), GameRect::Get())
                          : nullptr;
        if (found == nullptr) {
            // With no monster on the screen the turn isn't used up: the count stays and the search
            // is repeated after kRetryDelay.
            co_await YieldCache::WaitForSeconds(kRetryDelay);
            continue;
        }
        target = found;
        // Sends the first shot still circling and stops there, so each round sends one at most, at
        // the monster nearest to the container at that moment.
        for (const engine::Ref<MergeShotBullet>& entry : bullets) {
            MergeShotBullet* shot = entry.Get();
            if (shot != nullptr && !shot->isRecycled() && shot->state == MergeShotBullet::State::idle) {
                shot->Shoot(found);
                break;
            }
        }
        // Goes down even if no circling shot was found, so the loop still ends when shots have
        // left the list in the meantime.
        --left;
        state = State::shoot;
        if (left <= 0) co_return;
        co_await YieldCache::WaitForSeconds(GameConfig::InOrDefault().mergeShotShootDelay);
    }
}
