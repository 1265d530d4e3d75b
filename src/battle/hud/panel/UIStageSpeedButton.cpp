// The speed button's face.
#include "battle/hud/panel/UIStageSpeedButton.h"

#include "battle/world/GTimer.h"
#include "data/tables/Constant.h"

namespace UI {

// The copy takes the widget and sprite references but not onChangeSpeed, whose default initializer
// binds it to the new instance; a copied call would still point at the other button.
UIStageSpeedButton::UIStageSpeedButton(const UIStageSpeedButton& other)
    : engine::Component(other),
      btnImg(other.btnImg),
      spNormal(other.spNormal),
      spBoost(other.spBoost),
      txtSpeed(other.txtSpeed),
      spdFx(other.spdFx) {}

void UIStageSpeedButton::OnEnable() {
    if (UIText* label = txtSpeed.Get()) label->SetText("");
    // A speed change made while the button was disabled was not heard, so the face is read from
    // the timer before listening resumes.
    Refresh(GTimer::In()->curMode);
    DevelopeCommon::Broadcaster<SpeedMode>::EnableListener(Constant::Event::ChangeSpeed, onChangeSpeed);
}

void UIStageSpeedButton::OnDisable() {
    DevelopeCommon::Broadcaster<SpeedMode>::DisableListener(Constant::Event::ChangeSpeed, onChangeSpeed);
}

void UIStageSpeedButton::Refresh(SpeedMode mode) {
    const bool boost = IsBoost(mode);
    if (engine::Image* image = btnImg.Get()) image->SetSprite(boost ? spBoost : spNormal);
    if (engine::Object* fx = spdFx.Get()) fx->SetActive(boost);
}

}  // namespace UI
