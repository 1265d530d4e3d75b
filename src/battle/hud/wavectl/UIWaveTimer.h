// UI::UIWaveTimer: the countdown gauge over the dungeon between two waves: the wave's kind icon,
// the seconds left and a fill, counted down on game time; at zero it starts the wave itself.
#pragma once

#include <functional>

#include "battle/hud/HUD.h"
#include "data/tables/CampaignEnums.h"
#include "data/tables/Wave.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DevelopeCommon/BroadcasterInner.h"

namespace UI {

class UIWaveTimer : public HUD {
public:
    static constexpr const char* TEMPLATE = "UIWaveTimer";  // its element name in the "HUD" pool

    engine::Ref<engine::Object> holder;  // the visible part
    engine::Ref<engine::Text> txtLeftTime;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> fillBar;
    engine::SpritePtr spriteDiff_n;
    engine::SpritePtr spriteDiff_r;
    engine::SpritePtr spriteDiff_b;
    engine::Routine waveWaitCo;
    float curDelay = 0.0f;  // seconds of game time left
    std::function<void()> onStartWave;

    UIWaveTimer() = default;
    // A copy (a template instantiated) keeps the layout, not the countdown or its callback.
    UIWaveTimer(const UIWaveTimer& other)
        : HUD(other),
          holder(other.holder),
          txtLeftTime(other.txtLeftTime),
          icon(other.icon),
          fillBar(other.fillBar),
          spriteDiff_n(other.spriteDiff_n),
          spriteDiff_r(other.spriteDiff_r),
          spriteDiff_b(other.spriteDiff_b) {}

    // Keeps the callback, hides the gauge and listens to "GameOver".
    void OnOpen(std::function<void()> startWave);
    // Stops the countdown, drops the callback and stops listening.
    void OnClose();
    // Shows the gauge with the row's kind icon and (re)starts the countdown of its waveTerm.
    void OnWaveReady(const Tables::Wave::Data* row);
    // Stops the countdown, hides the gauge; the seconds that were left (0 when no countdown ran
    // since the last stop).
    float StopTimer();
    void OnGameOver();
    void Toggle(bool isOn);
    // The icon of a wave kind; none for a value outside the three.
    engine::SpritePtr GetDiffIcon(Tables::WaveType type) const;

    void OnDestroy() override;

private:
    engine::Routine WaveWaitCo(float delay);
    void StopCountdown();
    void Show(float left, float delay);

    DevelopeCommon::Call<> onGameOver_{this, &UIWaveTimer::OnGameOver};
    bool listening_ = false;
};

}  // namespace UI
