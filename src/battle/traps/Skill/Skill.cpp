// Skill: the record set-ups, the placing with its looping sound, and the return to the "Skill" pool.
#include "battle/traps/Skill/Skill.h"

#include "app/OutPoolMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "battle/world/Unit.h"
#include "data/tables/Skill.h"

// Carries one use of a pooled skill: Init or the chained setters fill the record, Activate places
// the unit and registers it with OutPoolMan, and Recycle undoes that and hands it to the pool.
// _isOut pairs each registration with one removal, and loopSfx holds the sound to be stopped. Init
// has to precede Activate, which looks up the looping sound by the record's id.
Skill::Data& Skill::Data::Set(Unit* newOwner, Unit* newTarget) {
    owner = newOwner;
    target = newTarget;
    return *this;
}

Skill::Data& Skill::Data::Set(float newDamage, float newDuration, float newRange, float newTick,
                              float newDelay) {
    damage = newDamage;
    duration = newDuration;
    range = newRange;
    tick = newTick;
    delay = newDelay;
    return *this;
}

Skill::Data& Skill::Data::Set(float option1, float option2) {
    Opt_1 = option1;
    Opt_2 = option2;
    return *this;
}

Skill::Data& Skill::Data::Set(std::string optionString, int32_t optionInt) {
    OptString = std::move(optionString);
    OptInt = optionInt;
    return *this;
}

Skill::Data& Skill::Data::SetLv(int32_t newLv) {
    lv = newLv;
    return *this;
}

Skill::Data& Skill::Data::SetDir(int32_t newDir) {
    dir = newDir;
    return *this;
}

const Tables::SkillData* Skill::Data::tbl() const {
    return Tables::Skill::Get(id);
}

void Skill::Init(const std::string& skillId, Unit* owner, Unit* target) {
    // Replaces the whole record, so owner and target can only be set after it.
    Init(skillId);
    data.owner = owner;
    data.target = target;
}

void Skill::Init(const std::string& skillId) {
    data = Data::New(skillId);
}

void Skill::Init(const Data& record) {
    data = record;
}

void Skill::Activate(glm::vec3 position) {
    SetPosition(position);
    // Activating again without a Recycle in between moves the skill but does not register it
    // twice.
    if (!_isOut) {
        OutPoolMan::In()->Add(this);
        _isOut = true;
    }
    const Tables::SkillData* row = data.tbl();
    if (row == nullptr || row->loopSfx.empty()) return;
    // At the cap the manager gives nothing, and the skill simply stays silent.
    if (SoundMan* sound = SoundMan::In()) loopSfx = sound->PlaySfx(row->loopSfx, kLoopSfxOverlapMax, true);
}

void Skill::DeActivate() {
    if (!loopSfx) return;
    // The member is emptied before the stop, so a repeated call finds nothing left to stop.
    SoundMan::SoundPtr playing = std::move(loopSfx);
    loopSfx = nullptr;
    playing->StopAndDestroy();
}

void Skill::Flip(bool isFlip) {
    if (!isFlip) return;
    glm::vec3 scale = localScale();
    // Negates the current scale rather than setting a side: 1 becomes -1, and a second Flip(true)
    // brings back 1.
    scale.x = -scale.x;
    SetLocalScale(scale);
}

void Skill::Recycle() {
    DeActivate();
    if (_isOut) {
        _isOut = false;
        if (OutPoolMan::IsValid()) OutPoolMan::In()->Remove(this);
    }
    // Derived kinds also go back as Skill under the one key, matching the type SkillFactory binds.
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Skill>(kPoolKey, this);
}

void Skill::OnDestroy() {
    if (loopSfx) loopSfx->StopAndDestroy();
    loopSfx = nullptr;
}
