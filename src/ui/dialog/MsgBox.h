// UI::MsgBox: the older message box: a title and a message with an optional icon, a list of items
// (headlines and asset amounts) and buttons made from one template. The game opens DialogBox
// instead; this one is kept working for screens that want the item list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
class Component;
}  // namespace engine

class UICanvas;

namespace UI {

class ActiveToggler;
class UIText;

class MsgBox : public UIObject {
public:
    enum class ButtonType : int32_t {
        None = 0,
        Confirm = 1,
        Yes = 2,
        Cancel = 16,
        No = 32,
        ConfirmCancel = 17,
        YesNo = 34
    };
    enum class IconType : int32_t { None = 0, Warning = 1, Confirm = 2 };
    enum class AniType : int32_t { Default = 0, None = 1, Fade = 2, Elastic = 3 };
    using ButtonCB = engine::Delegate<void(ButtonType)>;
    using Action = engine::Delegate<void()>;

    // Seconds of the open animation.
    static constexpr float kOpenAniSeconds = 0.3f;

    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        std::string title;
        std::string msg;
        IconType icon = IconType::None;
        ButtonType button = ButtonType::None;
        ButtonCB buttonCB;
        AniType openAni = AniType::Elastic;
        // Carried for the callers; the box does not act on them.
        AniType closeAni = AniType::Fade;
        bool holdGamePlay = false;
        // A tap on the dark blind does not answer Cancel.
        bool ignoreClickBlind = false;
        bool autoClose = false;
        // Seconds of game time before an auto-closing box closes.
        float autoCloseTime = 0.0f;
        // Opens nothing while a MsgBox is open on the canvas.
        bool onlyOnce = false;

        int32_t PoolAmount() const override { return 5; }
        void Clear() override { buttonCB = nullptr; }
        // On "UIGame", on the given canvas, or on the canvas that holds the component; null when
        // the canvas is missing, when onlyOnce finds a box open there, or when nothing opened.
        MsgBox* Open();
        MsgBox* Open(UICanvas* canvas);
        MsgBox* Open(engine::Component* component);
    };

    engine::Ref<UIText> title;
    engine::Ref<UIText> msg;
    engine::Ref<engine::CanvasGroup> cg;
    // Holds one hidden template child per item kind ("Headline", "Asset", "AssetToAsset").
    engine::Ref<engine::Object> itemListRoot;
    // The one button template (hidden); shown buttons are copies under its parent.
    engine::Ref<engine::Object> buttonPrefab;
    // Entry 0 the item list, entry 1 the button row.
    engine::Ref<ActiveToggler> toggleContent;
    // Entry 0 the title, entry 1 the message.
    engine::Ref<ActiveToggler> toggleText;
    // One entry per icon type after None.
    engine::Ref<ActiveToggler> toggleIcons;

    // The button that closed the box; None until one does.
    ButtonType buttonClicked = ButtonType::None;

    static std::shared_ptr<Param> Set(std::string_view title, std::string_view msg, ButtonType buttonType,
                                      ButtonCB buttonCB, IconType iconType);
    static std::shared_ptr<Param> SetOkConfirm(std::string_view title, std::string_view msg,
                                               Action onConfirm);
    static std::shared_ptr<Param> SetOkConfirmCancel(std::string_view title, std::string_view msg,
                                                     Action onConfirm, Action onCancel);
    static std::shared_ptr<Param> SetWarnConfirm(std::string_view title, std::string_view msg,
                                                 Action onConfirm);
    static std::shared_ptr<Param> SetWarnConfirmCancel(std::string_view title, std::string_view msg,
                                                       Action onConfirm, Action onCancel);
    static std::shared_ptr<Param> SetYesNo(std::string_view title, std::string_view msg, Action onClickYes,
                                           Action onClickNo);
    static std::shared_ptr<Param> SetModal(std::string_view title, std::string_view msg,
                                           ButtonType buttonType, ButtonCB buttonCB, IconType iconType);
    static std::shared_ptr<Param> SetAutoClose(float duration, std::string_view title, std::string_view msg,
                                               IconType iconType, bool onlyOnce);

    // A copy of the named item template below the item list, shown; null for an unknown name.
    engine::Object* AddItem(std::string_view itemName);
    engine::Object* AddItem_Headline(std::string_view text);
    engine::Object* AddItem_Asset(engine::SpritePtr icon, int64_t num);
    engine::Object* AddItem_AssetToAsset(engine::SpritePtr icon1, int64_t num1, engine::SpritePtr icon2,
                                         int64_t num2);

    // The shown buttons in creation order, and the items.
    const std::vector<std::pair<ButtonType, engine::Ref<engine::Object>>>& buttonMap() const {
        return buttons;
    }
    const std::vector<engine::Ref<engine::Object>>& itemList() const { return items; }
    engine::Object* GetButton(ButtonType type) const;
    void SetButton(ButtonType btnType, std::string_view str);

    // Remembers the button, reports it, closes; nothing once closing or closed.
    void OnClickButton(ButtonType btn);
    void OnAndroidBack();
    // A tap on the blind answers Cancel unless the box ignores it.
    void OnClickBlind();

    // Hides the button template and listens to the blind's button on the box's own object.
    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void PlayOpenAni() override;

private:
    void AddButton(ButtonType type, std::string_view label);
    void IndexItems();

    std::shared_ptr<Param> current;
    std::vector<std::pair<std::string, engine::Ref<engine::Object>>> itemPrefabs;
    bool itemsIndexed = false;
    std::vector<engine::Ref<engine::Object>> items;
    std::vector<std::pair<ButtonType, engine::Ref<engine::Object>>> buttons;
};

}  // namespace UI
