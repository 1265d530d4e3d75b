// UI::Pop_SelectSkill: the level-up skill pick: three roulette columns spin onto three skills of
// the chapter; closing takes the selected one (the first unless another was tapped) into the
// battle and announces it. The battle runs at x1 while it is open.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"
#include "ui/UIObject.h"

namespace engine {
class Button;
}

namespace UI {

class UIText;
class UISkillSlotController;

class Pop_SelectSkill : public UIObject {
public:
    // The open parameter: the user-skill level reached.
    class Data : public UIObject::IParam, public std::enable_shared_from_this<Data> {
    public:
        int32_t lv = 1;

        int32_t PoolAmount() const override { return 2; }
        void Clear() override { lv = 1; }

        static std::shared_ptr<Data> New(int32_t lv);
        // Opens the pick on the game canvas; null when it did not open (logged by the canvas).
        UIObject* Open();
    };

    static constexpr float kTopRise = 50.0f;  // layout units over 1 s
    static constexpr float kTopRiseSeconds = 1.0f;
    static constexpr float kGuideDelay = 0.3f;
    static constexpr float kGuideSeconds = 0.6f;
    static constexpr float kGuideRise = 20.0f;
    static constexpr float kGuideStartAlpha = 0.2f;
    static constexpr float kDescSeconds = 0.4f;
    static constexpr float kSelectDelay = 0.3f;
    static constexpr float kSelectSeconds = 0.25f;

    engine::Ref<UIText> txtLv;
    engine::Ref<UISkillSlotController> slotCon;
    engine::Sequence openSeq;
    engine::Ref<engine::Object> trfTop;
    engine::Ref<UIText> txtGuide;
    engine::Ref<engine::Object> trfSlotArea;
    engine::Ref<engine::Object> trfDescArea;
    engine::Ref<engine::Object> trfSelectButton;
    engine::Ref<engine::Button> btnSelect;
    engine::Curve customOutBackCurve = engine::Curve::Polyline({{0.0f, 0.0f}, {0.7f, 1.1f}, {1.0f, 1.0f}});
    int32_t lv = 1;  // the level of the current opening

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void OnDestroy() override;
    void Refresh();
    void PlayOpenAnim();
    void Rewind();
    // The select button.
    void OnBtnSelect() { Close(); }
    void OnSkip() {}

private:
    void OnAllStopped();
    void ReleaseSpeed();

    bool holdingSpeed = false;
};

}  // namespace UI
