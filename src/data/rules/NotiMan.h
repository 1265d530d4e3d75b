// NotiMan: the hub of the badge dots that follow the rules. Badges subscribe per kind and are told
// when a kind is re-evaluated; screens also ask it directly whether a star reward, a chapter
// reward or a daily quest is waiting. It saves nothing: every answer is read from the saved parts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/rules/NotiInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Event.h"
#include "foundation/RunState.h"
#include "foundation/SingletonMono.h"

class NotiMan : public SingletonMono<NotiMan> {
public:
    using Action = engine::Delegate<void(NotiInfo)>;

    static constexpr const char* kNeverRegistered = "구독한적없는걸 remove 한다고!";
    static constexpr const char* kWrongKind = "Wrong noti kind {0}";

    // A new, empty subscription table (once at boot). Until then subscribing, unsubscribing and
    // the checks do nothing.
    void Init();

    // Appends the callback to the kind's list (kind by NotiConKind member name).
    static void Register(const std::string& conKind, Action onNoti);
    // Removes the callback, and the kind once its list is empty. A kind or callback that was never
    // registered logs kNeverRegistered and changes nothing. Callbacks made from the same object and
    // member function are the same callback.
    static void UnRegister(const std::string& conKind, const Action& onNoti);

    // Tells each listener of the kind, in the order registered.
    void ChangeCondition(NotiConKind kind, bool isOn, bool isTarget, const std::string& target,
                         int32_t targetId);
    static NotiInfo MakeNotiInfo(NotiConKind kind, bool isOn, bool isTarget, const std::string& targetId,
                                 int32_t targetIdx);

    // Re-evaluates one kind and tells its listeners; an unknown value logs kWrongKind.
    void CheckNotiCondition(NotiConKind kind);
    // The daily free product and the research tutorial (the lobby's refresh and new unlocks).
    void CheckAllNotiConditions();
    // One targeted "on" message per daily product that is free and still buyable, then an
    // untargeted summary that is on when there was any. Looking draws a new day's products first
    // when one is due. A product already taken sends nothing for itself, so these messages turn
    // a product's dot on but never off.
    void CheckShopDailyFreeItem();
    void CheckGetNewPacakgeOnShop() {}
    // On (untargeted) while the tutorial "research" / "pvp" has not been played.
    void CheckPlayedTutorialResearch();
    void CheckPlayedTutorialPvp();

    // Some star-pass row needs no more stars than the player holds and has not been taken.
    bool HasReceivableStarReward() const;
    // Some chapter's complete reward can be taken.
    bool HasReceivableAllStarReward() const;
    // Not yet taken, and the chapter's stages hold 3 stars each.
    bool HasReceivableAllStarReward(const std::string& chapterId) const;
    // Boards remain and some quest step can be taken.
    bool HasReceivableDailyQuest() const;
    // The current board is full and not yet taken.
    bool HasReceivableDailyQuestStepReward() const;

    void OnAwake() override { isHub_ = true; }
    // The table goes with the hub: a new run's hub starts without one until its Init.
    void OnDestroy() override;

private:
    using Listeners = engine::Event<NotiInfo>;
    // Lists are shared so that a listener unsubscribing during a send cannot free the list being sent.
    using Table = engine::Dictionary<std::string, std::shared_ptr<Listeners>>;

    void CheckTutorial(NotiConKind kind, const char* tutorialId);

    // The hub's listeners of this run; empty while no hub is up.
    struct State {
        std::optional<Table> actions;
    };
    static State& S() { return RunState<State>(); }
    bool isHub_ = false;  // this is the registered instance, not a duplicate
};
