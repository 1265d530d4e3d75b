// UI::UISlotReward: taking a reward slot, its looks per list and its doubled count.
#include "progression/UISlotReward.h"

#include "app/pools/PoolFactory.h"
#include "data/save/Cards.h"
#include "data/save/SavedParts.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/animator/Animator.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "foundation/Compose.h"
#include "foundation/LogEx.h"
#include "ui/text/UIText.h"
#include "ui/toggle/Toggler.h"

namespace UI {

namespace {

void SetSlotToggle(Toggler* toggler, bool isOn) {
    if (toggler == nullptr) return;
    toggler->_toggle = isOn;
    toggler->Apply();
}

// The whole icon object is switched, and a hidden icon keeps its old sprite, which is replaced the
// next time it is shown.
void ShowIcon(engine::Image* icon, bool isOn, const engine::SpritePtr& sprite) {
    if (icon == nullptr) return;
    icon->Owner()->SetActive(isOn);
    if (isOn) icon->SetSprite(sprite);
}

std::string CountText(int64_t count) {
    return FoundationDetail::Compose("x{0}", count);
}

}  // namespace

UISlotReward::UISlotReward(const UISlotReward& other) = default;

// Lists not named here share the idle look without a layout element. The width matters only where
// the layout flag is true.
UISlotReward::Look UISlotReward::LookOf(UIKind uKind) {
    switch (uKind) {
        case UIKind::openReward: return {AnimState::disappear, false, 0};
        case UIKind::luckyBox: return {AnimState::hide, false, 0};
        case UIKind::shopPackage: return {AnimState::rewardIdle, true, 150};
        case UIKind::promotionPackage: return {AnimState::rewardIdle, true, 200};
        case UIKind::promotionLimitPackage: return {AnimState::rewardIdle, false, 0};
        default: return {AnimState::idle, false, 0};
    }
}

UISlotReward* UISlotReward::Gen(const std::string& id, Reward::Kind kind, int64_t count, UIKind uKind,
                                engine::Object* holder) {
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(kTemplate, holder);
    auto* slot = dynamic_cast<UISlotReward*>(taken);
    if (slot == nullptr) {
        if (taken != nullptr) taken->Recycle();
        LogEx::W(Log::UI, "UISlotReward: no reward slot came from the pool: {0} x{1} is not listed", id,
                 count);
        return nullptr;
    }
    slot->Init(id, kind, count, uKind);
    return slot;
}

void UISlotReward::Init(const Reward& reward, UIKind uKind) {
    Init(reward.id, reward.kind, reward.quantity, uKind);
}

// Resets everything a reused slot could carry over from its last list. The fields are stored first
// because Refresh reads them.
void UISlotReward::Init(const std::string& rewardId, Reward::Kind rewardKind, int64_t rewardCount, UIKind uKind) {
    id = rewardId;
    kind = rewardKind;
    count = rewardCount;
    uiKind = uKind;
    SetSlotToggle(grayToggler.Get(), true);
    const Look look = LookOf(uKind);
    SetAnimation(look.anim);
    if (engine::LayoutElement* layout = layoutElem.Get()) {
        layout->SetEnabled(look.layout);
        // Only the width comes from the look; the height stays as the template has it.
        if (look.layout) layout->SetPreferredSize(look.preferredWidth, layout->PreferredHeight());
    }
    if (engine::Object* sound = objAppearSound.Get()) sound->SetActive(false);
    // ShowDouble and a boosted lucky box leave the count green. A caller that wants another colour
    // must set it after Init.
    if (UIText* text = txtCount.Get()) text->SetColor(engine::Color::White());
    Refresh();
}

void UISlotReward::Refresh() {
    // A typing tween left running would go on writing over the count set on the next line.
    KillTextTween();
    if (UIText* text = txtCount.Get()) text->SetText(CountText(count));
    if (engine::Image* image = frame.Get()) image->SetSprite(Reward::GetFrame(kind, id));
    // One sprite is fetched for the kind and goes to at most one of the three icons; tickets share
    // the asset icon. A kind that matches none leaves all three hidden.
    const engine::SpritePtr icon = Reward::GetIcon(kind, id);
    ShowIcon(iconCard.Get(), kind == Reward::Kind::card, icon);
    ShowIcon(iconAsset.Get(), kind == Reward::Kind::asset || kind == Reward::Kind::ticket, icon);
    ShowIcon(iconItemBox.Get(), kind == Reward::Kind::itemBox, icon);
    bool isNew = false;
    bool hasMana = false;
    if (kind == Reward::Kind::card) {
        const UserData::Cards* cards = UserDataMan::data().cards();
        isNew = cards != nullptr && cards->IsNew(id);
        // A card without a table row keeps its frame and icon but shows no mana badge.
        if (const Tables::Card::Data* row = Tables::Card::Get(id)) {
            hasMana = true;
            if (UIText* mana = txtMana.Get()) mana->SetText(std::to_string(row->manaCost));
        }
    }
    SetSlotToggle(newToggler.Get(), isNew);
    SetSlotToggle(manaToggler.Get(), hasMana);
}

// The trigger is the enum member's own name, so renaming a member means renaming the animator's
// trigger too. The state is recorded even when there is no animator.
void UISlotReward::SetAnimation(AnimState state) {
    lastAnim = state;
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(engine::ToString(state));
}

// Only the text changes; count keeps its single value. A count of 30 is typed out as "x60", a
// second call still ends at "x60", and a later Refresh would show "x30" again.
void UISlotReward::ShowDouble() {
    KillTextTween();
    UIText* text = txtCount.Get();
    if (text == nullptr) return;
    textTween_ = text->DOText(CountText(count * 2), kDoubleTime, true, engine::ScrambleMode::Numerals);
    text->SetColor(engine::Color::Green());
}

// Killing with true completes the tween, so the text lands on its final value instead of stopping
// among scrambled digits. The handle is then emptied, which lets this be called at any time.
void UISlotReward::KillTextTween() {
    if (textTween_.IsActive()) textTween_.Kill(true);
    textTween_ = engine::Tween();
}

// The tween has to end before the slot is returned, or it would keep typing into a slot already
// showing another reward.
void UISlotReward::Recycle() {
    if (engine::Object* sound = objAppearSound.Get()) sound->SetActive(false);
    KillTextTween();
    UISlot::Recycle();
}

}  // namespace UI
