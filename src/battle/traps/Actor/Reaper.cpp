// Reaper: the strike animation and the blow.
#include "battle/traps/Actor/Reaper.h"

#include <utility>

#include "app/ResourceMan.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/Monster.h"
#include "battle/world/UserSkillMan.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/LogEx.h"
#include "foundation/STAT.h"

// Shows the reaper's strike and deals its blow as two separate steps. Activate starts the
// animation, whose end returns the figure to the pool, while Reap deals the damage as soon as it
// is called and does not wait for the animation. Init supplies a missing skeleton, in which
// Activate then looks for the strike, so it belongs before Activate.
void Reaper::Init(const std::string& skillId) {
    Skill::Init(skillId);
    SkeletonAnimRenderer* renderer = render.Get();
    if (renderer == nullptr) return;
    if (renderer->_skeletonDataAsset() == nullptr && !skeletonDataName.empty()) {
        if (auto skeleton = ResourceMan::In()->GetSkeletonData(kSkeletonPath, skeletonDataName))
            renderer->SetSkeletonData(std::move(skeleton), true);
    }
    renderer->Init(nullptr);
}

void Reaper::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    SkeletonAnimRenderer* renderer = render.Get();
    // Without its strike it would never leave: it goes back to the pool at once instead.
    if (renderer == nullptr || renderer->FindAnimation(kAttackAnim) == nullptr) {
        LogEx::W(Log::Battle, "Reaper {0}: no \"{1}\" animation to play", data.id, kAttackAnim);
        Recycle();
        return;
    }
    // The strike must not loop, since its end is what recycles the figure.
    renderer->PlayAnimation(kAttackAnim, false, [this] { Recycle(); }, 1.0f);
}

void Reaper::Reap(Monster* monster) {
    if (monster == nullptr) return;
    const BattleEntity* battle = monster->battle.Get();
    // A monster without a stat block gives 0 here; the blow is still sent and the sound still
    // played.
    const float maxHp = battle != nullptr && battle->stats != nullptr ? (*battle->stats)[STAT::MaxHp] : 0.0f;
    monster->TakeDamage(GD::DamagableData::New(maxHp, Owner(), GD::FxType::normal, GD::DmgType::userSkill,
                                               GD::RangeType::melee, {}));
    if (UserSkillMan* perks = UserSkillMan::In()) perks->PlayEtcSfx(UserSkillKind::Reaper);
}

void Reaper::OnDestroy() {
    // The strike's callback points to this reaper, so the renderer is finished before the Skill
    // part is torn down.
    if (SkeletonAnimRenderer* renderer = render.Get()) renderer->Fin();
    Skill::OnDestroy();
}
