// TreasureBox: the look of one box.
#include "battle/world/TreasureBox.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/particles/ParticleSystem.h"

// Shows one box as full or emptied: changing the flag also swaps sprite and tint. The two effects
// are separate calls that leave the flag alone, so TrRoomBoxController makes both calls.
void TreasureBox::SetHasTreasure(bool value) {
    _hasTreasure = value;
    SetState();
}

void TreasureBox::SetState() {
    engine::SpriteRenderer* renderer = render.Get();
    // Without a renderer the flag still counts; just the look is skipped.
    if (renderer == nullptr) return;
    if (_hasTreasure) {
        renderer->SetSprite(spHas);
        renderer->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    } else {
        renderer->SetSprite(spLose);
        renderer->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
}

void TreasureBox::GetTreasure() {
    if (engine::ParticleSystem* fx = fxRetrieveTr.Get()) fx->Play(true);
}

void TreasureBox::LoseTreasure() {
    if (engine::ParticleSystem* fx = fxStolen.Get()) fx->Play(true);
}
