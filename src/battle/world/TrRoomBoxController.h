// TrRoomBoxController: the row of boxes that shows the treasure room's count. The box count comes
// from the template, not from the room's count.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TreasureBox;
class TreasureRoom;

class TrRoomBoxController : public engine::Component {
public:
    std::vector<engine::Ref<TreasureBox>> boxes;  // in display order, set by the template

    // Every box full.
    void Init(TreasureRoom* room);
    // The first full box empties and plays its stolen effect; nothing when all are empty.
    void LoseTreasure();
    // The first empty box fills and plays its retrieve effect; nothing when all are full.
    void GetTreasure();
    void Fin() {}

    TreasureRoom* room() const;

private:
    engine::Ref<TreasureRoom> _room;
};
