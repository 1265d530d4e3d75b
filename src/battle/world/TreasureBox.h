// TreasureBox: one box of the treasure room's display, full or emptied.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
class ParticleSystem;
}  // namespace engine

class TreasureBox : public engine::Component {
public:
    engine::SpritePtr spHas;   // a full box
    engine::SpritePtr spLose;  // an emptied box
    engine::Ref<engine::SpriteRenderer> render;
    engine::Ref<engine::ParticleSystem> fxStolen;
    engine::Ref<engine::ParticleSystem> fxRetrieveTr;

    bool hasTreasure() const { return _hasTreasure; }
    // Sets the state and refreshes the look.
    void SetHasTreasure(bool value);

    // A full box in colour, an emptied one greyed (0.5, 0.5, 0.5, 1).
    void SetState();
    // Full and refreshed.
    void Init() { SetHasTreasure(true); }
    void GetTreasure();   // plays the retrieve effect
    void LoseTreasure();  // plays the stolen effect

private:
    bool _hasTreasure = true;
};
