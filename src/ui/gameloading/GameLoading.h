// UI::GameLoading: the full-screen loading screen with a zooming title, a progress bar that never
// goes back, a status line with running dots and a blinking start prompt. It opens with the first
// request and closes when every request has been matched by a close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "foundation/RunState.h"
#include "ui/UIObject.h"

class SafeCoroutine;

namespace engine {
class Button;
class Image;
class Object;
class Slider;
}  // namespace engine

namespace UI {

class ActiveToggler;
class UIText;

class GameLoading : public UIObject {
public:
    enum class Mode : int32_t { None = 0, Full = 1 };

    // The toggler's elements: the gauge (bar and percentage) and the status line.
    static constexpr int kGaugeElement = 0;
    static constexpr int kStatusElement = 1;
    // Seconds of the title's zoom from 4x to its own size, and between two flips of the prompt.
    static constexpr float kTitleSeconds = 0.5f;
    static constexpr float kBlinkSeconds = 0.5f;
    // Seconds of game time between two steps of the status dots.
    static constexpr float kDotSeconds = 0.3f;
    // The bar moves slowly up to this value and quickly from it on.
    static constexpr float kFastProgressFrom = 0.8f;
    static constexpr float kSlowProgressSeconds = 3.0f;
    static constexpr float kFastProgressSeconds = 0.3f;
    static constexpr const char* kCloseWithoutOpen = "GameLoading.Show(false) without an open request";

    // --- set by the template ---
    engine::Ref<engine::Image> blind;
    engine::Ref<UIText> textStatus;
    engine::Ref<UIText> textStatusDot;
    engine::Ref<UIText> textProgressRate;
    engine::Ref<UIText> debugText;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<ActiveToggler> toggleElement;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Object> trTitle;
    engine::Ref<engine::Object> trStart;

    // --- static operations ---
    // The open screen, or null.
    static GameLoading* In();
    // Open requests not yet matched by a close.
    static int32_t requestedCount() { return S().requestedCount; }
    // isOn adds a request and opens the screen unless it is open. Otherwise one request is matched,
    // and the screen closes when none is left; a close without an open request is logged and
    // changes nothing, so the count never goes below zero.
    static void Show(bool isOn);
    // Closes the screen and forgets every request.
    static void Clear();
    // Both ignored while the screen is closed.
    static void ShowProgress(std::string_view statusText, bool gaugeOn);
    static void HideProgress();
    // The bar's value, 0 while closed.
    static float progress();
    static void SetProgress(float val);
    // Open and its start button was pressed.
    static bool IsLoaded();
    static void SetDebugStr(std::string_view str);
    static void OpenGameLoading();
    static void CloseWebLoading();

    // --- instance ---
    // The gauge on or off, then the status line.
    void SetProgress(std::string_view statusText, bool gaugeOn);
    // A text shows the status line and (re)starts its dots; the empty text hides both.
    void SetStatusText(std::string_view str);
    // Progress only goes up, except back to 0: a value at or below the last one is ignored.
    // The bar moves there over 3 s below 0.8 and over 0.3 s from 0.8 on.
    void SetProgressVal(float val);
    // Holds (true) or releases the gameplay pause and input lock; either happens once.
    void SetVisible(bool isOn);
    // The title zooms in; once in place the pause and lock are released and the prompt blinks.
    void StartFx();
    // Flips the prompt between shown and hidden.
    void BlinkStart();
    void OnButtonStart();
    // Calls check at once, then once a frame, until it returns true; stops with the screen.
    engine::Routine WaitForSomething(std::function<bool()> check);
    bool gamePaused() const { return _gamePaused; }
    void SetGamePaused(bool paused);
    float realProgress() const { return _realProgress; }

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    static engine::Routine PlayDotText(engine::Ref<UIText> label);
    static engine::Routine WaitCR(std::function<bool()> check);
    static engine::Ref<GameLoading>& instance();
    void ShowPercent();

    // The open requests of this run.
    struct State {
        int32_t requestedCount = 0;
    };
    static State& S() { return RunState<State>(); }
    engine::Color _blindedColor;
    engine::Color _clearedColor;
    bool _isLoaded = false;
    float _realProgress = 0.0f;
    // Made by each instance when it is created; a copied template's pointer is replaced then.
    std::shared_ptr<SafeCoroutine> playDotText;
    bool _gamePaused = false;
    bool tookBackKey = false;
};

}  // namespace UI
