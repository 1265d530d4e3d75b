// UI::UIStageSpeedButton: the face of the battle's speed button: the normal sprite at x0 and x1, the
// boost sprite with its effect from x2 on, following every change of the game speed while shown.
#pragma once

#include "data/tables/SpeedMode.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/text/UIText.h"

namespace UI {

class UIStageSpeedButton : public engine::Component {
public:
    engine::Ref<engine::Image> btnImg;
    engine::SpritePtr spNormal;
    engine::SpritePtr spBoost;
    engine::Ref<UIText> txtSpeed;
    engine::Ref<engine::Object> spdFx;

    UIStageSpeedButton() = default;
    UIStageSpeedButton(const UIStageSpeedButton& other);

    // Clears the speed text, shows the face of the current speed and follows "ChangeSpeed".
    void OnEnable() override;
    void OnDisable() override;

    // The face of a speed step.
    void Refresh(SpeedMode mode);
    static bool IsBoost(SpeedMode mode) { return mode >= SpeedMode::x2; }

private:
    void OnChangeSpeed(SpeedMode mode) { Refresh(mode); }
    DevelopeCommon::Call<SpeedMode> onChangeSpeed{this, &UIStageSpeedButton::OnChangeSpeed};
};

}  // namespace UI
