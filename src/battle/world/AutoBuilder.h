// AutoBuilder: the developer auto-player of a chapter battle. Under the AutoBuilder switch it plays
// a card from the hand once a second: the first one the mana covers, merged into a trap of its kind
// one time in three, else built on a random free tile.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class StageWorld;
namespace UI {
class Card;
class UIHandController;
}  // namespace UI

class AutoBuilder : public engine::Component {
public:
    static constexpr float kTerm = 1.0f;     // seconds of game time between two plays
    static constexpr int32_t kNoCost = 999;  // minCost before any card is seen

    AutoBuilder() = default;
    // A copy (a template instantiated) belongs to no stage until its Init.
    AutoBuilder(const AutoBuilder& other) : engine::Component(other) {}

    StageWorld* stage() const { return _stage.Get(); }
    // Keeps the stage and (re)starts the routine, whatever the switch says.
    void Init(StageWorld* stage);
    void Fin();

    // One pass: clears the selection, selects the first affordable card and taps a tile for it.
    // The selected card, or null when nothing was affordable (minCost then holds the cheapest cost
    // seen, kNoCost for an empty hand). The routine waits for minCost of mana after a null, or one
    // term when the hand is empty.
    UI::Card* PlayOnce(int32_t& minCost);

    void OnDestroy() override;

private:
    engine::Routine AutoBuildCo();
    UI::UIHandController* Hand() const;
    float Mana() const;

    engine::Ref<StageWorld> _stage;
    engine::Routine autoBuildCo;
};

// Orders actors by world x, ascending or descending.
class Actor;
struct XAscendingComparer {
    static int Compare(const Actor* a, const Actor* b);
};
struct XDescendingComparer {
    static int Compare(const Actor* a, const Actor* b);
};
