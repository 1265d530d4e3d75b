// UI::Pop_LuckyBox: the boxes, the keys, the ad that opens the rest and the countdown that closes.
#include "progression/Pop_LuckyBox.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "app/pools/PoolFactory.h"
#include "data/rules/Contents.h"
#include "data/rules/StatResearch.h"
#include "data/rules/UserMan.h"
#include "data/tables/Card.h"
#include "data/tables/LuckyBox.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "engine/render/animator/Animator.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/Compose.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "progression/UISlotReward.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/UIText.h"

namespace UI {

// --- LuckyBox ---

Reward LuckyBox::GetReward(const std::string& luckyBoxId) {
    const Tables::LuckyBox::Data* row = Tables::LuckyBox::Get(luckyBoxId);
    if (row == nullptr) return Reward();
    Reward reward = row->GetReward();
    // Unpacking comes before the bonus check, so the check and the quantity work on what was
    // inside the box, not on the box itself.
    if (reward.kind == Reward::Kind::itemBox) reward.CGBoxUnpack();
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    if (user != nullptr && user->IsLuckyBoxAffectReward(reward)) {
        const float stat = user->rStat != nullptr ? user->rStat->Get(STAT::R_LuckyBoxUp) : 0.0f;
        // The stat is a percentage added on top of 100%, and the fraction is cut off: a quantity
        // of 15 with a stat of 10 gives trunc(1.1 * 15) = 16. A stat of 0 leaves the quantity as
        // it was.
        reward.quantity = static_cast<int32_t>(
            std::trunc((static_cast<double>(stat) * 0.01 + 1.0) * static_cast<double>(reward.quantity)));
    }
    return reward;
}

// --- UISlotLuckyBox ---

UISlotLuckyBox::UISlotLuckyBox(const UISlotLuckyBox& other) = default;

UISlotLuckyBox* UISlotLuckyBox::Gen(const std::string& boxId, std::function<bool()> hasKey,
                                    std::function<void(const std::string&)> onOpen, engine::Object* holder) {
    // Taken as the base type and cast afterwards, so a slot of another type can still be handed
    // back instead of being lost to the pool.
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(kTemplate, holder);
    auto* box = dynamic_cast<UISlotLuckyBox*>(taken);
    if (box == nullptr) {
        // The qualified name runs the base return directly, past any override of the type that was
        // taken.
        if (taken != nullptr) taken->UISlot::Recycle();
        LogEx::W(Log::UI, "UISlotLuckyBox: no lucky box slot to show box {0}", boxId);
        return nullptr;
    }
    box->Init(boxId, std::move(hasKey), std::move(onOpen));
    return box;
}

void UISlotLuckyBox::Init(const std::string& id, std::function<bool()> keyCheck,
                          std::function<void(const std::string&)> onOpen) {
    boxId = id;
    hasKey = std::move(keyCheck);
    onOpenWithKey = std::move(onOpen);
    // A reused box can still be Opened from its last use, and both OnBtnOpen and Open ignore an
    // opened box.
    SetState(State::Idle);
    // The count is drawn here once and kept. Open credits this stored reward, so the box pays
    // exactly what its slot shows; a second GetReward could draw another count.
    reward = LuckyBox::GetReward(id);
    if (UISlotReward* shown = slotReward.Get()) {
        // The slot's Init paints the count white, so the green that marks a boosted reward has to
        // be set after it.
        shown->Init(reward, UISlotReward::UIKind::luckyBox);
        const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
        if (user != nullptr && user->IsLuckyBoxAffectReward(reward))
            if (UIText* count = shown->txtCount.Get()) count->SetColor(engine::Color::Green());
    }
    // Effects started by ShowHidden may still be running on a reused box and would give away its
    // content before the keys are spent.
    for (engine::ParticleSystem* fx : {fxPurple.Get(), fxOutline.Get()}) {
        if (fx == nullptr) continue;
        fx->Stop();
        fx->Clear();
    }
}

void UISlotLuckyBox::OnEnable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UISlotLuckyBox::OnBtnOpen));
}

// Dropping the callbacks makes the box deaf to taps: OnEnable only restores the click listener, so
// Init must run again before the box can be opened with a key.
void UISlotLuckyBox::OnDisable() {
    if (engine::Button* button = btn.Get())
        button->onClick.Remove(engine::Delegate<void()>(this, &UISlotLuckyBox::OnBtnOpen));
    onOpenWithKey = nullptr;
    hasKey = nullptr;
}

// hasKey only asks; the key is spent afterwards by the popup in OnOpenWithKey. Open runs before
// that answer, so when the last key goes, KeysUsed already finds this box Opened.
void UISlotLuckyBox::OnBtnOpen() {
    if (state == State::Opened) return;
    if (!hasKey || !hasKey()) return;
    Open();
    // Copied first: the answer may close the popup, which recycles this box.
    const std::function<void(const std::string&)> opened = onOpenWithKey;
    const std::string id = boxId;
    if (opened) opened(id);
}

// Both a tap and the watched ad end here. The state check, with the state set before the
// crediting, keeps the reward from being paid twice.
void UISlotLuckyBox::Open() {
    if (state == State::Opened) return;
    SetState(State::Opened);
    if (UISlotReward* shown = slotReward.Get()) shown->SetAnimation(UISlotReward::AnimState::appear);
    reward.ToUserData();
    if (engine::ParticleSystem* fx = fxOutline.Get()) fx->Stop();
}

// A card id without a table row counts as not valuable, and so does every kind other than asset
// and card.
bool UISlotLuckyBox::IsValuable() const {
    if (reward.kind == Reward::Kind::asset) return reward.id == "diamond";
    if (reward.kind == Reward::Kind::card) {
        const Tables::Card::Data* row = Tables::Card::Get(reward.id);
        return row != nullptr && row->grade >= 3;
    }
    return false;
}

// A valuable box that is already open gets only the purple effect; the outline is kept for those
// still closed, to show what was missed.
void UISlotLuckyBox::ShowHidden() {
    if (!IsValuable()) return;
    if (engine::ParticleSystem* fx = fxPurple.Get()) fx->Play();
    if (state == State::Idle)
        if (engine::ParticleSystem* fx = fxOutline.Get()) fx->Play();
}

void UISlotLuckyBox::Recycle() {
    onOpenWithKey = nullptr;
    hasKey = nullptr;
    UISlot::Recycle();
}

void UISlotLuckyBox::SetState(State next) {
    state = next;
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(next == State::Idle ? "Idle" : "Opened");
}

// --- Pop_LuckyBox ---

void Pop_LuckyBox::OnAwake() {
    UIObject::OnAwake();
    if (engine::Button* button = btnClose.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &Pop_LuckyBox::OnBtnClose));
}

// The key count is set before RefreshKey shows it, and the slots are made before a possible
// KeysUsed, which walks them to light the valuable ones.
void Pop_LuckyBox::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    const auto* param = dynamic_cast<const Param*>(openParam.get());
    boxKind = param != nullptr ? param->boxKind : std::string();
    // OnBtnClose ignores clicks while the timer is in None, so the popup cannot be closed by its
    // button until KeysUsed brings the timer up.
    if (UICloseTimer* timer = closeTimer.Get()) timer->SetState(UICloseTimer::State::None);
    keyCount = Tables::Rules::Db().data.luckyBoxInitKey;
    RefreshKey();
    GenerateSlots();
    // Without a key to start with, nothing could ever be opened: straight to the offer and close.
    if (keyCount <= 0) KeysUsed();
}

void Pop_LuckyBox::OnClose() {
    RecycleSlots();
    UIObject::OnClose();
}

void Pop_LuckyBox::PlayOpenAni() {
    engine::Object* target = frame.Get() != nullptr ? frame.Get() : Owner();
    if (target == nullptr) return;
    engine::Transform& tf = target->Tf();
    // A scale tween still running is finished first, so the scale read next is the resting one.
    // Read halfway, at 0.8 say, it would become the new target and the popup would stay too small.
    engine::Tweens::Complete(&tf, true);
    const glm::vec3 scale = tf.LocalScale();
    engine::TransformTweens::Scale(tf, scale, openAnimTime)
        .From(glm::vec3(openStartScale))
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void Pop_LuckyBox::RefreshKey() {
    if (UIText* text = leftCount.Get())
        text->SetText(FoundationDetail::Compose("{0}:{1}", StringEx::ToLang("2080"), keyCount));
    if (engine::Object* guide = objGuideOpenText.Get()) guide->SetActive(keyCount > 0);
}

void Pop_LuckyBox::GenerateSlots() {
    RecycleSlots();
    const std::optional<Tables::LuckyBox::BoxKind> kind = engine::TryParseEnum<Tables::LuckyBox::BoxKind>(boxKind);
    if (!kind) {
        LogEx::E(Log::UI, "Pop_LuckyBox: {0} is no lucky box kind", boxKind);
        return;
    }
    // Each callback checks this reference when called, so a tap that finds the popup gone counts
    // as having no key.
    const engine::Ref<Pop_LuckyBox> self(this);
    for (const std::string& id : Tables::LuckyBox::PickLuckBoxes(*kind, kBoxCount)) {
        UISlotLuckyBox* box = UISlotLuckyBox::Gen(
            id, [self] { return self && self->HasKey(); },
            [self](const std::string& boxId) {
                if (Pop_LuckyBox* popup = self.Get()) popup->OnOpenWithKey(boxId);
            },
            holder.Get());
        // A box that could not be taken is left out, so slots may hold fewer than kBoxCount
        // entries.
        if (box != nullptr) slots.emplace_back(box);
    }
}

// The box has checked HasKey before this runs, so the count does not fall below zero through a
// tap. With 2 keys the first tap leaves 1, and the second leaves 0 and goes on to KeysUsed.
void Pop_LuckyBox::OnOpenWithKey(const std::string& /*boxId*/) {
    --keyCount;
    RefreshKey();
    if (keyCount > 0) return;
    KeysUsed();
}

// From here the popup ends in one of three ways: the ad opens the rest, the offer's countdown
// closes it, or the player uses the close button once its timer has left None.
void Pop_LuckyBox::KeysUsed() {
    for (const engine::Ref<UISlotLuckyBox>& box : slots)
        if (UISlotLuckyBox* each = box.Get()) each->ShowHidden();
    if (UIAdTimer* timer = adTimer.Get())
        timer->Appear(engine::Delegate<void()>(this, &Pop_LuckyBox::OnShowAd), Contents::LuckyBox,
                      engine::Delegate<void()>(this, &Pop_LuckyBox::OnTimeEnd));
    if (UICloseTimer* timer = closeTimer.Get()) timer->AppearWithDelay();
}

// Open is called directly rather than OnBtnOpen, so no key is asked for and the popup's key
// callback does not run again. Boxes opened with keys are skipped.
void Pop_LuckyBox::OnShowAd() {
    for (const engine::Ref<UISlotLuckyBox>& box : slots)
        if (UISlotLuckyBox* each = box.Get(); each != nullptr && each->GetState() == UISlotLuckyBox::State::Idle)
            each->Open();
    if (UICloseTimer* timer = closeTimer.Get()) timer->OnComplete();
}

void Pop_LuckyBox::OnTimeEnd() {
    Close();
}

// A popup without a close timer can be closed at any moment.
void Pop_LuckyBox::OnBtnClose() {
    const UICloseTimer* timer = closeTimer.Get();
    if (timer != nullptr && timer->GetState() == UICloseTimer::State::None) return;
    Close();
}

// Used both before new boxes are made and on close; clearing the list makes a repeated call
// harmless.
void Pop_LuckyBox::RecycleSlots() {
    for (const engine::Ref<UISlotLuckyBox>& box : slots)
        if (UISlotLuckyBox* each = box.Get()) each->Recycle();
    slots.clear();
}

}  // namespace UI
