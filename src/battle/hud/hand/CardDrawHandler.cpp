// CardDrawHandler: shuffling, dealing and taking back the hand's cards.
#include "battle/hud/hand/CardDrawHandler.h"

#include <utility>

#include "data/tables/Constant.h"
#include "engine/base/Random.h"
#include "foundation/DateTime.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/Tools.h"

namespace {
using CardEvents = DevelopeCommon::Broadcaster<std::string>;
}

int64_t CardDrawHandler::LocalNowTicks() {
    // A run with fixed seeds (--seed) deals the same order every time, like every other
    // clock-seeded draw.
    if (const std::optional<uint32_t> fixed = engine::Random::FixedSeed()) return *fixed;
    return DateTime::Now().Ticks();
}

// May be called again for a new deck: the pile is rebuilt from scratch, while the flag keeps the
// listener registered once.
void CardDrawHandler::Init(const std::vector<std::string>& playDeck) {
    deck = playDeck;
    Shuffle();
    drawQueue.clear();
    for (const std::string& id : deck)
        drawQueue.push_back(id);
    if (!listening) {
        // From here on a removed card goes round again: with A, B, C in the pile, drawing A and
        // later removing it leaves B, C, A.
        CardEvents::EnableListener(Constant::Event::CardRemoved, {this, &CardDrawHandler::OnUseCard});
        listening = true;
    }
}

void CardDrawHandler::Shuffle() {
    // An empty nowTicks falls back to the clock. A reading of 70000 gives the seed 4464, that is
    // 70000 - 65536.
    Tools::ShuffleArray(deck, SeedOf(nowTicks ? nowTicks() : LocalNowTicks()));
}

void CardDrawHandler::OnUseCard(std::string id) {
    drawQueue.push_back(std::move(id));
}

void CardDrawHandler::RewindCard(std::string id) {
    drawQueue.push_back(std::move(id));
}

std::optional<std::string> CardDrawHandler::Draw() {
    if (drawQueue.empty()) return std::nullopt;
    // The id is moved out before the pop, which destroys the front element.
    std::string id = std::move(drawQueue.front());
    drawQueue.pop_front();
    return id;
}

void CardDrawHandler::Fin() {
    // The destructor calls this too, so a second call must do nothing. The registration points at
    // this object and must not outlive it.
    if (!listening) return;
    CardEvents::DisableListener(Constant::Event::CardRemoved, {this, &CardDrawHandler::OnUseCard});
    listening = false;
}
