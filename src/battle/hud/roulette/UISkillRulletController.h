// UI::UISkillRulletController: the reel of one roulette column: a strip of skill pictures that
// runs down through a few passes, slowing after each, then eases onto the column's pick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Curve.h"

namespace UI {

class UISlotSkillSelector;
class UISlotSkillRulletCell;

class UISkillRulletController : public engine::Component {
public:
    static constexpr int32_t kAnswerIdx = 3;          // where the pick sits on a full strip
    static constexpr float kStopSeconds = 0.5f;       // the ease onto the pick
    static constexpr float kStopNameInterval = 0.1f;  // name refreshes while easing
    static constexpr float kViewOffset = 15.0f;       // layout units between strip origin and view line

    engine::Ref<UISlotSkillSelector> slotSelector;
    engine::Ref<engine::Object> holder;  // the moving strip
    std::vector<engine::Ref<UISlotSkillRulletCell>> slots;
    float spinSpeed = 5000.0f;  // layout units per second at the start
    int32_t spinCount = 3;      // passes before the stop
    int32_t curSpinCount = 0;
    int32_t answerIdx = kAnswerIdx;
    float slotHeight = 0.0f;  // one cell's height
    engine::Routine spinCo;
    engine::Routine spinStopCo;
    // Speed factor after each pass, read at the passes left / spinCount.
    engine::Curve speedCurve = engine::Curve::Linear(0.0f, 0.5f, 1.0f, 0.8f);
    // The ease onto the pick (time and value 0..1), with a small overshoot.
    engine::Curve stopCurve = engine::Curve::Polyline({{0.0f, 0.0f}, {0.7f, 1.06f}, {1.0f, 1.0f}});

    void Init(UISlotSkillSelector* selector, const std::string& selectedId,
              const std::vector<std::string>& skillIds);
    // Rebuilds the strip: the decoys with the pick at index 3 (at the end of a shorter list) and
    // the first id again at the end, so a jump from the last cell back to the top cannot be seen.
    void Reload(const std::string& selectedId, const std::vector<std::string>& skillIds);
    void Spin();
    // Cuts the passes left down to the column's index when that is fewer.
    void Skip();
    // The strip cell in view at a strip height; past the last cell, the first.
    int32_t GetCurShowSlotIdx(float holderY) const;
    std::string GetCurShowSlotId(float holderY) const;
    void Fin();

private:
    engine::Routine SpinCo();
    engine::Routine SpinStopCo();
    void RecycleCells();
    float HolderY() const;
    void SetHolderY(float y);
    void ShowNameInView();
    void OnStopped();
};

}  // namespace UI
