// CardDrawHandler: the draw pile of one battle hand: the deck shuffled once, dealt from the front,
// and every card that leaves the hand queued again at the back.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CardDrawHandler {
public:
    // 100-nanosecond ticks of the local clock; the shuffle seed is taken from its low 16 bits.
    using TickSource = std::function<int64_t()>;

    std::vector<std::string> deck;         // the battle's deck in shuffled order
    std::deque<std::string> drawQueue;     // front = next card dealt
    TickSource nowTicks = &LocalNowTicks;  // replaced by tests for a fixed order

    CardDrawHandler() { deck.reserve(8); }
    // A copy (a template instantiated) is a fresh, empty pile that listens to nothing.
    CardDrawHandler(const CardDrawHandler& other) : nowTicks(other.nowTicks) { deck.reserve(8); }
    CardDrawHandler& operator=(const CardDrawHandler&) = delete;
    ~CardDrawHandler() { Fin(); }

    static int64_t LocalNowTicks();
    // The shuffle seed of a clock reading: its low 16 bits, so only 65,536 orders exist.
    static int32_t SeedOf(int64_t ticks) { return static_cast<int32_t>(ticks & 0xffff); }

    // Copies and shuffles the deck, queues it in that order and starts taking back removed cards.
    void Init(const std::vector<std::string>& playDeck);
    void Shuffle();
    // Both put the card at the back of the pile.
    void OnUseCard(std::string id);
    void RewindCard(std::string id);
    // The front card, taken off the pile; none when the pile is empty (a deck smaller than the
    // hand runs dry).
    std::optional<std::string> Draw();
    bool IsEmpty() const { return drawQueue.empty(); }
    // Stops taking back removed cards; the pile itself stays as it is.
    void Fin();
    void PrintDeck() const {}

private:
    bool listening = false;
};
