// UI::UISkillRulletController: the strip, its passes and its stop.
#include "battle/hud/roulette/UISkillRulletController.h"

#include <algorithm>
#include <cmath>

#include "battle/hud/roulette/UISlotSkillRulletCell.h"
#include "battle/hud/roulette/UISlotSkillSelector.h"
#include "battle/world/GTimer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace UI {

// Moves a strip of skill cells down in a loop and brings it to rest on the chosen cell. Init or
// Reload builds the strip and must come before Spin, since the wrap and stop heights depend on the
// cells. SpinCo runs the passes, then hands over to SpinStopCo for the ease; the selector hears of
// names through Scrolled and of the stop through Snapped.
void UISkillRulletController::Init(UISlotSkillSelector* selector, const std::string& selectedId,
                                   const std::vector<std::string>& skillIds) {
    slotSelector = selector;
    Reload(selectedId, skillIds);
}

void UISkillRulletController::Reload(const std::string& selectedId,
                                     const std::vector<std::string>& skillIds) {
    RecycleCells();
    std::vector<std::string> strip = skillIds;
    // Clamped so that the insert stays inside the vector. A B C D with pick P becomes A B C P D A
    // with answerIdx 3; A alone becomes A P A with 1; an empty list becomes P P with 0.
    answerIdx = std::min<int32_t>(kAnswerIdx, static_cast<int32_t>(strip.size()));
    strip.insert(strip.begin() + answerIdx, selectedId);
    strip.push_back(strip.front());
    engine::Object* stripObject = holder.Get();
    for (size_t i = 0; i < strip.size(); ++i) {
        UISlotSkillRulletCell* cell =
            UISlotSkillRulletCell::Gen(static_cast<int32_t>(i), strip[i], stripObject);
        if (cell == nullptr) continue;
        slots.emplace_back(cell);
        if (engine::RectTransform* rect = cell->rect.Get()) slotHeight = rect->Height();
        cell->SetLocalPosition(glm::vec3(0.0f, slotHeight * static_cast<float>(i), 0.0f));
    }
    SetHolderY(0.0f);
}

void UISkillRulletController::Spin() {
    if (spinCo) StopRoutine(spinCo);
    if (spinStopCo) StopRoutine(spinStopCo);
    spinCo = StartRoutine(SpinCo());
}

void UISkillRulletController::Skip() {
    const UISlotSkillSelector* selector = slotSelector.Get();
    // With 3 passes left, column 2 drops to 2, while column 0 drops to 0 and leaves the loop after
    // one more step.
    if (selector != nullptr && selector->slotIdx < curSpinCount) curSpinCount = selector->slotIdx;
}

int32_t UISkillRulletController::GetCurShowSlotIdx(float holderY) const {
    if (slotHeight <= 0.0f) return 0;
    // For cells of 180, height -360 gives 375 / 180, so index 2. With 6 cells, index 5 is the
    // closing copy and counts as 0.
    const auto idx = static_cast<int32_t>(std::floor(std::fabs(holderY - kViewOffset) / slotHeight));
    return idx >= static_cast<int32_t>(slots.size()) - 1 ? 0 : idx;
}

std::string UISkillRulletController::GetCurShowSlotId(float holderY) const {
    const auto idx = static_cast<size_t>(GetCurShowSlotIdx(holderY));
    if (idx >= slots.size()) return {};
    const UISlotSkillRulletCell* cell = slots[idx].Get();
    return cell != nullptr ? cell->data.skillId : std::string();
}

void UISkillRulletController::Fin() {
    if (spinCo) StopRoutine(spinCo);
    if (spinStopCo) StopRoutine(spinStopCo);
    // The ease is a tween of its own that outlives the routines; left running, it would still move
    // the strip and report a stop.
    if (engine::Object* strip = holder.Get()) engine::Tweens::Kill(&strip->Tf());
    RecycleCells();
}

engine::Routine UISkillRulletController::SpinCo() {
    curSpinCount = spinCount;
    // 6 cells of 180 wrap at -900, where the closing copy has reached the first cell's place. The
    // max keeps an empty strip's unsigned size from underflowing.
    const float wrapHeight = -slotHeight * static_cast<float>(std::max<size_t>(slots.size(), 1) - 1);
    float speed = spinSpeed;
    float moved = 0.0f;
    // A strip without height never reaches its wrap line: it goes straight to the stop.
    if (slotHeight <= 0.0f) curSpinCount = 0;
    while (curSpinCount > 0) {
        co_await engine::wait::NextFrame{};
        const float step = speed * GTimer::dt();
        const float y = HolderY() - step;
        SetHolderY(y);
        moved += step;
        if (moved > slotHeight) {
            ShowNameInView();
            moved = 0.0f;
        }
        if (y <= wrapHeight) {
            SetHolderY(0.0f);
            // Read before the count drops: with 3 passes the factors are 0.8, 0.7 and 0.6, so 5000
            // falls to 4000, 2800 and 1680.
            speed *= speedCurve.Evaluate(static_cast<float>(curSpinCount) / static_cast<float>(spinCount));
            --curSpinCount;
        }
    }
    if (answerIdx > 0) {
        spinStopCo = StartRoutine(SpinStopCo());
        co_await spinStopCo;
    } else {
        // The pick is the top cell, already in view at height 0: nothing to ease onto.
        SetHolderY(0.0f);
        OnStopped();
    }
}

engine::Routine UISkillRulletController::SpinStopCo() {
    engine::Object* strip = holder.Get();
    if (strip == nullptr) {
        OnStopped();
        co_return;
    }
    const float answerHeight = -slotHeight * static_cast<float>(answerIdx);
    const engine::Ref<UISkillRulletController> self(this);
    engine::TransformTweens::LocalMoveY(strip->Tf(), answerHeight, kStopSeconds)
        .SetEase(stopCurve)
        .OnComplete([self] {
            if (UISkillRulletController* reel = self.Get()) {
                // The name loop below has no exit of its own, so it is stopped here, before the
                // selector is told of the stop.
                if (reel->spinStopCo) reel->StopRoutine(reel->spinStopCo);
                reel->OnStopped();
            }
        });
    while (true) {
        ShowNameInView();
        co_await engine::wait::Seconds(kStopNameInterval);
    }
}

void UISkillRulletController::OnStopped() {
    if (UISlotSkillSelector* selector = slotSelector.Get()) selector->Snapped();
}

void UISkillRulletController::ShowNameInView() {
    if (UISlotSkillSelector* selector = slotSelector.Get()) selector->Scrolled(GetCurShowSlotId(HolderY()));
}

void UISkillRulletController::RecycleCells() {
    for (const engine::Ref<UISlotSkillRulletCell>& ref : slots) {
        if (UISlotSkillRulletCell* cell = ref.Get()) cell->Recycle();
    }
    slots.clear();
}

float UISkillRulletController::HolderY() const {
    const engine::Object* strip = holder.Get();
    return strip != nullptr ? strip->Tf().LocalPosition().y : 0.0f;
}

void UISkillRulletController::SetHolderY(float y) {
    engine::Object* strip = holder.Get();
    if (strip == nullptr) return;
    glm::vec3 position = strip->Tf().LocalPosition();
    position.y = y;
    strip->Tf().SetLocalPosition(position);
}

}  // namespace UI
