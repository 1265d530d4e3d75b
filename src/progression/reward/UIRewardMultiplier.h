// UI::UIRewardMultiplier: the watch-an-ad-to-multiply offer of reward popups, under a game-time
// countdown; a watched ad runs its action once.
#pragma once

#include <string>

#include "data/rules/Contents.h"
#include "data/rules/eResult.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace UI {

class Toggler;
class UIText;

enum class REWARD_MULITPLE_TYPE : int32_t { x2 = 2, x3 = 3 };
DEEPVAULT_ENUM_NAMES(REWARD_MULITPLE_TYPE, x2, x3)

class UIRewardMultiplier : public engine::Component {
public:
    using Action = engine::Delegate<void()>;
    enum class State { ready = 0, end = 1 };
    static constexpr const char* kSound = "10060";

    Action onDouble;
    engine::Ref<UIText> txtLeftTime;
    engine::Ref<Toggler> toggle;
    engine::Ref<engine::Image> imgLeftTime;
    engine::Ref<UIText> txtMultipleType;
    engine::Ref<engine::Button> btn;
    State state = State::ready;
    std::string adKind;
    REWARD_MULITPLE_TYPE kind = REWARD_MULITPLE_TYPE::x2;

    // Shows the offer (its button too, on every opening) and starts the countdown.
    void Open(Action onDoubleAction, Contents contents);
    void OnBtn2XReward();
    bool IsShown() const;
    bool IsCounting() const { return countdown_.IsRunning(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetShown(bool isOn);
    void StopCountdown();
    void OnAdResult(eResult result);
    engine::Routine CountdownCo();

    engine::Routine countdown_;
};

}  // namespace UI
