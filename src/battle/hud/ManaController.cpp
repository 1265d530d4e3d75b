// ManaController: the pool's values, its payments and its regeneration on game time.
#include "battle/hud/ManaController.h"

#include <algorithm>

#include "battle/world/BattleReport.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "engine/routine/Routine.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"

// Holds the mana pool and sends payments, gains and the start value through SetMana, which cuts to
// the cap and then broadcasts the change. Payments check the balance first, and regeneration adds
// through GetMana. Init has to come first, since the cap starts at 0 and would cut any gain to
// nothing.
ManaController::ManaController(const ManaController& other)
    : engine::Component(other),
      _mana(other._mana),
      _maxMana(other._maxMana),
      _regenTerm(other._regenTerm),
      _regenTick(other._regenTick) {}

void ManaController::Init(const ManaInfo& manaInfo) {
    Init(manaInfo.startMana, manaInfo.maxMana, manaInfo.tickTerm, manaInfo.tickMana);
}

void ManaController::Init(int32_t startMana, int32_t maxMana, float regenTerm, int32_t regenTick) {
    // The cap goes first because SetMana cuts to it: under a cap still at 0, a start of 50 would
    // become 0.
    _maxMana = static_cast<float>(maxMana);
    SetMana(static_cast<float>(startMana));
    _regenTerm = regenTerm;
    _regenTick = regenTick;
}

void ManaController::Fin() {
    if (regenCo) StopRoutine(regenCo);
    regenCo = engine::Routine();
}

void ManaController::SetMana(float value) {
    _mana = std::min(value, _maxMana);
    DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::ManaChanged,
                                             DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

bool ManaController::IsRegenerating() const { return regenCo && regenCo.IsRunning(); }

bool ManaController::UseMana(int32_t cost) {
    if (!HasEnough(cost)) return false;
    SetMana(_mana - static_cast<float>(cost));
    BattleReport::CountManaSpent(static_cast<float>(cost));
    return true;
}

void ManaController::GetMana(int32_t amount) { SetMana(_mana + static_cast<float>(amount)); }

bool ManaController::UseBuildCost(const std::string& cardId) {
    const Tables::Card::Data* card = Tables::Card::isLoaded() ? Tables::Card::Get(cardId) : nullptr;
    if (card == nullptr) {
        LogEx::E(Log::Stage, "no card row {0}: nothing is built", cardId);
        return false;
    }
    if (!UseMana(card->manaCost)) {
        LogEx::E(Log::Stage, "마나부족 으로 건설 불가");
        return false;
    }
    return true;
}

void ManaController::StartManaRegen() {
    // The negated comparison also turns away a NaN term.
    if (_regenTick <= 0 || !(_regenTerm > 0.0f)) return;
    // A second routine beside the first would add every tick twice.
    if (regenCo) StopRoutine(regenCo);
    regenCo = StartRoutine(ManaRegenCo());
}

engine::Routine ManaController::ManaRegenCo() {
    while (true) {
        co_await engine::wait::Seconds(_regenTerm);
        // The waiting goes on at a full pool, so the first step after a payment can come sooner
        // than a whole term.
        if (_mana < _maxMana) GetMana(_regenTick);
    }
}
