// UI::UISlotStageResultReward: the older gains slot.
#include "battle/hud/result/UISlotStageResultReward.h"

#include "app/pools/PoolFactory.h"
#include "engine/tween/WidgetTweens.h"
#include "foundation/StringEx.h"

namespace UI {

// Fills a pooled slot with a sprite and a count, and can later double that count with a text
// tween. Gen takes the slot and hands it to Set. Set, ChangeValueDouble and Recycle kill the
// running tween first, so an old one cannot write over newer text or run on in the pool.
UISlotStageResultReward* UISlotStageResultReward::Gen(const engine::SpritePtr& sprite, int32_t count,
                                                      engine::Object* holder) {
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(kTemplate, holder);
    auto* slot = dynamic_cast<UISlotStageResultReward*>(taken);
    if (slot == nullptr) {
        // A slot of another type goes back to the pool, or it would stay under holder unused.
        if (taken != nullptr) taken->Recycle();
        return nullptr;
    }
    slot->Set(sprite, count);
    return slot;
}

void UISlotStageResultReward::Set(const engine::SpritePtr& sprite, int32_t count) {
    KillTxtTween();
    value = count;
    if (engine::Image* image = icon.Get()) image->SetSprite(sprite);
    if (engine::Text* text = txtCount.Get()) {
        text->SetText(StringEx::ToX(count));
        text->SetColor(engine::Color::White());
    }
}

void UISlotStageResultReward::ChangeValueDouble() {
    KillTxtTween();
    value *= 2;
    engine::Text* text = txtCount.Get();
    if (text == nullptr) return;
    text->SetColor(engine::Color::Green());
    txtTween = engine::WidgetTweens::TextTo(*text, StringEx::ToX(value), kDoubleTime, true, engine::ScrambleMode::Numerals);
}

void UISlotStageResultReward::KillTxtTween() {
    txtTween.Kill();
}

void UISlotStageResultReward::Recycle() {
    KillTxtTween();
    UISlot::Recycle();
}

}  // namespace UI
