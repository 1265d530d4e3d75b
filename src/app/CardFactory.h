// CardFactory: the create function of the battle hand's card pool ("Card").
#pragma once

#include <string>

#include "app/GameFactory.h"
#include "app/Velmora/PoolingSystem/PoolParam.h"

namespace UI {
class Card;
}

class CardFactory : public GameFactory {
public:
    // A new instance of the template with no parent, and its root's card (none when it has none).
    // The parameter is not used. The card class is a template parameter only so that this header
    // can be read before the card's own header: call it as CardFactory::Create<>.
    template <class Card = UI::Card>
    static Card* Create(const std::string& prefabName, const Velmora::PoolingSystem::PoolParam& /*param*/) {
        return CreateComponent<Card>(prefabName);
    }
};
