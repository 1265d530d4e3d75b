// UI::UISkillExpController: the experience bar's fill, level text and level-up run.
#include "battle/hud/skillexp/UISkillExpController.h"

#include "battle/hud/panel/Pan_Stage.h"
#include "battle/hud/wavectl/PanelStage.h"
#include "battle/world/StageWorld.h"
#include "data/tables/Constant.h"
#include "data/tables/SkillLv.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"

namespace UI {

namespace {

using DevelopeCommon::Broadcaster;
using Events = Constant::Event;

// The experience a level needs; 0 for a level the table lacks (logged there) or a table not loaded.
int32_t ReqExp(int32_t lv) {
    const Tables::SkillLv::Data* row = Tables::SkillLv::TryGet(lv);
    return row != nullptr ? row->reqExp : 0;
}

// A level that needs nothing (the top level, a broken row) shows an empty bar, not a division by 0.
float Ratio(int32_t exp, int32_t req) {
    return req > 0 ? static_cast<float>(exp) / static_cast<float>(req) : 0.0f;
}

}  // namespace

StageWorld* UISkillExpController::Stage() const {
    return PanelStage(root.Get());
}

void UISkillExpController::OnOpened(Pan_Stage* panel) {
    root = panel;
    // Needs root, set just above, to find the stage. It runs on a repeated opening too, while the
    // listeners below are registered just once.
    Refresh();
    if (listening_) return;
    Broadcaster<WaveController::ExpTokenRefresh>::EnableListener(Events::RefreshUserSkillExpToken, onToken_);
    Broadcaster<>::EnableListener(Events::RefreshUserSkillExp, onRefresh_);
    listening_ = true;
}

// Also called from OnDestroy, so it may run a second time; listening_ then keeps the listeners
// from being removed twice.
void UISkillExpController::OnClosed() {
    if (barAnimCo) StopRoutine(barAnimCo);
    killBarTween();
    if (!listening_) return;
    Broadcaster<WaveController::ExpTokenRefresh>::DisableListener(Events::RefreshUserSkillExpToken, onToken_);
    Broadcaster<>::DisableListener(Events::RefreshUserSkillExp, onRefresh_);
    listening_ = false;
}

void UISkillExpController::Refresh() {
    // A tween left running would move the fill away from the value set below.
    killBarTween();
    const StageWorld* stage = Stage();
    if (stage == nullptr) return;
    // With 30 of 120 experience the bar stands at 0.25.
    SetFill(Ratio(stage->data.exp, ReqExp(stage->data.lv)));
    SetLv(stage->data.lv);
}

void UISkillExpController::killBarTween() {
    barTween_.Kill();
    // Also ends a tween on this image that barTween_ doesn't hold.
    if (engine::Image* image = bar.Get()) engine::Tweens::Kill(image);
}

float UISkillExpController::fill() const {
    const engine::Image* image = bar.Get();
    return image != nullptr ? image->FillAmount() : 0.0f;
}

void UISkillExpController::SetFill(float value) {
    if (engine::Image* image = bar.Get()) image->SetFillAmount(value);
}

void UISkillExpController::SetLv(int32_t lv) {
    if (engine::Text* text = txtLv.Get()) text->SetText(StringEx::ToLv(lv));
}

void UISkillExpController::TweenFill(float value, float duration) {
    killBarTween();
    engine::Image* image = bar.Get();
    // Without an image barTween_ stays killed, so the wait in BarAnimationCo passes at once and
    // the level text still counts up.
    if (image == nullptr) return;
    if (duration <= 0.0f) {
        image->SetFillAmount(value);
        return;
    }
    barTween_ = engine::WidgetTweens::FillAmount(*image, value, duration);
}

void UISkillExpController::RefreshUserSkillExpToken(WaveController::ExpTokenRefresh info) {
    // Taken from the level before the gain, because the stage's data may already be at the new
    // level.
    const int32_t req = ReqExp(info.lvBefore);
    // An earlier level-up run would go on writing its own fills and levels over this one.
    if (barAnimCo) StopRoutine(barAnimCo);
    killBarTween();
    SetFill(Ratio(info.expBefore, req));
    const StageWorld* stage = Stage();
    if (info.lvUpCount <= 0) {
        // With 20 of 100 before and 30 gained, the bar runs from 0.2 to 0.5 in one second.
        TweenFill(Ratio(info.expBefore + info.expGained, req), kBarDuration);
        if (stage != nullptr) SetLv(stage->data.lv);
        return;
    }
    const float end = stage != nullptr ? stage->data.GetExpFillAmt() : 0.0f;
    barAnimCo = StartRoutine(BarAnimationCo(info.lvBefore, info.lvUpCount, end));
}

// From level 3 with two level-ups: the bar fills from its present amount and the text turns to 4,
// it fills again from 0 and the text turns to 5, then it runs to end.
engine::Routine UISkillExpController::BarAnimationCo(int32_t lvBefore, int32_t lvUpCount, float end) {
    SetLv(lvBefore);
    for (int32_t i = 0; i < lvUpCount; ++i) {
        TweenFill(1.0f, kBarDuration);
        // Watches the tween itself, so the bar is emptied only after the tween has finished or
        // been killed.
        const engine::wait::Until full([this] { return !barTween_.IsActive(); });
        co_await full;
        // The next tween starts from the present fill, so without this reset the following bar
        // would already be full.
        SetFill(0.0f);
        SetLv(lvBefore + i + 1);
    }
    // The last bar takes as many seconds as it fills: 40 % in 0.4 s, an exact hit none at all.
    TweenFill(end, end);
}

}  // namespace UI
