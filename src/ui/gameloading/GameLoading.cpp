// The counted loading screen: its requests, its progress bar and status line, and the title
// animation that holds the gameplay pause and input lock while it runs.
#include "ui/gameloading/GameLoading.h"

#include <cmath>
#include <utility>

#include "app/scene/GameMan.h"
#include "engine/core/Object.h"
#include "engine/routine/TimedCalls.h"
#include "engine/text/Format.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "foundation/LogEx.h"
#include "foundation/SafeCoroutine.h"
#include "ui/AndroidBack.h"
#include "ui/UIGame.h"
#include "ui/UIIDEx.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

// The repeating call is started and cancelled by this name, so StartFx, OnClose and OnButtonStart
// must all use the same one.
constexpr const char* kBlinkCall = "BlinkStart";
// Values closer to zero than this count as a reset to 0, which is the one way progress may go
// down.
constexpr float kZeroProgress = 1e-6f;

}  // namespace

engine::Ref<GameLoading>& GameLoading::instance() {
    static engine::Ref<GameLoading> open;
    return open;
}

GameLoading* GameLoading::In() {
    return instance().Get();
}

// --- static operations ---

void GameLoading::Show(bool isOn) {
    if (isOn) {
        ++S().requestedCount;
        // Tests for the screen and not for a count of 1, so a request made after the screen was
        // closed by other means opens it again. Two requests and two closes count 1, 2, 1, 0: the
        // first opens and the last closes.
        if (In() == nullptr) OpenGameLoading();
        return;
    }
    if (S().requestedCount <= 0) {
        // Below zero, the next request's close would leave the screen open for good.
        LogEx::W(Log::UI, kCloseWithoutOpen);
        return;
    }
    if (--S().requestedCount == 0) {
        // Must come before the close, which clears the stored screen; after that ShowProgress
        // would find nothing to hide.
        HideProgress();
        CloseWebLoading();
    }
}

void GameLoading::Clear() {
    CloseWebLoading();
    // Closes still to come from the forgotten requests then find a count of 0 and are only logged.
    S().requestedCount = 0;
}

void GameLoading::ShowProgress(std::string_view statusText, bool gaugeOn) {
    if (GameLoading* open = In()) open->SetProgress(statusText, gaugeOn);
}

void GameLoading::HideProgress() {
    ShowProgress({}, false);
}

float GameLoading::progress() {
    GameLoading* open = In();
    if (open == nullptr || !open->progressBar) return 0.0f;
    return open->progressBar->Value();
}

void GameLoading::SetProgress(float val) {
    if (GameLoading* open = In()) open->SetProgressVal(val);
}

bool GameLoading::IsLoaded() {
    GameLoading* open = In();
    return open != nullptr && open->_isLoaded;
}

void GameLoading::SetDebugStr(std::string_view str) {
    GameLoading* open = In();
    if (open != nullptr && open->debugText) open->debugText->SetText(str);
}

void GameLoading::OpenGameLoading() {
    // The screen's row names no canvas of its own: it opens on the main one.
    UIObject* opened = UIIDEx::OpenOnCanvas(UIID::GameLoading, UIGame::In());
    auto* screen = dynamic_cast<GameLoading*>(opened);
    if (opened != nullptr && screen == nullptr)
        LogEx::E(Log::UI, "GameLoading: the template carries another screen");
    // Stored even when null, so a failed opening leaves no stale screen and the next request tries
    // again.
    instance() = screen;
}

void GameLoading::CloseWebLoading() {
    GameLoading* open = In();
    // Cleared before Close so that In() already reads null while the screen is closing.
    instance() = nullptr;
    if (open != nullptr) open->Close();
}

// --- instance ---

void GameLoading::OnAwake() {
    UIObject::OnAwake();
    playDotText = std::make_shared<SafeCoroutine>(this);
    if (engine::Image* image = blind.Get()) {
        _blindedColor = image->GetColor();
        _clearedColor = _blindedColor;
        _clearedColor.a = 0.0f;
    }
    if (engine::Button* button = btnStart.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &GameLoading::OnButtonStart));
}

void GameLoading::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    AndroidBack::SetLock(true);
    // Remembers that this screen holds the back key lock, so OnClose releases it once and only if
    // it was taken.
    tookBackKey = true;
    if (debugText) debugText->SetText(std::string_view());
    // Zero gets past the rule that progress only rises, so a reopened screen starts from an empty
    // bar.
    SetProgressVal(0.0f);
    SetProgress(std::string_view(), false);
    // Takes the pause and input lock before the title moves; StartFx releases them when the zoom
    // ends, or at once if there is no title.
    SetVisible(true);
    StartFx();
}

void GameLoading::OnClose() {
    if (tookBackKey) {
        tookBackKey = false;
        AndroidBack::SetLock(false);
    }
    // Releases the pause and lock if the screen closes before the title has finished; after a
    // finished zoom this changes nothing.
    SetVisible(false);
    // A title still zooming would otherwise release (and show) things after the close.
    if (engine::Object* title = trTitle.Get()) engine::Tweens::Kill(&title->Tf());
    engine::TimedCalls::Cancel(*this, kBlinkCall);
    if (playDotText) playDotText->StopCoroutine();
    UIObject::OnClose();
    // Closed by a close-all: the next request opens a new screen.
    if (In() == this) instance() = nullptr;
}

void GameLoading::SetProgress(std::string_view statusText, bool gaugeOn) {
    if (ActiveToggler* toggler = toggleElement.Get()) toggler->SetToggle(kGaugeElement, gaugeOn);
    SetStatusText(statusText);
}

void GameLoading::SetStatusText(std::string_view str) {
    ActiveToggler* toggler = toggleElement.Get();
    if (str.empty()) {
        if (playDotText) playDotText->StopCoroutine();
        if (toggler != nullptr) toggler->SetToggle(kStatusElement, false);
        return;
    }
    if (toggler != nullptr) toggler->SetToggle(kStatusElement, true);
    if (textStatus) textStatus->SetText(str);
    // The dots start only while the object is active in the hierarchy; otherwise the text is set
    // without them.
    if (playDotText && textStatusDot && Owner()->ActiveInHierarchy())
        playDotText->StartCoroutine(PlayDotText(textStatusDot));
}

engine::Routine GameLoading::PlayDotText(engine::Ref<UIText> label) {
    static constexpr const char* kDots[] = {"", ".", "..", "..."};
    // The step runs 0, 1, 2, 3 and back to 0, so one full cycle lasts 4 x 0.3 = 1.2 seconds. The
    // routine ends by itself once the label is gone.
    for (int step = 0;; step = (step + 1) % 4) {
        UIText* text = label.Get();
        if (text == nullptr) co_return;
        text->SetText(kDots[step]);
        co_await engine::wait::Seconds(kDotSeconds);
    }
}

void GameLoading::SetProgressVal(float val) {
    const bool toZero = std::fabs(val) < kZeroProgress;
    // After 0.5, a call with 0.4 or another 0.5 stops here, while 0 goes on and resets.
    if (!toZero && val <= _realProgress) return;
    // Holds the target at once, while progress() reads the bar, which is still moving towards it.
    _realProgress = val;
    engine::Slider* bar = progressBar.Get();
    if (bar == nullptr) return;
    // Stops the previous move so that two tweens don't drive the bar at once.
    engine::Tweens::Kill(bar);
    if (toZero) {
        bar->SetValue(0.0f);
        if (textProgressRate) textProgressRate->SetText(std::string_view());
        return;
    }
    // Only the target decides: a jump from 0.5 to 0.9 takes 0.3 s in all, including the part below
    // 0.8.
    const float seconds = val < kFastProgressFrom ? kSlowProgressSeconds : kFastProgressSeconds;
    engine::WidgetTweens::Value(*bar, val, seconds)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([self = engine::Ref<GameLoading>(this)] {
            if (GameLoading* screen = self.Get()) screen->ShowPercent();
        });
}

void GameLoading::ShowPercent() {
    engine::Slider* bar = progressBar.Get();
    if (bar == nullptr || !textProgressRate) return;
    textProgressRate->SetText(engine::Format("{0:F1}%", bar->Value() * 100.0f));
}

void GameLoading::SetVisible(bool isOn) {
    // Nothing is shown or hidden here: the call stops tweens on the blind and the bar and passes
    // isOn on as the pause.
    if (engine::Image* image = blind.Get()) engine::Tweens::Kill(image);
    if (engine::Slider* bar = progressBar.Get()) engine::Tweens::Kill(bar);
    SetGamePaused(isOn);
}

void GameLoading::SetGamePaused(bool paused) {
    // Keeps the pause and lock calls paired: the zoom's end and OnClose both release, but only the
    // first gets through.
    if (_gamePaused == paused) return;
    _gamePaused = paused;
    GameMan::PauseGamePlay(paused);
    GameMan::LockInputUI(paused);
}

void GameLoading::StartFx() {
    engine::Object* title = trTitle.Get();
    if (title == nullptr) {
        LogEx::E(Log::UI, "GameLoading: no title to animate");
        // No zoom will end to release the pause, so it is released here; the start button and
        // prompt are left untouched.
        SetGamePaused(false);
        return;
    }
    title->Tf().SetLocalScale({4.0f, 4.0f, 1.0f});
    engine::TransformTweens::Scale(title->Tf(), glm::vec3(1.0f), kTitleSeconds)
        .SetEase(engine::Ease::InQuint)
        .OnComplete([self = engine::Ref<GameLoading>(this)] {
            GameLoading* screen = self.Get();
            if (screen == nullptr) return;
            screen->SetGamePaused(false);
            if (engine::Button* button = screen->btnStart.Get()) button->Owner()->SetActive(true);
            // Flips the prompt at once; the repeating call waits one interval first, so the flips
            // come 0, 0.5, 1.0 s and so on after the zoom.
            screen->BlinkStart();
            engine::TimedCalls::InvokeRepeating(*screen, kBlinkCall, &GameLoading::BlinkStart, kBlinkSeconds,
                                                kBlinkSeconds);
        });
}

void GameLoading::BlinkStart() {
    // Reads the prompt's own flag, so it alternates even while a parent is inactive.
    if (engine::Object* prompt = trStart.Get()) prompt->SetActive(!prompt->ActiveSelf());
}

void GameLoading::OnButtonStart() {
    if (engine::Object* prompt = trStart.Get()) prompt->SetActive(false);
    // Without this the next blink would bring the prompt back.
    engine::TimedCalls::Cancel(*this, kBlinkCall);
    // Only sets what IsLoaded reports; the screen stays open until its requests are matched or
    // cleared.
    _isLoaded = true;
}

engine::Routine GameLoading::WaitForSomething(std::function<bool()> check) {
    // The check is moved into the routine's own parameter, so it stays alive across frames after
    // this call has returned.
    return StartRoutine(WaitCR(std::move(check)));
}

engine::Routine GameLoading::WaitCR(std::function<bool()> check) {
    // Calling an empty std::function throws, so no check counts as nothing to wait for.
    if (!check) co_return;
    while (true) {
        const bool done = check();
        if (done) co_return;
        co_await engine::wait::NextFrame{};
    }
}

}  // namespace UI
