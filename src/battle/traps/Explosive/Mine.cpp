// Mine: its states, the fuse on the figure's tint and the throwing burst.
#include "battle/traps/Explosive/Mine.h"

#include <memory>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Explosive/ExplosiveHits.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Monster.h"
#include "engine/render/Color.h"
#include "engine/tween/Ease.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

// A ready counter and a target arm the mine, and a colour tween on the figure then serves as the
// fuse, its completion calling Burst. The number in _fuse ties a completion to the tween that was
// started with it: lighting, bursting, dying and deactivating each advance it, so a stale
// completion is ignored. Figure yields null when the drawing or its renderer is absent, and the
// callers test for that. There is no attack state here; the mine stays in idle while the fuse
// burns.
SkeletonAnimRenderer* Mine::Figure() const {
    TrapRenderEntity* drawing = render.Get();
    return drawing != nullptr ? drawing->skeletonAnimRenderer.Get() : nullptr;
}

void Mine::Activate(const TrapData& trapData, glm::vec3 pos) {
    // The flags are reset but _fuse is not: it keeps counting across activations, so a completion
    // left from an earlier life cannot match a new fuse.
    _halted = false;
    isOnSwitch = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (SkeletonAnimRenderer* figure = Figure()) figure->SetColor(engine::Color::White());
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
}

void Mine::DeActivate() {
    isOnSwitch = false;
    ++_fuse;
    // Killing completes the tween; its completion no longer matches a live fuse.
    if (SkeletonAnimRenderer* figure = Figure()) figure->KillColorTween();
    Trap::DeActivate();
}

void Mine::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        if (TrapActionCounter* counter = action.Get()) counter->Charge();
                        CheckAction();
                    },
                    nullptr),
                StateMachine::New(
                    State::stun, [this] { AreaKit::PlayStateAnim(*this, State::stun, true); }, nullptr, nullptr),
                StateMachine::New(
                    State::die,
                    [this] {
                        // Flag and number change before the kill, since killing completes the
                        // tween and its callback would otherwise find a live fuse and burst.
                        _halted = true;
                        ++_fuse;
                        if (SkeletonAnimRenderer* figure = Figure()) figure->KillColorTween();
                    },
                    nullptr, nullptr)});
}

void Mine::CheckAction() {
    // Idle keeps calling this while the fuse burns; without the guard each update would light it
    // anew.
    if (isOnSwitch || _halted) return;
    const TrapActionCounter* counter = action.Get();
    if (counter == nullptr || !counter->isReady() || !ExplosiveHits::HasTarget(*this)) return;
    // Set before OnSwitch, which may burst at once and clear it again; set afterwards, it would
    // leave a spent mine armed.
    isOnSwitch = true;
    OnSwitch();
}

void Mine::OnSwitch() {
    SkeletonAnimRenderer* figure = Figure();
    if (figure != nullptr) figure->KillColorTween();
    // The callback keeps its own copy of the number. If fuse 4 is lit and the mine is then
    // deactivated, _fuse becomes 5 and the completion carrying 4 does nothing.
    const uint32_t fuse = ++_fuse;
    engine::Ref<Mine> self(this);
    engine::Tween tween;
    if (figure != nullptr) {
        tween = figure->DOColor(engine::Color::Red(), switchBurstDelay, [self, fuse] {
            if (Mine* mine = self.Get(); mine != nullptr && mine->IsFuseLive(fuse)) mine->Burst();
        });
    }
    if (!tween.IsActive()) {
        // Without a figure there is no fuse to burn: the mine goes off at once.
        LogEx::E(Log::Battle, "Mine {0}: no skeleton to flash, it bursts at once", data.trapId);
        Burst();
        return;
    }
    tween.SetEase(engine::Ease::Flash, kFuseFlashes, kFuseFlashPeriod);
}

glm::vec2 Mine::ThrowPower(float mineX, float monsterX, float power) const {
    // With power 4 and powerY 12, a mine at x 3 throws a monster at x 5 by (4, 12) and one at x 1
    // by (-4, 12). Equal positions count as right.
    return {mineX > monsterX ? -power : power, powerY};
}

void Mine::Burst() {
    if (isRecycled) return;
    // The fuse is spent before anything is hit, so a tween completion arriving during the walk or
    // the recycling fails IsFuseLive and starts no second burst.
    isOnSwitch = false;
    ++_fuse;
    const Tables::Trap::Data* row = data.tblTrap();
    // Without a row the sideways part is zero and monsters go straight up.
    const float power = row != nullptr ? row->skill_opt1 : 0.0f;
    const float mineX = position().x;
    ExplosiveHits::ForEachMonster(*this, [this, power, mineX](Monster& monster) {
        monster.TakeDamage(AreaKit::ZoneHit(*this, data.damage(), GD::FxType::none));
        if (!monster.IsActivating()) return;
        auto blast = std::make_shared<Fsm::ExplodeData>();
        blast->duration = kExplodeDuration;
        blast->power = ThrowPower(mineX, monster.position().x, power);
        monster.ChangeState(Fsm::State::Explode, blast, true);
    });
    BurstFx();
    Recycle();
}

void Mine::BurstFx() {
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;
    if (!row->actionFx.empty()) PlayFxAtBody(row->actionFx);
    PlaySfx(row->sfxHit);
}
