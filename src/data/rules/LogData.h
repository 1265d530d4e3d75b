// The game's analytics events as callers name them: the event and parameter enumerations, the
// typed parameters, the pooled LogData, its helpers LogDataEx and LogParameterEx, and the port
// LogDispatch through which an event reaches the dispatcher of the services layer (LogMan).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "data/save/AssetKind.h"
#include "engine/text/EnumNames.h"

namespace Tables {
struct LogEventData;
struct LogParameterData;
}  // namespace Tables

// A member's name is the key of its Tables::LogEvent row.
enum class LogEvent : int32_t {
    Stage_Play_Detail = 0,
    UserLv_Achieve = 1,
    UserLv_Achieve_Detail = 2,
    Tutorial_Complete = 3,
    AD_Watch_RV = 4,
    AD_Watch_RV_SUM = 5,
    AD_Impression = 6,
    Use_Gold_Detail = 7,
    Use_Key_Detail = 8,
    Use_Diamond_Detail = 9,
    BuyCardBox = 10,
    BuyDeckPage = 11,
    BuyEnergy = 12,
    BuyDailyShopRefresh = 13,
    BuyDailyShop_Detail = 14,
    Purchase_IAP = 15,
    Pvp_Play = 16,
    Pvp_ChangeRank = 17,
    Purchase_IAP_FAIL = 18,
};
DEEPVAULT_ENUM_NAMES(LogEvent, Stage_Play_Detail, UserLv_Achieve, UserLv_Achieve_Detail, Tutorial_Complete,
                     AD_Watch_RV, AD_Watch_RV_SUM, AD_Impression, Use_Gold_Detail, Use_Key_Detail,
                     Use_Diamond_Detail, BuyCardBox, BuyDeckPage, BuyEnergy, BuyDailyShopRefresh,
                     BuyDailyShop_Detail, Purchase_IAP, Pvp_Play, Pvp_ChangeRank, Purchase_IAP_FAIL)

// The event-specific parameters; a member's name is the key of its Tables::LogParameter row.
enum class LogParameterSpecial : int32_t {
    StageId = 0,
    StageResult = 1,
    WaveNo = 2,
    StarCount = 3,
    StarRewardIndex = 4,
    Trophy = 5,
    CardLevel = 6,
    ConsumeContents = 7,
    ConsumeAmount = 8,
    GetTarget = 9,
    Product = 10,
    AssetKind = 11,
    PvpLeague = 12,
    PvpResult = 13,
    PvpRole = 14,
    PvpChangeRank = 15,
    ResearchCount = 16,
};
DEEPVAULT_ENUM_NAMES(LogParameterSpecial, StageId, StageResult, WaveNo, StarCount, StarRewardIndex, Trophy,
                     CardLevel, ConsumeContents, ConsumeAmount, GetTarget, Product, AssetKind, PvpLeague,
                     PvpResult, PvpRole, PvpChangeRank, ResearchCount)

// The player's totals sent in front of the events whose row asks for them, in this order; MAX is
// their count and is never sent.
enum class LogParameterDefault : int32_t {
    BestStageNormal = 0,
    BestStageHard = 1,
    TotalGold = 2,
    TotalDiamond = 3,
    TotalKey = 4,
    TotalStar = 5,
    TotalPlayTime = 6,
    TotalPurchaseCount = 7,
    TotalPayCash = 8,
    TotalAdWatch = 9,
    UserLv = 10,
    MAX = 11,
};
DEEPVAULT_ENUM_NAMES(LogParameterDefault, BestStageNormal, BestStageHard, TotalGold, TotalDiamond, TotalKey,
                     TotalStar, TotalPlayTime, TotalPurchaseCount, TotalPayCash, TotalAdWatch, UserLv, MAX)

// One parameter: its key (a member name of either parameter enumeration) and a text, 64-bit or
// double value.
class ILogParameter {
public:
    using Value = std::variant<std::string, int64_t, double>;

    virtual ~ILogParameter() = default;
    virtual const std::string& Key() const = 0;
    virtual Value AnyValue() const = 0;
    // The Tables::LogParameter row of the key; null (after "Wrong Id") when it is missing.
    const Tables::LogParameterData* tblData() const;
    // The name the SDKs receive (the row's name); empty when the row is missing.
    std::string Name() const;
};

template <class T>
class LogParameter final : public ILogParameter {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, int64_t> || std::is_same_v<T, double>);

public:
    LogParameter(std::string key_, T value_) : key(std::move(key_)), value(std::move(value_)) {}
    const std::string& Key() const override { return key; }
    Value AnyValue() const override { return value; }
    const T& GetValue() const { return value; }

    std::string key;
    T value;
};

using LogParameterPtr = std::shared_ptr<ILogParameter>;

// One event on its way to the dispatcher. Instances come from a pool of the run (one made up
// front, room for five queued; an empty pool makes a new one).
class LogData : public std::enable_shared_from_this<LogData> {
public:
    static std::shared_ptr<LogData> Create(std::string key, std::string subName = {});
    // Puts an instance back into the pool (Dispose does it only once).
    static void Remove(std::shared_ptr<LogData> logData);
    // Instances waiting in the pool (tests).
    static int32_t Pooled();

    LogData& SetParameter(std::initializer_list<LogParameterPtr> params);
    LogData& AddParametor(std::initializer_list<LogParameterPtr> params);
    LogData& InsertParametor(size_t index, const std::vector<LogParameterPtr>& params);
    std::vector<LogParameterPtr>& GetParametorList();

    // The event name the SDKs receive: the row's logName with "{0}" replaced by the sub-name. A
    // missing sub-name for a "{0}" name is an error and empties the placeholder; a sub-name for a
    // name without it is dropped. Empty when the row is missing.
    std::string GetLogName() const;
    const std::string& Key() const { return key; }
    const std::string& SubName() const { return subName; }
    // The Tables::LogEvent row of the key; null (after "Wrong Id") when it is missing.
    const Tables::LogEventData* tblData() const;

    void Dispose();

    std::string key;
    std::unique_ptr<std::vector<LogParameterPtr>> parameters;  // made on first need
    std::string subName;
    bool isDispose = false;
};

namespace LogParameterEx {

LogParameterPtr Create(LogParameterSpecial key, std::string value);
LogParameterPtr Create(LogParameterSpecial key, int32_t value);
LogParameterPtr Create(LogParameterSpecial key, int64_t value);
LogParameterPtr Create(LogParameterSpecial key, float value);
LogParameterPtr Create(LogParameterSpecial key, double value);
LogParameterPtr Create(LogParameterDefault key, std::string value);
LogParameterPtr Create(LogParameterDefault key, int32_t value);
LogParameterPtr Create(LogParameterDefault key, int64_t value);
LogParameterPtr Create(LogParameterDefault key, float value);
LogParameterPtr Create(LogParameterDefault key, double value);

}  // namespace LogParameterEx

// Where events go: the services layer installs the dispatcher; until then the default logs each
// event as not sent.
class LogDispatch {
public:
    class Default;
    virtual ~LogDispatch() = default;
    virtual void Send(LogData& logData) = 0;
    // The spending events of gold, key and diamond (every other asset sends nothing).
    virtual void SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                                  const std::string& targetId) = 0;
};

class LogDispatch::Default final : public LogDispatch {
public:
    void Send(LogData& logData) override;
    void SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                          const std::string& targetId) override;
};

namespace LogDataEx {

std::shared_ptr<LogData> Create(LogEvent event, std::string subName = {});
// Creates the event and hands it to the dispatcher; the instance goes back to its pool after.
void Send(LogEvent event, std::string subName = {});
void Send(LogData& logData);
// The events the game sends with a sub-name (their logName must hold "{0}").
bool TakesSubName(LogEvent event);

}  // namespace LogDataEx
