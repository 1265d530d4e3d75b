// TrRoomBoxController: the box row of the treasure room.
#include "battle/world/TrRoomBoxController.h"

#include "battle/world/TreasureBox.h"
#include "battle/world/TreasureRoom.h"

// Keeps a row of boxes in step with losses and gains, both worked from the front. With three full
// boxes, two losses leave the third full, and a gain then refills the first.
void TrRoomBoxController::Init(TreasureRoom* room) {
    _room = room;
    for (const engine::Ref<TreasureBox>& entry : boxes) {
        if (TreasureBox* box = entry.Get()) box->SetHasTreasure(true);
    }
}

TreasureRoom* TrRoomBoxController::room() const {
    return _room.Get();
}

void TrRoomBoxController::LoseTreasure() {
    for (const engine::Ref<TreasureBox>& entry : boxes) {
        TreasureBox* box = entry.Get();
        // Missing boxes are passed over, so the change lands on the next box that can show it.
        if (box == nullptr || !box->hasTreasure()) continue;
        box->SetHasTreasure(false);
        box->LoseTreasure();
        return;
    }
}

void TrRoomBoxController::GetTreasure() {
    for (const engine::Ref<TreasureBox>& entry : boxes) {
        TreasureBox* box = entry.Get();
        if (box == nullptr || box->hasTreasure()) continue;
        box->SetHasTreasure(true);
        box->GetTreasure();
        return;
    }
}
