// UI::Card: a card of the battle hand, pooled under "Card". Only what the battle rules use of it is
// here so far (its card id and its way back to the pool); its view and drag come with the hand.
#pragma once

#include <functional>
#include <string>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Component.h"

namespace UI {

class Card : public engine::Component, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* kPoolKey = "Card";

    Card() = default;
    Card(const Card& other) : engine::Component(other), Velmora::PoolingSystem::IPooler(other), cardId(other.cardId) {}

    std::string cardId;
    // Run once by the next Recycle, then cleared (the hand frees the card's slot with it).
    std::function<void()> onUse;

    // Runs the use callback, deactivates the card, sends "OnCardRemoved" with its id and returns it
    // to the pool.
    void Recycle() override;
};

}  // namespace UI
