// UI::Pop_StageResult: the popup that shows how a chapter battle ended: win or loss with the
// chapter and stage, the wave reached, the progress bar, the stars, the gains, a possible lucky box
// and the close buttons. Closing it writes the save.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DicInt.h"
#include "ui/UIObject.h"
#include "ui/toggle/ActiveToggler.h"

class StageWorld;

namespace UI {

class UIResultOpenAnimationController;
class UIResultRewardController;

class Pop_StageResult : public UIObject {
public:
    static constexpr const char* SFX_WIN = "20090";
    static constexpr const char* SFX_LOSE = "20100";
    static constexpr float kLuckyBoxDelay = 2.0f;  // seconds of game time after the popup shows

    // The button sets of btnToggler.
    enum ButtonSet : int { kWinButtons = 0, kLoseButtons = 1, kTutorialLoseButtons = 2 };

    // The open parameter: the ended stage and its outcome.
    class Data : public UIObject::IParam, public std::enable_shared_from_this<Data> {
    public:
        engine::Ref<StageWorld> stage;
        bool isWin = false;
        std::string stageId;
        std::string chapterId;
        int32_t chapterNo = 0;
        int32_t stageNo = 0;
        int32_t curWave = 0;
        int32_t maxWave = 0;
        int32_t starCount = 0;
        DicInt assets;  // "diamond", "key", "gold", in this order: the battle's gains

        // The share of waves cleared, 0..1: a win counts the wave reached, a loss only the waves
        // before it. 0 for a stage without waves.
        float GetProgress() const;
        // The last wave cleared: the wave reached after a win, the one before it after a loss.
        int32_t GetReachWave() const;
        int32_t GetOpenStarCount() const { return starCount; }

        int32_t PoolAmount() const override { return 1; }
        void Clear() override;

        static std::shared_ptr<Data> New();
        // Opens the popup on the game canvas; null when it did not open (logged), which the
        // stage takes as a popup already closed.
        UIObject* Open();
    };

    Pop_StageResult() = default;
    // A copy (a template instantiated) takes the layout's widgets, none of an opening.
    Pop_StageResult(const Pop_StageResult& other);

    std::shared_ptr<Data> data;  // the record of the current opening
    engine::Ref<engine::Text> txtResult;
    engine::Ref<engine::Text> txtWave;
    engine::Ref<UIResultRewardController> rewardCon;
    engine::Ref<UIResultOpenAnimationController> animCon;
    engine::Ref<ActiveToggler> starToggler;  // the star row
    engine::Ref<ActiveToggler> btnToggler;   // the three button sets, one shown at a time
    engine::Ref<engine::Object> objLoseTip;
    engine::Routine luckyboxCheckCo;
    // The layout's buttons, bound when the screen is created: the close buttons of every set, the
    // tutorial's restart and the statistics.
    std::vector<engine::Ref<engine::Button>> btnCloses;
    engine::Ref<engine::Button> btnRestart;
    engine::Ref<engine::Button> btnStatistics;

    void OnCreate() override;

    void OnOpen(const UIParamPtr& openParam) override;
    void OnOpenComplete() override;
    void OnClose() override;
    using UIObject::Close;

    void Refresh(const UIParamPtr& param);
    // The win buttons after a win; after a loss the tutorial's (with the restart) or the plain ones.
    void ShowCloseButton(bool isTuto);
    // Whether this result offers the lucky box: a win with at least one star, then the rule's
    // percentage; never under the auto-builder or the skip switch.
    bool HasLuckyBox() const;
    // The name of the current stage's difficulty kind ("normal", "middleBoss", "boss").
    static std::string StageDiffName();

    // Buttons.
    void OnBtnRestart();
    void OnBtnStatistics() {}
    void OnBtnClose() { Close(); }
    // The back key closes the popup once its close buttons show, and does nothing before.
    void OnAndroidBack();

    // Not called in play: the battle's gains are in the save already.
    void AssetToUserData() const;
    bool HasReward() const;

protected:
    // The lucky box game, waited for until it closes; null when it did not open.
    virtual UIObject* OpenLuckyBox(const std::string& boxKind);

private:
    engine::Routine LuckBoxCheckCo();

    bool buttonsShown_ = false;
};

}  // namespace UI
