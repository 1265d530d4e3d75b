// UI::Pan_Stage: the full screen of a chapter or tutorial battle. It wires the battle HUD's widgets
// (hand, mana counter, experience bar, wave controls, trash can) to the stage it was opened with,
// offers the pause, speed and tutorial-skip buttons, and tells the stage, the waves and the tutorial
// where its HUD layer, start button, experience bar and hand slots are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/hud/IUIHolder.h"
#include "data/tables/Wave.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "ui/UIObject.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

class StageWorld;

namespace UI {

class Card;
class UIHandController;
class UIManaController;
class UISkillExpController;
class UIWaveController;

class Pan_Stage : public UIObject, public IUIHolder {
public:
    static constexpr const char* kChapterAndStageFormat = "{0}-{1}";
    static constexpr const char* kLogFormat = "U:{0} T:{1} M:{2} C:{3}";
    static constexpr const char* kSkipMessage = "pop_pause06";

    engine::Ref<UIHandController> hand;
    engine::Ref<UIManaController> mana;
    engine::Ref<UISkillExpController> expBarCon;
    engine::Ref<engine::Object> hudHolder;          // parent of the world-following HUD widgets
    engine::Ref<engine::Object> dragDivLineHolder;  // layout only
    engine::Ref<UIText> txtLog;
    engine::Ref<UIText> txtLogChapterAndStageAndDiff;
    std::string logString;
    std::string logString2;
    engine::Ref<engine::Object> trfStarter;   // area of the wave-start button
    engine::Ref<engine::Object> waveCounter;  // where the early-start mana text rises
    engine::Ref<engine::Object> trfPause;     // shown by a scale of one, hidden by zero
    engine::Ref<engine::Button> btnWaveStart;
    engine::Ref<engine::Button> btnGameSpeed;
    engine::Ref<engine::Object> trfTrashCan;
    engine::Ref<Toggler> toggleTutorialSkip;
    engine::Ref<engine::RectTransform> bottomArea;  // layout only
    engine::Ref<engine::Object> objTrash;           // active only when the trash is unlocked
    engine::Ref<engine::Object> objCheat;           // active only with the developer cheat flag
    engine::Ref<StageWorld> stage;
    engine::Ref<UIWaveController> uiWaveCon;
    // The experience bar's target for a panel laid out without the bar widget.
    engine::Ref<engine::Object> expBar;

    Pan_Stage();
    Pan_Stage(const Pan_Stage& other);

    // --- screen hooks ---
    // Binds this instance's buttons.
    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

    // --- buttons and events ---
    void OnBtnPause();
    void OnBtnAndroidBack();
    void OnBtnSpeed();
    void OnBtnSkip();
    void OnClickEmptyArea();
    void OnBtnCheatPop();
    void OnWaveReady(const Tables::Wave::Data* row);
    void OnWaveClear();
    void TogglePauseButton(bool isOn);

    // --- queries ---
    engine::Transform* GetHudHolder() override { return TfOf(hudHolder); }
    engine::Transform* GetStartBtnTrf() override { return TfOf(trfStarter); }
    // The target of the flying experience tokens.
    virtual engine::Transform* GetExpBarTrf();
    engine::Transform* trfWaveCounter() const { return TfOf(waveCounter); }
    Card* GetHandCard(int32_t index);
    std::vector<Card*> GetHandCards();
    engine::Transform* GetCardTrasnform(int32_t index);
    engine::Transform* GetTrashCanTransform() const { return TfOf(trfTrashCan); }
    engine::Button* GetWaveStartButton() const { return btnWaveStart.Get(); }
    engine::Button* GetGameSpdButton() const { return btnGameSpeed.Get(); }

    // --- debug labels ---
    void RefreshStage();
    void RefreshLog();

private:
    static engine::Transform* TfOf(const engine::Ref<engine::Object>& object) {
        return object ? &object->Tf() : nullptr;
    }
    void OpenPause();

    DevelopeCommon::Call<const Tables::Wave::Data*> onWaveReady{this, &Pan_Stage::OnWaveReady};
    DevelopeCommon::Call<> onWaveClear{this, &Pan_Stage::OnWaveClear};
};

}  // namespace UI
