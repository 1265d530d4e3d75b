// UI::UIWaveController: the wave controls of the battle panel: the wave counter, the countdown gauge
// over the dungeon and the start button, and the one way a wave is started from the HUD.
#pragma once

#include <string>

#include "battle/hud/wavectl/UIWaveStarter.h"
#include "battle/hud/wavectl/UIWaveTimer.h"
#include "data/tables/Wave.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"
#include "ui/UIParam.h"

class StageWorld;

namespace UI {

class Pan_Stage;

class UIWaveController : public engine::Component {
public:
    engine::Ref<UIWaveTimer> timer;  // taken from the "HUD" pool while the panel is open
    engine::Ref<UIWaveStarter> starter;
    engine::Ref<engine::Text> txtWavNo;
    std::string waveNoStr;  // the counter's text
    engine::Ref<Pan_Stage> root;

    UIWaveController() { waveNoStr.reserve(32); }
    // A copy (a template instantiated) keeps the layout only.
    UIWaveController(const UIWaveController& other)
        : engine::Component(other), starter(other.starter), txtWavNo(other.txtWavNo) {
        waveNoStr.reserve(32);
    }

    // Keeps the panel, takes the gauge (following the stage's wave-timer holder), opens the gauge
    // and the start button, shows the counter and listens to "WaveReady" and "WaveStart".
    void OnOpened(Pan_Stage* panel);
    // Closes and recycles the gauge, closes the start button, stops listening.
    void OnClosed();
    // "{current}/{last}" of the stage's waves.
    void RefreshWaveNo();
    void OnWaveReady(const Tables::Wave::Data* row);
    // Ends the offer, stops the countdown and starts the stage's wave with the seconds left.
    void StartWave();
    void RefreshUI(const UIParamPtr& /*param*/) {}

    // Destroyed with its scene: the gauge goes with the HUD layer, so it is only let go of.
    void OnDestroy() override;

private:
    StageWorld* Stage() const;
    void TakeTimer();
    void StopListening();

    DevelopeCommon::Call<const Tables::Wave::Data*> onWaveReady_{this, &UIWaveController::OnWaveReady};
    DevelopeCommon::Call<> onWaveStart_{this, &UIWaveController::StartWave};
    bool listening_ = false;
};

}  // namespace UI
