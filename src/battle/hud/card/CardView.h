// UI::CardView: the face of a hand card (frame, picture, cost) and UI::CardSelector, the highlight
// frame around a selected card.
#pragma once

#include "battle/hud/Card.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/text/UIText.h"
#include "ui/toggle/GrayToggler.h"

namespace UI {

class CardView : public engine::Component {
public:
    CardView() = default;
    CardView(const CardView& other)
        : engine::Component(other),
          frame(other.frame),
          imgIcon(other.imgIcon),
          txtCost(other.txtCost),
          grayToggler(other.grayToggler),
          canvasGroup(other.canvasGroup),
          defaultFrameSprite(other.defaultFrameSprite) {}

    engine::Ref<engine::Image> frame;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<UIText> txtCost;
    engine::Ref<GrayToggler> grayToggler;  // on: normal colours, off: greyed
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::SpritePtr defaultFrameSprite;  // for cards without a grade frame (monster cards)

    // Cost, picture and frame of the card; fully opaque and not greyed.
    void Refresh(const Card::Data& data);
    void SetGrayToggle(bool isOn);
    void SetFade(float alpha);

    // What the face shows now (tests and the hand read them).
    bool IsGrayOn() const;
    float Alpha() const;
};

class CardSelector : public engine::Component {
public:
    CardSelector() = default;
    CardSelector(const CardSelector& other) : engine::Component(other), fxFrame(other.fxFrame) {}

    engine::Ref<engine::Image> fxFrame;  // alpha 1 highlighted, 0 not

    void ToggleSelect(bool isSelected);
    bool IsSelected() const;
};

}  // namespace UI
