// UI::DialogBox: the game's modal question: a title, a message and a warning line over one or more
// buttons. Every button, and the back key (as Cancel), closes the box and reports which was pressed.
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
#include "ui/UIObject.h"

namespace engine {
class CanvasGroup;
}

namespace UI {

class ActiveToggler;
class UIText;

class DialogBox : public UIObject {
public:
    // Button flags; a box shows one button per flag set.
    enum class ButtonType : int32_t {
        None = 0,
        Confirm = 2,
        Cancel = 4,
        Yes = 8,
        No = 16,
        Save = 32,
        Load = 64,
        ConfirmCancel = 6,
        YesNo = 24,
        SaveCancel = 36,
        LoadCancel = 68,
    };
    using ButtonCB = engine::Delegate<void(ButtonType)>;
    using Action = engine::Delegate<void()>;

    // The single button types in the order their buttons line up.
    static constexpr ButtonType kButtonOrder[] = {ButtonType::Confirm, ButtonType::Cancel, ButtonType::Yes,
                                                  ButtonType::No,      ButtonType::Save,   ButtonType::Load};

    class Param : public UIObject::IParam, public std::enable_shared_from_this<Param> {
    public:
        std::string title;
        std::string msg;
        std::string warnMsg;
        ButtonType button = ButtonType::None;
        // Told the pressed type before the box closes; may be empty.
        ButtonCB buttonCB;

        int32_t PoolAmount() const override { return 1; }
        void Clear() override { buttonCB = nullptr; }
        // Opens the box on "UIGame"; null when nothing opened.
        DialogBox* Open();
    };

    // The template's button for each single type; the templates stay hidden and each shown button
    // is a copy made under the same parent, so the copies line up in the row in creation order.
    class DialogButtonDic {
    public:
        std::vector<std::pair<ButtonType, engine::Ref<engine::Object>>> entries;
        void Set(ButtonType type, engine::Object* button);
        // Null when the type has no template.
        engine::Object* Get(ButtonType type) const;
    };

    engine::Ref<UIText> txtTitle;
    engine::Ref<UIText> txtMsg;
    engine::Ref<UIText> txtWarn;
    // Entries 0, 1 and 2: the title, message and warning areas.
    engine::Ref<ActiveToggler> toggleText;
    DialogButtonDic buttonPrefabs;
    engine::Ref<engine::CanvasGroup> cg;

    static bool Has(ButtonType flags, ButtonType single);

    static std::shared_ptr<Param> Set(std::string_view title, std::string_view msg, std::string_view warning,
                                      ButtonType buttonType, ButtonCB buttonCB);
    // Confirm only; every answer, the back key's Cancel included, calls onClickConfirm.
    static std::shared_ptr<Param> SetOk(std::string_view title, std::string_view msg,
                                        std::string_view warning, Action onClickConfirm);
    static std::shared_ptr<Param> SetConfrimCancel(std::string_view title, std::string_view msg,
                                                   std::string_view warning, Action onClickConfirm,
                                                   Action onCancel);
    // Yes calls onClickYes; No and the back key call onClickNo.
    static std::shared_ptr<Param> SetYesOrNo(std::string_view title, std::string_view msg,
                                             std::string_view warning, Action onClickYes, Action onClickNo);
    static std::shared_ptr<Param> SetSaveOrCancel(std::string_view title, std::string_view msg,
                                                  std::string_view warning, Action onClickSave,
                                                  Action onCancel);
    static std::shared_ptr<Param> SetLoadOrCancel(std::string_view title, std::string_view msg,
                                                  std::string_view warning, Action onClickLoad,
                                                  Action onCancel);

    // The current showing's parameter, or null.
    std::shared_ptr<Param> dialogParam() const { return current; }
    // The buttons of the current showing in creation order.
    const std::vector<std::pair<ButtonType, engine::Ref<engine::Object>>>& buttonMap() const {
        return buttons;
    }
    engine::Object* GetButton(ButtonType type) const;

    // Writes the label of the shown button of that type (the first text below it).
    void SetButton(ButtonType btnType, std::string_view str);
    // Reports the button, then closes; nothing once the box is closing or closed.
    void CloseWithButton(ButtonType btn);
    // The back key answers Cancel.
    void OnAndroidBack();

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    void AddButton(ButtonType type);
    void ClearButtons();

    std::shared_ptr<Param> current;
    std::vector<std::pair<ButtonType, engine::Ref<engine::Object>>> buttons;
};

}  // namespace UI
