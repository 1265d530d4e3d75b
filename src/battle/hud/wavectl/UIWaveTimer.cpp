// UI::UIWaveTimer: the countdown between waves and its gauge.
#include "battle/hud/wavectl/UIWaveTimer.h"

#include <utility>

#include "battle/world/GTimer.h"
#include "data/tables/Constant.h"
#include "engine/text/NumberFormat.h"
#include "foundation/DevelopeCommon/Broadcaster.h"

namespace UI {

void UIWaveTimer::OnOpen(std::function<void()> startWave) {
    onStartWave = std::move(startWave);
    Toggle(false);
    if (!listening_) {
        DevelopeCommon::Broadcaster<>::EnableListener(Constant::Event::GameOver, onGameOver_);
        listening_ = true;
    }
}

void UIWaveTimer::OnClose() {
    StopCountdown();
    // The gauge outlives the panel in its pool: it must not call into a closed one.
    onStartWave = nullptr;
    if (listening_) {
        DevelopeCommon::Broadcaster<>::DisableListener(Constant::Event::GameOver, onGameOver_);
        listening_ = false;
    }
}

void UIWaveTimer::OnDestroy() {
    OnClose();
}

void UIWaveTimer::OnWaveReady(const Tables::Wave::Data* row) {
    Toggle(true);
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(row != nullptr ? GetDiffIcon(row->type) : nullptr);
        image->SetNativeSize();
    }
    StopCountdown();
    waveWaitCo = StartRoutine(WaveWaitCo(row != nullptr ? static_cast<float>(row->waveTerm) : 0.0f));
}

float UIWaveTimer::StopTimer() {
    StopCountdown();
    Toggle(false);
    // The seconds left are paid out once: a second start without a new countdown (a "WaveStart"
    // while the next wave is not ready yet) earns nothing.
    const float left = curDelay;
    curDelay = 0.0f;
    return left;
}

void UIWaveTimer::OnGameOver() {
    StopCountdown();
}

void UIWaveTimer::Toggle(bool isOn) {
    if (engine::Object* shown = holder.Get()) shown->SetActive(isOn);
}

engine::SpritePtr UIWaveTimer::GetDiffIcon(Tables::WaveType type) const {
    switch (type) {
        case Tables::WaveType::normal:
            return spriteDiff_n;
        case Tables::WaveType::rare:
            return spriteDiff_r;
        case Tables::WaveType::boss:
            return spriteDiff_b;
    }
    return nullptr;
}

void UIWaveTimer::StopCountdown() {
    // The handle is kept: the countdown may be stopped from inside its own last step.
    if (waveWaitCo) StopRoutine(waveWaitCo);
}

void UIWaveTimer::Show(float left, float delay) {
    if (engine::Text* text = txtLeftTime.Get()) text->SetText(engine::FormatNumber(left, "0.0"));
    // A row without a term ends at once; its fill reads empty rather than dividing by zero.
    if (engine::Image* fill = fillBar.Get()) fill->SetFillAmount(delay > 0.0f ? left / delay : 0.0f);
}

engine::Routine UIWaveTimer::WaveWaitCo(float delay) {
    curDelay = delay;
    if (engine::Image* fill = fillBar.Get()) fill->SetFillAmount(1.0f);
    if (engine::Text* text = txtLeftTime.Get()) text->SetText(engine::FormatNumber(delay, "0.0"));
    while (true) {
        co_await engine::wait::NextFrame{};
        curDelay -= GTimer::dt();
        Show(curDelay, delay);
        if (curDelay <= 0.0f) break;
    }
    // A copy: the wave start stops this countdown and may hand the gauge a new callback.
    const std::function<void()> start = onStartWave;
    if (start) start();
}

}  // namespace UI
