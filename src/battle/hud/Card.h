// UI::Card: a card of the battle hand, pooled under "Card": its data record, its face and
// selection frame, the greying by the stage's mana and its way back to the pool. The trap card
// (card/CardTrap.h) adds the drag; the PVP monster card derives from it too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Sprite.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"

namespace UI {

class CardView;
class CardSelector;

class Card : public engine::Component, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* kPoolKey = "Card";

    // What a card shows and costs, copied into each card from its table row.
    struct Data {
        std::string id;       // card id, or monster id for a monster card
        std::string name;     // localized
        std::string explain;  // localized description (trap cards only)
        engine::SpritePtr icon;
        engine::SpritePtr frame;  // the grade's frame (trap cards only)
        int32_t manaCost = 0;

        // From the card row; an unknown id gives a record with the id alone (the look-up logs).
        static Data NewTrapCard(const std::string& trapCardId);
        static Data NewMonsterCard(const std::string& monsterId);
    };

    Card() = default;
    // Copies the template's settings and links; a copy listens to nothing.
    Card(const Card& other);  // out of line: the face's classes are only declared here

    // The card's id (data.id while active); the battle rules read it.
    std::string cardId;
    engine::Ref<CardView> cardView;
    engine::LayerMask layers = engine::LayerMask::All();  // the tiles' colliders, for the pointer ray
    // Run once by the next Recycle, then cleared (the hand frees the card's slot with it).
    std::function<void()> onUse;
    engine::Ref<CardSelector> selector;
    Data data;

    // Dealt into a slot: copies the data, adds onUse to the use callback, shows the face (greyed
    // without the mana for it), hides the selection frame and follows "ManaChanged".
    virtual void Activate(const Data& cardData, std::function<void()> use);
    // Clears the use callback and stops following "ManaChanged".
    virtual void DeActivate();
    // Runs the use callback, deactivates the card, sends "OnCardRemoved" with its id and returns it
    // to the pool.
    void Recycle() override;
    // A tap on the card; nothing for the base.
    virtual void OnBtnClickCard() {}

    // The current stage's mana covers the card's cost (no stage or pool: false).
    bool HasEnoughMana() const;
    void OnManaChanged();
    // The selection frame shown or hidden.
    void SetSelected(bool isSelected);

    // A button on the card's object taps it.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StopListeningMana();

    DevelopeCommon::Call<> manaListener_;
};

}  // namespace UI
