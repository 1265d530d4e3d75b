// UI::Card: the hand card's way back to its pool.
#include "battle/hud/Card.h"

#include <utility>

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

void Card::Recycle() {
    // Taken out first: the callback may hand the card a new one.
    if (std::function<void()> use = std::exchange(onUse, nullptr)) use();
    if (engine::Object* owner = Owner()) owner->SetActive(false);
    DevelopeCommon::Broadcaster<std::string>::SendEvent(Constant::Event::CardRemoved, cardId,
                                                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    Velmora::PoolingSystem::PoolMan::In()->Put<Card>(kPoolKey, this);
}

}  // namespace UI
