// UI::Pop_OpenReward: the intro, the slots one at a time, the ad double and the close.
#include "progression/reward/Pop_OpenReward.h"

#include <string>
#include <utility>

#include "app/skeleton/SkeletonAnimGraphic.h"
#include "app/sound/SoundMan.h"
#include "data/tables/Constant.h"
#include "engine/core/Object.h"
#include "engine/render/animator/Animator.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Button.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "progression/UISlotReward.h"
#include "progression/reward/UIRewardMultiplier.h"
#include "ui/AndroidBack.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/UIText.h"

namespace UI {

namespace {

constexpr const char* kAnimStart = "start";
constexpr const char* kAnimIdle = "idle";

// The start animation plays once and the looping idle is queued behind it. Without a skeleton the
// callback runs at once, so the effects that hang on it still appear.
void PlayStartThenIdle(SkeletonAnimGraphic* skeleton, engine::Delegate<void()> afterStart) {
    if (skeleton == nullptr) {
        if (afterStart) afterStart();
        return;
    }
    skeleton->Set(kAnimStart, false, 0, std::move(afterStart));
    skeleton->Add(kAnimIdle, true, 0);
}

}  // namespace

// --- UIPopOpenRewardAnimator ---

void UIPopOpenRewardAnimator::OnOpen(Pop_OpenReward* popup) {
    // Set before Play because IntroCo reaches the popup through root and gives up when it is
    // empty.
    root = popup;
    Play();
}

void UIPopOpenRewardAnimator::OnClose() {
    if (intro_) StopRoutine(intro_);
    intro_ = engine::Routine();
}

// Stopping the previous intro first keeps a single one running; two would each build the grid and
// bring up the close.
void UIPopOpenRewardAnimator::Play() {
    OnClose();
    intro_ = StartRoutine(IntroCo());
}

void UIPopOpenRewardAnimator::ShowFx() {
    if (engine::ParticleSystem* fx = fxTwinkle.Get()) fx->Play();
    if (engine::Object* ray = fxRayBg.Get()) ray->SetActive(true);
}

void UIPopOpenRewardAnimator::PlayWithState(State next) {
    state = next;
    // Indexed by the value of State, so the order here must follow the enum: open is 0, appear 1,
    // idle 2.
    static constexpr const char* kTriggers[] = {"open", "appear", "idle"};
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(kTriggers[static_cast<int>(next)]);
    if (next == State::open)
        PlayStartThenIdle(skeleton.Get(), engine::Delegate<void()>(*this, [this] { ShowFx(); }));
}

// Runs the whole display in order: effects, slots, the optional double, then the close. The popup
// can go away during any wait, so it is read from root again after each one.
engine::Routine UIPopOpenRewardAnimator::IntroCo() {
    PlayStartThenIdle(skeleton.Get(), engine::Delegate<void()>(*this, [this] { ShowFx(); }));
    co_await engine::wait::Seconds(kIntroTime);
    Pop_OpenReward* popup = root.Get();
    if (popup == nullptr) co_return;
    // MakeGrid raises isMakingSlot before it returns, so the wait below cannot slip through before
    // the first slot is made.
    popup->MakeGrid();
    const engine::Ref<Pop_OpenReward> watched = root;
    // A popup that is gone also ends this wait, and the check after it then leaves the routine.
    const engine::wait::While making([watched] { return watched && watched->isMakingSlot; });
    co_await making;
    popup = root.Get();
    if (popup == nullptr) co_return;
    if (popup->IsDouble()) {
        popup->ShowReward2X();
        co_await engine::wait::Seconds(kAfterDoubleTime);
        popup = root.Get();
        if (popup == nullptr) co_return;
    }
    popup->ShowClose();
}

// --- Pop_OpenReward ---

void Pop_OpenReward::OnAwake() {
    UIObject::OnAwake();
    if (engine::Button* button = btnOk.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &Pop_OpenReward::OnBtnOk));
}

void Pop_OpenReward::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    param = std::dynamic_pointer_cast<Param>(openParam);
    if (param == nullptr) {
        LogEx::E(Log::UI, "Pop_OpenReward: the open parameter must be a Pop_OpenReward.Param");
        // This path returns before the back key is locked and before the intro starts, so nothing
        // is laid out for a wrong parameter.
        CloseDelay(0.0f);
        return;
    }
    if (UIText* title = txtTitle.Get()) title->SetText(StringEx::ToLang(param->isPaid ? "tap_shop07" : "common31"));
    if (UIRewardMultiplier* multiplier = reward2x.Get()) multiplier->Owner()->SetActive(false);
    // OnBtnOk ignores clicks while the timer is in None, which holds the popup open until
    // ShowClose.
    if (UICloseTimer* timer = closeTimer.Get()) timer->SetState(UICloseTimer::State::None);
    if (UIPopOpenRewardAnimator* animator = animCon.Get()) animator->OnOpen(this);
    if (SoundMan::HasInstance()) SoundMan::In()->SetSnapShot(SoundMan::SNAPSHOT_PAUSED, 0);
    AndroidBack::SetLock(true);
    // Remembers that this popup took the lock, so OnClose releases it once and leaves it alone
    // after an open that failed early.
    lockTaken_ = true;
}

void Pop_OpenReward::OnClose() {
    if (lockTaken_) {
        lockTaken_ = false;
        AndroidBack::SetLock(false);
    }
    if (SoundMan::HasInstance()) SoundMan::In()->SetSnapShot(SoundMan::SNAPSHOT_UNPAUSED, 0);
    // The routine is stopped before the slots are recycled; otherwise it could go on adding slots
    // to a list that has just been emptied.
    if (slotRoutine_) StopRoutine(slotRoutine_);
    slotRoutine_ = engine::Routine();
    // A stopped SlotCo never reaches its own reset of this flag.
    isMakingSlot = false;
    RecycleSlots();
    if (UIPopOpenRewardAnimator* animator = animCon.Get()) animator->OnClose();
    UIObject::OnClose();
}

void Pop_OpenReward::MakeGrid() {
    RecycleSlots();
    isMakingSlot = true;
    if (slotRoutine_) StopRoutine(slotRoutine_);
    slotRoutine_ = StartRoutine(SlotCo());
}

void Pop_OpenReward::ShowReward2X() {
    if (!IsDouble()) return;
    UIRewardMultiplier* multiplier = reward2x.Get();
    if (multiplier == nullptr) return;
    multiplier->Owner()->SetActive(true);
    multiplier->Open(engine::Delegate<void()>(this, &Pop_OpenReward::OnReward2X), param->contents);
}

// With the double on offer the close arrives with a delay, giving the offer its time; otherwise it
// is there at once.
void Pop_OpenReward::ShowClose() {
    UICloseTimer* timer = closeTimer.Get();
    if (timer == nullptr) return;
    if (IsDouble())
        timer->AppearWithDelay();
    else
        timer->AppearWithoutDelay();
}

// The rewards were paid once before the popup opened, so crediting the same box again makes the
// total match the doubled text: 30 paid earlier plus 30 now is the "x60" on the slot. The event
// goes out after the crediting so that listeners read the new amounts.
void Pop_OpenReward::OnReward2X() {
    for (const engine::Ref<UISlotReward>& slot : slots)
        if (UISlotReward* each = slot.Get()) each->ShowDouble();
    if (param != nullptr && param->rb != nullptr) param->rb->ToUserData();
    DevelopeCommon::Broadcaster<>::SendEvent(Constant::Event::RefreshAsset,
                                             DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Pop_OpenReward::OnBtnOk() {
    const UICloseTimer* timer = closeTimer.Get();
    if (timer != nullptr && timer->GetState() == UICloseTimer::State::None) return;
    Close();
}

void Pop_OpenReward::RecycleSlots() {
    for (const engine::Ref<UISlotReward>& slot : slots)
        if (UISlotReward* each = slot.Get()) each->Recycle();
    slots.clear();
}

engine::Routine Pop_OpenReward::SlotCo() {
    // This copy keeps the parameter alive across the waits, since the list table below points into
    // its reward box.
    const std::shared_ptr<Param> shown = param;
    if (shown != nullptr && shown->rb != nullptr) {
        // The order of the entries is the order of display: cards, then assets, then tickets.
        const struct {
            const DicInt* map;
            Reward::Kind kind;
        } lists[] = {{&shown->rb->cards, Reward::Kind::card},
                     {&shown->rb->assets, Reward::Kind::asset},
                     {&shown->rb->tickets, Reward::Kind::ticket}};
        for (const auto& list : lists) {
            for (const std::string& id : list.map->Keys()) {
                const int32_t count = list.map->Get(id, 0);
                UISlotReward* slot =
                    UISlotReward::Gen(id, list.kind, count, UISlotReward::UIKind::openReward, grid.Get());
                if (slot != nullptr) {
                    slots.emplace_back(slot);
                    // The openReward look starts a slot with the disappear trigger, so it needs
                    // this one to come into view.
                    slot->SetAnimation(UISlotReward::AnimState::appear);
                }
                // The wait follows every entry, the last one and any that got no slot included:
                // seven entries at 0.25 seconds take 1.75 seconds.
                co_await engine::wait::Seconds(slotTerm);
            }
        }
    }
    // Reached even with no rewards at all, so the flag still falls and the intro can go on to its
    // close.
    co_await engine::wait::EndOfFrame();
    isMakingSlot = false;
}

// --- UIRewardTitle ---

void UIRewardTitle::OnStart() {
    // Both effects wait for the title's start animation to finish, or play at once when there is
    // no skeleton.
    engine::Delegate<void()> playFx(*this, [this] {
        if (engine::ParticleSystem* fx = fx1.Get()) fx->Play();
        if (engine::ParticleSystem* fx = fx2.Get()) fx->Play();
    });
    PlayStartThenIdle(skeleton.Get(), std::move(playFx));
}

}  // namespace UI
