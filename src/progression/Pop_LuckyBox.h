// UI::Pop_LuckyBox: the lucky box game offered after some won battles: six closed boxes, a few
// keys, a key opens the box the player taps. With the keys used up the valuable boxes glow and a
// timed rewarded-ad offer opens the rest; its countdown running out closes the game.
// UI::UISlotLuckyBox is one box, UI::LuckyBox the reward rule of a box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/save/Reward.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/LuckyBoxOpening.h"
#include "ui/UIObject.h"
#include "ui/UIParam.h"
#include "ui/slot/UISlot.h"

namespace engine {
class Animator;
class Button;
class Object;
class ParticleSystem;
}  // namespace engine

namespace UI {

class UIAdTimer;
class UICloseTimer;
class UISlotReward;
class UIText;

class LuckyBox {
public:
    // The reward of one box: the row's content with a drawn count, a card-grade box turned into
    // its card, and the research bonus on gold and keys. Kind None for an unknown id (logged).
    static Reward GetReward(const std::string& luckyBoxId);
};

class UISlotLuckyBox : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotLuckyBox";
    enum class State { Idle = 0, Opened = 1 };

    UISlotLuckyBox() = default;
    // Instantiating a template copies every field; the clone's references then point into the clone.
    UISlotLuckyBox(const UISlotLuckyBox& other);

    std::string boxId;
    engine::Ref<UISlotReward> slotReward;
    std::function<void(const std::string&)> onOpenWithKey;
    std::function<bool()> hasKey;
    State state = State::Idle;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> btn;
    Reward reward;
    engine::Ref<engine::ParticleSystem> fxPurple;
    engine::Ref<engine::ParticleSystem> fxOutline;

    static UISlotLuckyBox* Gen(const std::string& boxId, std::function<bool()> hasKey,
                               std::function<void(const std::string&)> onOpen, engine::Object* holder);
    void Init(const std::string& id, std::function<bool()> keyCheck, std::function<void(const std::string&)> onOpen);
    void OnBtnOpen();
    void Open();
    // Glows when the box hides a diamond or a card of grade 3 or higher.
    void ShowHidden();
    bool IsValuable() const;
    State GetState() const { return state; }
    void Recycle() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetState(State next);
};

class Pop_LuckyBox : public UIObject {
public:
    // The open parameter: the box kind's name ("normal", "middleBoss", "boss" or "pvp").
    using Param = LuckyBoxParam;
    static constexpr int32_t kBoxCount = 6;

    engine::Ref<engine::Object> holder;
    std::vector<engine::Ref<UISlotLuckyBox>> slots;
    engine::Ref<UIAdTimer> adTimer;
    engine::Ref<UICloseTimer> closeTimer;
    engine::Ref<engine::Button> btnClose;
    int32_t keyCount = 0;
    engine::Ref<UIText> leftCount;
    engine::Ref<engine::Object> objGuideOpenText;
    engine::Ref<engine::Object> frame;  // what the open animation scales
    float openAnimTime = 1.0f;          // real seconds
    float openStartScale = 0.7f;
    std::string boxKind;

    // Opens the game on the game canvas; null when it did not open (logged), which callers take as
    // a popup already closed (UI::OpenLuckyBox).
    static UIObject* Open(const std::string& boxKind) { return OpenLuckyBox(boxKind); }

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void PlayOpenAni() override;

    void RefreshKey();
    void GenerateSlots();
    bool HasKey() const { return keyCount > 0; }
    void OnOpenWithKey(const std::string& boxId);
    void OnShowAd();
    void OnTimeEnd();
    void OnBtnClose();

private:
    void KeysUsed();
    void RecycleSlots();
};

}  // namespace UI
