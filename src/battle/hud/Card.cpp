// UI::Card: the hand card's data record, its face by the stage's mana, and its way back to the pool.
#include "battle/hud/Card.h"

#include <utility>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/card/CardView.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/Monster.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

namespace {

using ManaBus = DevelopeCommon::Broadcaster<>;

// The stage the battle rules play on; the scene's stage when they were given none.
StageBase* CurrentStage() {
    // Carries a hand card from dealing to its return to the pool. Activate stores the data and the
    // use callback, refreshes the face and registers for mana changes, which OnManaChanged turns
    // into the gray toggle. Recycle runs the callback, clears the card's state through DeActivate,
    // hides it, announces the removal and pools it. manaListener_ holds the current registration,
    // so Activate, DeActivate and OnDestroy can all end it through StopListeningMana.
    if (StageBase* stage = Logic_Stage::In()->stage()) return stage;
    StageMan* stageMan = StageMan::HasInstance() ? StageMan::In() : nullptr;
    return stageMan != nullptr ? stageMan->stage.Get() : nullptr;
}

}  // namespace

// onUse and manaListener_ are left out on purpose of the copy's state: a copy has neither the
// original's use callback nor its mana registration.
Card::Card(const Card& other)
    : engine::Component(other),
      Velmora::PoolingSystem::IPooler(other),
      cardId(other.cardId),
      cardView(other.cardView),
      layers(other.layers),
      selector(other.selector),
      data(other.data) {}

Card::Data Card::Data::NewTrapCard(const std::string& trapCardId) {
    Data data;
    data.id = trapCardId;
    const Tables::Card::Data* row = Tables::Card::Get(trapCardId);
    // An unknown id gives a record with only the id filled in, not an error.
    if (row == nullptr) return data;
    data.name = row->GetName();
    data.explain = row->GetExplain();
    data.icon = row->GetSprite();
    // None for a grade without a row (logged): the face's default frame.
    data.frame = Tables::Card::TryGetFrame(trapCardId);
    data.manaCost = row->manaCost;
    return data;
}

// Sets neither explain nor frame, so a monster card keeps the defaults of both.
Card::Data Card::Data::NewMonsterCard(const std::string& monsterId) {
    Data data;
    data.id = monsterId;
    const Tables::Monster::Data* row = Tables::Monster::Get(monsterId);
    if (row == nullptr) return data;
    data.name = row->GetName();
    data.icon = row->GetSprite();
    data.manaCost = row->manaCost;
    return data;
}

void Card::Activate(const Data& cardData, std::function<void()> use) {
    data = cardData;
    cardId = data.id;
    if (use) {
        if (onUse) {
            // Callbacks add up: Activate with A and then with B, with no DeActivate or Recycle
            // between, makes one use run A and then B.
            onUse = [first = std::move(onUse), second = std::move(use)] {
                first();
                second();
            };
        } else {
            onUse = std::move(use);
        }
    }
    CardView* view = cardView.Get();
    if (view != nullptr) {
        view->Refresh(data);
        // False is the state for too little mana, matching what OnManaChanged passes.
        if (!HasEnoughMana()) view->SetGrayToggle(false);
    }
    SetSelected(false);
    StopListeningMana();  // a card dealt again listens once
    manaListener_ = DevelopeCommon::Call<>(this, &Card::OnManaChanged);
    ManaBus::EnableListener(Constant::Event::ManaChanged, manaListener_);
}

void Card::DeActivate() {
    // Drops the callback without running it; only Recycle runs it.
    onUse = nullptr;
    StopListeningMana();
}

void Card::Recycle() {
    // Taken out first, so that a callback reaching this card again finds none to run twice.
    if (std::function<void()> use = std::exchange(onUse, nullptr)) use();
    DeActivate();
    if (engine::Object* owner = Owner()) owner->SetActive(false);
    DevelopeCommon::Broadcaster<std::string>::SendEvent(Constant::Event::CardRemoved, cardId,
                                                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    // Pooling comes last, since a pooled card may be dealt again and cardId, sent just above,
    // would then change.
    Velmora::PoolingSystem::PoolMan::In()->Put<Card>(kPoolKey, this);
}

bool Card::HasEnoughMana() const {
    StageBase* stage = CurrentStage();
    const ManaController* mana = stage != nullptr ? stage->manaCon.Get() : nullptr;
    // No stage or no mana controller counts as too little mana. Mana is compared as a fraction, so
    // 2.9 does not pay for a cost of 3.
    return mana != nullptr && mana->mana() >= static_cast<float>(data.manaCost);
}

void Card::OnManaChanged() {
    if (CardView* view = cardView.Get()) view->SetGrayToggle(HasEnoughMana());
}

void Card::SetSelected(bool isSelected) {
    if (CardSelector* frame = selector.Get()) frame->ToggleSelect(isSelected);
}

void Card::OnCreate() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick.Add(engine::Delegate<void()>(this, &Card::OnBtnClickCard));
}

// The registered listener points at this card, so it must be removed before the card is gone.
void Card::OnDestroy() {
    StopListeningMana();
}

void Card::StopListeningMana() {
    // Makes repeated calls harmless, for example DeActivate followed by OnDestroy.
    if (!manaListener_) return;
    ManaBus::DisableListener(Constant::Event::ManaChanged, manaListener_);
    manaListener_ = nullptr;
}

}  // namespace UI
