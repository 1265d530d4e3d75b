// The older message box: builders, items, buttons from one template, and its open animation.
#include "ui/dialog/MsgBox.h"

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/LogEx.h"
#include "foundation/SceneObjectEx.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/UICanvas.h"
#include "ui/UIGame.h"
#include "ui/text/UIText.h"
#include "ui/toggle/ActiveToggler.h"

namespace UI {

namespace {

using ButtonType = MsgBox::ButtonType;

// The buttons in the order they line up, with their captions.
constexpr std::pair<ButtonType, const char*> kButtons[] = {{ButtonType::Cancel, "취소"},
                                                           {ButtonType::Confirm, "확인"},
                                                           {ButtonType::No, "아니오"},
                                                           {ButtonType::Yes, "예"}};

// Tests for a shared bit. ConfirmCancel is 17, that is 1 + 16, so it has Confirm (17 & 1 = 1) and
// Cancel (17 & 16 = 16) but not Yes (17 & 2 = 0). None matches nothing.
bool Has(ButtonType flags, ButtonType single) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(single)) != 0;
}

// Folds two actions into one button callback. Whatever is not the matching button counts as the
// other answer, so in a Yes/No box the Cancel sent by the back key or the blind runs onOther, just
// as No does. Either action may be empty.
MsgBox::ButtonCB Answer(ButtonType match, MsgBox::Action onMatch, MsgBox::Action onOther) {
    return MsgBox::ButtonCB([match, onMatch, onOther](ButtonType pressed) {
        const MsgBox::Action& call = pressed == match ? onMatch : onOther;
        if (call) call();
    });
}

// Confirm calls onConfirm; without one no callback is made at all.
MsgBox::ButtonCB ConfirmOnly(MsgBox::Action onConfirm) {
    if (!onConfirm) return nullptr;
    // A Cancel from the back key or the blind still closes such a box, but onConfirm is not called
    // for it.
    return MsgBox::ButtonCB([onConfirm](ButtonType pressed) {
        if (pressed == ButtonType::Confirm) onConfirm();
    });
}

// Prefers the UIText widget over the bare engine text. The layout's labels carry both on one
// object, so the order of the two lookups decides which one is written.
void WriteText(engine::Object* item, std::string_view path, std::string_view text) {
    if (auto* widget = SceneObjectEx::Get<UIText>(item, path)) {
        widget->SetText(text);
    } else if (auto* label = SceneObjectEx::Get<engine::Text>(item, path)) {
        label->SetText(std::string(text));
    }
}

void WriteIcon(engine::Object* item, std::string_view path, engine::SpritePtr icon) {
    if (auto* image = SceneObjectEx::Get<engine::Image>(item, path)) image->SetSprite(std::move(icon));
}

}  // namespace

// The other builders all go through here. It writes every field of the parameter, even those equal
// to their defaults, because Param::Clear drops only the callback and a reused parameter would
// keep its other old values. A field added to Param needs a line here too.
std::shared_ptr<MsgBox::Param> MsgBox::Set(std::string_view titleText, std::string_view msgText,
                                           ButtonType buttonType, ButtonCB buttonCB, IconType iconType) {
    std::shared_ptr<Param> param = NewParam<Param>();
    param->title = std::string(titleText);
    param->msg = std::string(msgText);
    param->button = buttonType;
    param->buttonCB = std::move(buttonCB);
    param->icon = iconType;
    param->openAni = AniType::Elastic;
    param->closeAni = AniType::Fade;
    param->holdGamePlay = false;
    param->ignoreClickBlind = false;
    param->autoClose = false;
    param->autoCloseTime = 0.0f;
    param->onlyOnce = false;
    return param;
}

std::shared_ptr<MsgBox::Param> MsgBox::SetOkConfirm(std::string_view t, std::string_view m,
                                                    Action onConfirm) {
    return Set(t, m, ButtonType::Confirm, ConfirmOnly(std::move(onConfirm)), IconType::Confirm);
}

std::shared_ptr<MsgBox::Param> MsgBox::SetOkConfirmCancel(std::string_view t, std::string_view m,
                                                          Action onConfirm, Action onCancel) {
    return Set(t, m, ButtonType::ConfirmCancel,
               Answer(ButtonType::Confirm, std::move(onConfirm), std::move(onCancel)), IconType::Confirm);
}

std::shared_ptr<MsgBox::Param> MsgBox::SetWarnConfirm(std::string_view t, std::string_view m,
                                                      Action onConfirm) {
    return Set(t, m, ButtonType::Confirm, ConfirmOnly(std::move(onConfirm)), IconType::Warning);
}

std::shared_ptr<MsgBox::Param> MsgBox::SetWarnConfirmCancel(std::string_view t, std::string_view m,
                                                            Action onConfirm, Action onCancel) {
    return Set(t, m, ButtonType::ConfirmCancel,
               Answer(ButtonType::Confirm, std::move(onConfirm), std::move(onCancel)), IconType::Warning);
}

std::shared_ptr<MsgBox::Param> MsgBox::SetYesNo(std::string_view t, std::string_view m, Action onClickYes,
                                                Action onClickNo) {
    return Set(t, m, ButtonType::YesNo, Answer(ButtonType::Yes, std::move(onClickYes), std::move(onClickNo)),
               IconType::Confirm);
}

// Differs from Set only in holdGamePlay. ignoreClickBlind stays false, so a tap on the blind still
// answers Cancel.
std::shared_ptr<MsgBox::Param> MsgBox::SetModal(std::string_view t, std::string_view m, ButtonType buttonType,
                                                ButtonCB buttonCB, IconType iconType) {
    std::shared_ptr<Param> param = Set(t, m, buttonType, std::move(buttonCB), iconType);
    param->holdGamePlay = true;
    return param;
}

// Makes a box with no buttons and no callback, so OnOpen hides the button row. The back key or a
// tap on the blind can still close it before the time is up.
std::shared_ptr<MsgBox::Param> MsgBox::SetAutoClose(float duration, std::string_view t, std::string_view m,
                                                    IconType iconType, bool onlyOnce) {
    std::shared_ptr<Param> param = Set(t, m, ButtonType::None, nullptr, iconType);
    param->autoClose = true;
    param->autoCloseTime = duration;
    param->onlyOnce = onlyOnce;
    return param;
}

MsgBox* MsgBox::Param::Open() {
    // The cast picks the canvas overload, which also deals with a null canvas.
    return Open(static_cast<UICanvas*>(UIGame::In()));
}

MsgBox* MsgBox::Param::Open(UICanvas* canvas) {
    // The canvas is handed a shared pointer to this parameter, so the parameter must itself be
    // owned by a shared_ptr, as the builders' results are. For one that is not, the lock yields
    // null and nothing opens.
    std::shared_ptr<Param> self = weak_from_this().lock();
    if (!self || canvas == nullptr) return nullptr;
    if (onlyOnce && canvas->IsOpened(UIID::MsgBox)) return nullptr;
    return dynamic_cast<MsgBox*>(canvas->Open(UIID::MsgBox, self));
}

MsgBox* MsgBox::Param::Open(engine::Component* component) {
    return Open(UICanvas::FindCanvas(component));
}

void MsgBox::OnAwake() {
    UIObject::OnAwake();
    if (engine::Object* tmpl = buttonPrefab.Get()) tmpl->SetActive(false);
    if (auto* blind = GetComponent<engine::Button>())
        blind->onClick.Add(engine::Delegate<void()>(this, &MsgBox::OnClickBlind));
}

void MsgBox::OnOpen(const UIParamPtr& openParam) {
    // The order matters further down: current is set before the texts and buttons are built, and
    // the back handler pushed here is taken off again by OnClose.
    UIObject::OnOpen(openParam);
    current = std::dynamic_pointer_cast<Param>(openParam);
    if (!current) LogEx::E(Log::UI, "MsgBox opened without a MsgBox.Param");
    AndroidBack::Push(this, &MsgBox::OnAndroidBack);
    // Without a usable parameter the box shows a default one: no texts, no icon, no buttons and no
    // timer. It can still be closed with the back key or the blind.
    const Param shown = current ? *current : Param();

    ActiveToggler* texts = toggleText.Get();
    // The area is switched on or off on every opening, but its text is written only when there is
    // one. A hidden label may therefore still hold the text of an earlier showing.
    if (texts != nullptr) texts->SetToggle(0, StringEx::IsOk(shown.title));
    if (StringEx::IsOk(shown.title) && title) title->SetText(shown.title);
    if (texts != nullptr) texts->SetToggle(1, StringEx::IsOk(shown.msg));
    if (StringEx::IsOk(shown.msg) && msg) msg->SetText(shown.msg);

    if (ActiveToggler* icons = toggleIcons.Get()) {
        if (shown.icon == IconType::None) {
            icons->SetToggle(false);
        } else {
            // Warning (1) becomes entry 0 and Confirm (2) entry 1. None would become -1, which is
            // why it is handled apart.
            icons->SetToggleEx(static_cast<int>(shown.icon) - 1, true);
        }
    }

    if (ActiveToggler* content = toggleContent.Get()) {
        content->SetToggle(1, shown.button != ButtonType::None);
        // The item list starts hidden on each opening and AddItem switches it on, so items have to
        // be added after Open.
        content->SetToggle(0, false);
    }
    for (const auto& [type, label] : kButtons) {
        // Buttons are created in table order, not in flag order: ConfirmCancel makes Cancel first
        // and Confirm second.
        if (Has(shown.button, type)) AddButton(type, label);
    }
    // The last answer is cleared here and not in OnClose, so it can still be read after the box
    // has closed.
    buttonClicked = ButtonType::None;
    if (shown.autoClose) CloseDelay(shown.autoCloseTime);
}

// Default plays the same scaling as Elastic, and None shows the box at once. Fade needs the canvas
// group; without one nothing is animated. Alpha goes back to 1 first, so a showing that does not
// fade is never left transparent by an earlier one.
void MsgBox::PlayOpenAni() {
    engine::CanvasGroup* group = cg.Get();
    if (group != nullptr) group->SetAlpha(1.0f);
    if (Owner() == nullptr) return;
    engine::Transform& tf = Owner()->Tf();
    // Running tweens are finished before LocalScale is read as the end value below. Read halfway
    // through an animation, at 0.4 for instance, it would leave the box at that size.
    engine::Tweens::Complete(&tf);
    const AniType ani = current ? current->openAni : AniType::Default;
    if (ani == AniType::Default || ani == AniType::Elastic) {
        engine::TransformTweens::Scale(tf, tf.LocalScale(), kOpenAniSeconds)
            .From(glm::vec3(0.1f))
            .SetEase(engine::Ease::OutElastic, 1.0f)
            .SetUpdate(true);
    } else if (ani == AniType::Fade && group != nullptr) {
        group->SetAlpha(0.0f);
        engine::WidgetTweens::Alpha(*group, 1.0f, kOpenAniSeconds).SetUpdate(true);
    }
}

void MsgBox::AddButton(ButtonType type, std::string_view label) {
    engine::Object* tmpl = buttonPrefab.Get();
    if (tmpl == nullptr) {
        LogEx::E(Log::UI, "MsgBox: no button template");
        return;
    }
    engine::Object* made = SceneObjectEx::MakeInstanceWithActivate(tmpl, nullptr);
    if (made == nullptr) return;
    // The entry has to be stored before SetButton is called, because SetButton finds the copy
    // through GetButton, which searches this list.
    buttons.emplace_back(type, made);
    SetButton(type, label);
    if (auto* button = made->GetComponent<engine::Button>()) {
        // The type is captured by value, so each copy reports its own button after the loop in
        // OnOpen has moved on.
        button->onClick.Add(engine::Delegate<void()>(*this, [this, type] { OnClickButton(type); }));
    }
}

engine::Object* MsgBox::GetButton(ButtonType type) const {
    for (const auto& entry : buttons) {
        if (entry.first == type) return entry.second.Get();
    }
    return nullptr;
}

// Does nothing for a type that is not shown. A changed caption lasts for this showing only, since
// OnClose destroys the copies and the next opening starts again from the template.
void MsgBox::SetButton(ButtonType btnType, std::string_view str) {
    if (engine::Object* button = GetButton(btnType)) {
        if (auto* widget = button->GetComponentInChildren<UIText>(true)) {
            widget->SetText(str);
        } else if (auto* label = button->GetComponentInChildren<engine::Text>(true)) {
            label->SetText(std::string(str));
        }
    }
}

// Taps on buttons, the back key and the blind all end here. The guard lets only the first answer
// through, so a second tap while the box is closing is not reported again.
void MsgBox::OnClickButton(ButtonType btn) {
    if (isClosed || closingInProgress || !IsOpened()) return;
    buttonClicked = btn;
    // The callback is copied because it may itself close the box. OnClose then drops current, and
    // with it possibly the parameter that holds the delegate being run.
    const ButtonCB callback = current ? current->buttonCB : ButtonCB();
    if (callback) callback(btn);
    Close();
}

void MsgBox::OnAndroidBack() {
    // Cancel is reported even when the box shows no Cancel button, so a callback passed to Set or
    // SetModal must expect it.
    OnClickButton(ButtonType::Cancel);
}

void MsgBox::OnClickBlind() {
    // ignoreClickBlind covers only the blind; the back key still answers Cancel.
    if (current && current->ignoreClickBlind) return;
    OnClickButton(ButtonType::Cancel);
}

// Collects the templates by child name, once. It has to run before the first copy is made, because
// copies join the same list and would otherwise be taken for templates.
void MsgBox::IndexItems() {
    if (itemsIndexed) return;
    itemsIndexed = true;
    engine::Object* root = itemListRoot.Get();
    if (root == nullptr) return;
    for (engine::Object* child : root->Children()) {
        itemPrefabs.emplace_back(child->Name(), child);
        child->SetActive(false);
    }
}

engine::Object* MsgBox::AddItem(std::string_view itemName) {
    IndexItems();
    engine::Object* tmpl = nullptr;
    for (const auto& [name, object] : itemPrefabs) {
        // The search does not stop at a match, so among templates of the same name the last one
        // wins.
        if (name == itemName) tmpl = object.Get();
    }
    if (tmpl == nullptr) {
        LogEx::E(Log::UI, "MsgBox: no item template {0}", std::string(itemName));
        return nullptr;
    }
    // The list is switched on only once a template is found, so an unknown name leaves it hidden.
    if (ActiveToggler* content = toggleContent.Get()) content->SetToggle(0, true);
    engine::Object* made = SceneObjectEx::MakeInstanceWithActivate(tmpl, nullptr);
    if (made != nullptr) items.emplace_back(made);
    return made;
}

engine::Object* MsgBox::AddItem_Headline(std::string_view text) {
    engine::Object* item = AddItem("Headline");
    WriteText(item, "Text", text);
    return item;
}

engine::Object* MsgBox::AddItem_Asset(engine::SpritePtr icon, int64_t num) {
    engine::Object* item = AddItem("Asset");
    WriteIcon(item, "Icon", std::move(icon));
    // The amount is written as plain digits: 1500 shows as "1500", without separators.
    WriteText(item, "Text", std::to_string(num));
    return item;
}

engine::Object* MsgBox::AddItem_AssetToAsset(engine::SpritePtr icon1, int64_t num1, engine::SpritePtr icon2,
                                             int64_t num2) {
    // The four child names used here must match those the layout gives to the parts of the
    // AssetToAsset template.
    engine::Object* item = AddItem("AssetToAsset");
    WriteIcon(item, "Icon1", std::move(icon1));
    WriteText(item, "Text1", std::to_string(num1));
    WriteIcon(item, "Icon2", std::move(icon2));
    WriteText(item, "Text2", std::to_string(num2));
    return item;
}

// Removes what this showing created, the item and button copies, and keeps the templates and their
// index for the next opening.
void MsgBox::OnClose() {
    UIObject::OnClose();
    for (const engine::Ref<engine::Object>& item : items) {
        if (engine::Object* made = item.Get()) engine::Object::Destroy(made);
    }
    items.clear();
    for (const auto& entry : buttons) {
        engine::Object* made = entry.second.Get();
        if (made == nullptr) continue;
        // Listeners are dropped before the copy is destroyed, so it can no longer call into this
        // box.
        if (auto* button = made->GetComponent<engine::Button>()) button->onClick.Clear();
        engine::Object::Destroy(made);
    }
    buttons.clear();
    // Ends an open animation that is still running, so it does not go on changing a closed box.
    if (Owner() != nullptr) engine::Tweens::Kill(&Owner()->Tf(), true);
    if (engine::CanvasGroup* group = cg.Get()) engine::Tweens::Kill(group, true);
    AndroidBack::PopIf(this, &MsgBox::OnAndroidBack);
    current = nullptr;
}

}  // namespace UI
