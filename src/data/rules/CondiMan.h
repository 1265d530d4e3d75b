// CondiMan: the condition bus. Everything the player does that a rule may care about is reported
// here; the bus adds it to the saved progress and tells the rules that wait for conditions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/rules/CondiKey.h"
#include "data/rules/ConditionKind.h"
#include "data/save/AssetKind.h"
#include "foundation/SingletonMono.h"

class CondiMan : public SingletonMono<CondiMan> {
public:
    // The one entry for senders: the key of (kind's member name, eventNo, target) gains count.
    void BroadCast(ConditionKind kind, int32_t eventNo, const std::optional<std::string>& target,
                   int32_t count);
    // The same with a named event number (ConditionKindStage::win, ConditionKindMerge::mergeLv3, ...).
    void BroadCast(ConditionKind kind, ConditionEvent auto eventNo, const std::optional<std::string>& target,
                   int32_t count) {
        BroadCast(kind, EventNo(eventNo), target, count);
    }
    // The fan-out, in this order: the saved progress, the battle's perks (only while a stage
    // plays), the unlocks, the daily quests. A value below 1 is refused with a warning: taken as
    // unsigned it would add nearly 2^64 and open every unlock on the key.
    void BroadCastCondi(const CondiKey& key, int32_t value);
    // The stored count of the key in the live save; 0 when there is none or no save is open.
    static uint64_t GetValueFromUserData(ConditionKind kind, int32_t eventNo,
                                         const std::optional<std::string>& target = std::nullopt);
    static uint64_t GetValueFromUserData(ConditionKind kind, ConditionEvent auto eventNo,
                                         const std::optional<std::string>& target = std::nullopt) {
        return GetValueFromUserData(kind, EventNo(eventNo), target);
    }

    // A gain (eventNo 0) or spend (eventNo 1) of gold, diamond, key or star; other assets are not
    // counted and wake nobody.
    void AddAsset(UserData::AssetKind kind, int32_t amount);
    void SubAsset(UserData::AssetKind kind, int32_t amount);

    // Starts the unlock manager, then the daily quests (once, at boot).
    void Init();
    void Fin();

private:
    void SendAsset(UserData::AssetKind kind, int32_t eventNo, int32_t amount);
    // Step 2: the battle's perks (BattlePerkListener), while the scene has a user-skill manager and
    // a playing stage.
    static void NotifyBattlePerks(const CondiKey& key, uint64_t value);
    // Steps 3 and 4: the unlock manager reads the total step 1 stored, then the daily quests
    // count the reported value.
    static void NotifyUnlocks(const CondiKey& key, uint64_t value);
    static void NotifyQuests(const CondiKey& key, uint64_t value);
};
