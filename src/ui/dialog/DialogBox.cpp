// The dialog box: its builders, the buttons made per showing and the back key as Cancel.
#include "ui/dialog/DialogBox.h"

#include <algorithm>

#include "engine/text/EnumNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/LogEx.h"
#include "foundation/SceneObjectEx.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/UIGame.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

using ButtonType = DialogBox::ButtonType;

// A callback for one awaited type: that type runs `onMatch`, every other one `onOther`.
DialogBox::ButtonCB Answer(ButtonType match, DialogBox::Action onMatch, DialogBox::Action onOther) {
    // With Confirm awaited, a press of Confirm runs onMatch and Cancel runs onOther. Both actions
    // are captured by value, so they live as long as the callback, and an empty one is skipped.
    return DialogBox::ButtonCB([match, onMatch, onOther](ButtonType pressed) {
        const DialogBox::Action& call = pressed == match ? onMatch : onOther;
        if (call) call();
    });
}

}  // namespace

// True when the two values share a bit; a zero on either side gives false.
bool DialogBox::Has(ButtonType flags, ButtonType single) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(single)) != 0;
}

// Keeps one entry per type: a known type has its object replaced in place, a new one goes to the
// end.
void DialogBox::DialogButtonDic::Set(ButtonType type, engine::Object* button) {
    for (auto& entry : entries) {
        if (entry.first == type) {
            entry.second = button;
            return;
        }
    }
    entries.emplace_back(type, button);
}

// Null means either that the type has no entry or that the entry's object is gone; AddButton
// treats both as a missing template.
engine::Object* DialogBox::DialogButtonDic::Get(ButtonType type) const {
    for (const auto& entry : entries) {
        if (entry.first == type) return entry.second.Get();
    }
    return nullptr;
}

std::shared_ptr<DialogBox::Param> DialogBox::Set(std::string_view title, std::string_view msg,
                                                 std::string_view warning, ButtonType buttonType,
                                                 ButtonCB buttonCB) {
    // Parameters come from a pool, so these fields are written even when empty, which keeps an
    // earlier dialog's values from showing through.
    std::shared_ptr<Param> param = NewParam<Param>();
    param->title = std::string(title);
    param->msg = std::string(msg);
    param->warnMsg = std::string(warning);
    param->button = buttonType;
    param->buttonCB = std::move(buttonCB);
    return param;
}

std::shared_ptr<DialogBox::Param> DialogBox::SetOk(std::string_view title, std::string_view msg,
                                                   std::string_view warning, Action onClickConfirm) {
    // The pressed type is ignored, so the back key, which arrives as Cancel, runs onClickConfirm
    // as well.
    return Set(title, msg, warning, ButtonType::Confirm, ButtonCB([onClickConfirm](ButtonType) {
                   if (onClickConfirm) onClickConfirm();
               }));
}

std::shared_ptr<DialogBox::Param> DialogBox::SetConfrimCancel(std::string_view title, std::string_view msg,
                                                              std::string_view warning, Action onClickConfirm,
                                                              Action onCancel) {
    return Set(title, msg, warning, ButtonType::ConfirmCancel,
               Answer(ButtonType::Confirm, std::move(onClickConfirm), std::move(onCancel)));
}

std::shared_ptr<DialogBox::Param> DialogBox::SetYesOrNo(std::string_view title, std::string_view msg,
                                                        std::string_view warning, Action onClickYes,
                                                        Action onClickNo) {
    // The back key sends Cancel, which is not the awaited Yes, so it runs onClickNo.
    return Set(title, msg, warning, ButtonType::YesNo,
               Answer(ButtonType::Yes, std::move(onClickYes), std::move(onClickNo)));
}

std::shared_ptr<DialogBox::Param> DialogBox::SetSaveOrCancel(std::string_view title, std::string_view msg,
                                                             std::string_view warning, Action onClickSave,
                                                             Action onCancel) {
    // Anything but Save, the back key included, runs onCancel.
    return Set(title, msg, warning, ButtonType::SaveCancel,
               Answer(ButtonType::Save, std::move(onClickSave), std::move(onCancel)));
}

std::shared_ptr<DialogBox::Param> DialogBox::SetLoadOrCancel(std::string_view title, std::string_view msg,
                                                             std::string_view warning, Action onClickLoad,
                                                             Action onCancel) {
    return Set(title, msg, warning, ButtonType::LoadCancel,
               Answer(ButtonType::Load, std::move(onClickLoad), std::move(onCancel)));
}

DialogBox* DialogBox::Param::Open() {
    // Opening needs shared ownership of the parameter, so one that no shared_ptr holds, such as a
    // local Param, gives null here and is turned away below.
    std::shared_ptr<Param> self = weak_from_this().lock();
    UIGame* game = UIGame::In();
    if (!self || game == nullptr) {
        LogEx::E(Log::UI,
                 "DialogBox.Param.Open: needs a parameter from a DialogBox builder and the UIGame canvas");
        return nullptr;
    }
    // The result is also null when the opened screen is not a DialogBox, so callers must check it.
    return dynamic_cast<DialogBox*>(game->Open(UIID::DialogBox, self));
}

void DialogBox::OnAwake() {
    UIObject::OnAwake();
    // The templates serve only as sources for copies: they are switched off here, and AddButton
    // switches on each copy it makes.
    for (const auto& entry : buttonPrefabs.entries) {
        if (engine::Object* tmpl = entry.second.Get()) tmpl->SetActive(false);
    }
}

void DialogBox::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // A missing parameter, or one of another kind, leaves current null. The box still opens, with
    // empty texts, and CloseWithButton copes with the null, so the back key can still close it.
    current = std::dynamic_pointer_cast<Param>(openParam);
    if (!current) LogEx::E(Log::UI, "DialogBox opened without a DialogBox.Param");
    AndroidBack::Push(this, &DialogBox::OnAndroidBack);

    const std::string title = current ? current->title : std::string();
    const std::string msg = current ? current->msg : std::string();
    const std::string warn = current ? current->warnMsg : std::string();
    if (ActiveToggler* areas = toggleText.Get()) {
        // Indices 0, 1 and 2 are the title, message and warning areas, so the toggler must hold
        // them in that order. A text that fails IsOk switches its whole area off.
        areas->SetToggle(0, StringEx::IsOk(title));
        areas->SetToggle(1, StringEx::IsOk(msg));
        areas->SetToggle(2, StringEx::IsOk(warn));
    }
    if (UIText* label = txtTitle.Get()) label->SetText(title);
    if (UIText* label = txtMsg.Get()) label->SetText(msg);
    if (UIText* label = txtWarn.Get()) label->SetText(warn);

    // Buttons of an earlier showing that never closed properly are not kept.
    ClearButtons();
    const ButtonType flags = current ? current->button : ButtonType::None;
    // Buttons are made in the order of kButtonOrder, whatever the flags; a type missing from that
    // list gets no button.
    for (ButtonType single : kButtonOrder) {
        if (Has(flags, single)) AddButton(single);
    }
}

void DialogBox::AddButton(ButtonType type) {
    engine::Object* tmpl = buttonPrefabs.Get(type);
    if (tmpl == nullptr) {
        LogEx::E(Log::UI, "DialogBox: no button template for {0}", static_cast<int32_t>(type));
        return;
    }
    engine::Object* made = SceneObjectEx::MakeInstance(tmpl, nullptr);
    if (made == nullptr) return;
    buttons.emplace_back(type, made);
    made->SetActive(true);
    if (auto* button = made->GetComponent<engine::Button>()) {
        // The type is captured by value, so each copy reports its own kind when clicked.
        button->onClick.Add(engine::Delegate<void()>(*this, [this, type] { CloseWithButton(type); }));
    }
}

// Searches the buttons made for this showing, not the templates, so it finds nothing once OnClose
// has cleared them.
engine::Object* DialogBox::GetButton(ButtonType type) const {
    for (const auto& entry : buttons) {
        if (entry.first == type) return entry.second.Get();
    }
    return nullptr;
}

// Writes to the made copy, so the text lasts for this showing only: the next OnOpen makes new
// buttons from the templates. It must therefore be called after the box has opened; without such a
// button it does nothing.
void DialogBox::SetButton(ButtonType btnType, std::string_view str) {
    engine::Object* button = GetButton(btnType);
    if (button == nullptr) return;
    // A UIText anywhere below the button is preferred; a plain engine text is used only when there
    // is none.
    if (auto* widget = button->GetComponentInChildren<UIText>(true)) {
        widget->SetText(str);
    } else if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(std::string(str));
    }
}

void DialogBox::CloseWithButton(ButtonType btn) {
    // Presses are ignored while the box is closed, closing or not yet open, so a tap during the
    // closing does not answer a second time.
    if (isClosed || closingInProgress || !IsOpened()) return;
    // A copy: the callback may open the next box, which takes a parameter from the same pool.
    const ButtonCB callback = current ? current->buttonCB : ButtonCB();
    // Called before Close, so the box is still open while the callback runs, and a box opened from
    // it comes up before this one closes.
    if (callback) callback(btn);
    Close();
}

// Answers Cancel even when the box shows no Cancel button; the callback decides what that means.
void DialogBox::OnAndroidBack() {
    CloseWithButton(ButtonType::Cancel);
}

void DialogBox::ClearButtons() {
    for (const auto& entry : buttons) {
        engine::Object* made = entry.second.Get();
        if (made == nullptr) continue;
        // The listeners go first, so the button no longer calls into this box even if its object
        // lingers after Destroy.
        if (auto* button = made->GetComponent<engine::Button>()) button->onClick.Clear();
        engine::Object::Destroy(made);
    }
    buttons.clear();
}

void DialogBox::OnClose() {
    // Takes back the handler pushed in OnOpen, so it must name the same object and method.
    AndroidBack::PopIf(this, &DialogBox::OnAndroidBack);
    ClearButtons();
    UIObject::OnClose();
    // Let go last, so the parameter is still there while the base class closes the screen.
    current = nullptr;
}

}  // namespace UI
