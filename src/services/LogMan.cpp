// LogMan: the dispatch of one event (row, default parameters, SDK parameters, name, wrappers),
// the named senders, and the port's default.
#include "services/LogMan.h"

#include <cmath>
#include <memory>

#include "data/save/UserDataMan.h"
#include "data/tables/GlobalData.h"
#include "data/tables/LogEvent.h"
#include "data/tables/Stage.h"
#include "foundation/LogEx.h"
#include "foundation/Port.h"
#include "foundation/Util.h"
#include "platform/EventParameter.h"
#include "services/sdk/AnalyticsSdkManager.h"
#include "services/sdk/AttributionSdkManager.h"
#include "services/sdk/SocialSdkManager.h"

namespace {

// Turns game events into calls on the analytics, social and attribution wrappers. The named
// senders build an event with its parameters and pass it to Dispatch, and events from the data
// layer arrive there through LogManDispatch and Send. Dispatch looks up the event's row, puts the
// player's totals in front if the row asks for them, converts the parameters and sends. Dispatch
// is virtual, so a replacement or the default in the port decides what happens to an event.
constexpr size_t kDefaultCount = static_cast<size_t>(LogParameterDefault::MAX);

// The data layer's events reach whatever LogMan stands in the port now (a test's recorder too).
class LogManDispatch final : public LogDispatch {
public:
    void Send(LogData& logData) override { LogMan::Send(&logData); }
    void SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                          const std::string& targetId) override {
        LogMan::In().SendConsumeAsset(kind, amount, contents, targetId);
    }
};

// Chapter number × 100 + stage number of the best first clear; 0 when there is none.
int64_t BestStage(const UserData::PlayInfo* playInfo, ChapterDiffKind difficulty) {
    // No play data, no clear and a stage without a row all give the same 0.
    if (playInfo == nullptr) return 0;
    const std::string stageId = playInfo->GetBestStage(difficulty);
    if (stageId.empty()) return 0;
    const Tables::Stage::Data* row = Tables::Stage::Get(stageId);
    if (row == nullptr) return 0;
    // Chapter 3, stage 7 gives 307. The cast comes before the multiplication so that it is done in
    // 64 bits.
    return static_cast<int64_t>(row->chapterNo) * 100 + row->stageNo;
}

// Caps a total that does not fit a signed 64-bit number. A plain cast of such a value would turn
// it negative.
int64_t SignedTotal(uint64_t value) {
    return value > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(value);
}

}  // namespace

LogMan& LogMan::In() {
    return Port<LogMan>::In();
}

void LogMan::Set(LogMan* other) {
    // Not owned: the one who sets it keeps it (a test's recorder lives in its fixture).
    Port<LogMan>::Install(other != nullptr ? std::shared_ptr<LogMan>(other, [](LogMan*) {}) : nullptr);
}

// Two ports are filled: one holds the dispatcher, the other gives the data layer its way in. The
// second looks up the first on each event, so a later Set also takes effect for the data layer.
void LogMan::InstallDispatcher() {
    Port<LogMan>::Install(std::make_shared<LogMan>());
    Port<LogDispatch>::Install(std::make_shared<LogManDispatch>());
}

// Fills the slots with integer zeros. An event does not depend on this, since
// RenewDefaultParameters creates every slot anew before the totals are sent.
void LogMan::Init() {
    for (LogParameterPtr& slot : defaultParameters_)
        slot.reset();
    for (size_t i = 0; i < kDefaultCount; ++i)
        defaultParameters_[i] = LogParameterEx::Create(static_cast<LogParameterDefault>(i), int64_t{0});
}

void LogMan::Send(LogData* logData) {
    if (logData == nullptr) return;
    In().Dispatch(*logData);
}

// Reads the totals from the save at the moment of the event, so they are current. Missing play or
// user data gives zeros, not a shorter list.
void LogMan::RenewDefaultParameters() {
    const UserData::PlayInfo* playInfo = UserDataMan::data().playInfo();
    const UserData::UserInfo* userInfo = UserDataMan::data().userInfo();
    auto total = [playInfo](UserData::AssetKind kind) {
        return playInfo != nullptr ? SignedTotal(playInfo->GetAssetInfo(kind, 0)) : 0;
    };
    // The position is the meaning: entry i is stored under LogParameterDefault value i, so this
    // order must follow the enum. A missing entry would compile and leave a zero at the end, while
    // an extra one would not compile.
    const int64_t values[kDefaultCount] = {
        BestStage(playInfo, ChapterDiffKind::normal),
        BestStage(playInfo, ChapterDiffKind::hard),
        total(UserData::AssetKind::gold),
        total(UserData::AssetKind::diamond),
        total(UserData::AssetKind::key),
        total(UserData::AssetKind::star),
        playInfo != nullptr ? SignedTotal(playInfo->GetTotalPlayTime()) : 0,
        playInfo != nullptr ? SignedTotal(playInfo->GetPaymentInfo(0)) : 0,
        playInfo != nullptr ? SignedTotal(playInfo->GetPaymentInfo(1)) : 0,
        playInfo != nullptr ? SignedTotal(playInfo->GetAdWatchTotal()) : 0,
        userInfo != nullptr ? userInfo->lv : 0,
    };
    for (size_t i = 0; i < kDefaultCount; ++i)
        defaultParameters_[i] = LogParameterEx::Create(static_cast<LogParameterDefault>(i), values[i]);
}

void LogMan::Dispatch(LogData& logData) {
    const Tables::LogEventData* row = logData.tblData();
    // An unknown key is logged and dropped. This return comes before the totals are inserted, so
    // there is nothing to take out again.
    if (row == nullptr) {
        LogEx::E(Log::EventLog, "Wrong Log Key " + logData.key);
        return;
    }
    // This is a reference to the event's own list, so the totals inserted below are seen by the
    // loop that follows.
    std::vector<LogParameterPtr>& list = logData.GetParametorList();
    if (row->isDefaultParam) {
        RenewDefaultParameters();
        // The totals must go to the very front, because the end of this method removes the first
        // kDefaultCount entries.
        logData.InsertParametor(
            0, std::vector<LogParameterPtr>(defaultParameters_.begin(), defaultParameters_.end()));
    }

    // A parameter without its row has no name to send under: it is left out, the event still goes.
    std::vector<platform::EventParameter> sdkParameters;
    sdkParameters.reserve(list.size());
    for (const LogParameterPtr& parameter : list) {
        if (parameter == nullptr) continue;
        std::string name = parameter->Name();
        if (name.empty()) {
            LogEx::E(Log::EventLog, "the parameter {0} of {1} has no name and is left out", parameter->Key(),
                     logData.key);
            continue;
        }
        // Picks the SDK type from the stored value: a string becomes Text, a double becomes
        // Double, and whatever else the variant holds goes to Integer. A new value type would land
        // in that last branch unless it gets its own.
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    sdkParameters.push_back(platform::EventParameter::Text(std::move(name), value));
                } else if constexpr (std::is_same_v<V, double>) {
                    sdkParameters.push_back(platform::EventParameter::Double(std::move(name), value));
                } else {
                    sdkParameters.push_back(platform::EventParameter::Integer(std::move(name), value));
                }
            },
            parameter->AnyValue());
    }

    const std::string name = logData.GetLogName();
    // Test mode keeps events from all three wrappers, but the row lookup and the conversion above
    // still run, so their errors are logged there too.
    if (!GlobalData::TestMode()) {
        if (AnalyticsSdkManager::IsValid()) {
            LogEx::I(Log::EventLog, "analytics event {0} ({1} parameters)", name, sdkParameters.size());
            // An event without parameters goes through the overload that takes just the name.
            if (!sdkParameters.empty()) {
                AnalyticsSdkManager::In()->SendEvent(name, sdkParameters);
            } else {
                AnalyticsSdkManager::In()->SendEvent(name);
            }
        }
        if (SocialSdkManager::IsValid()) {
            LogEx::I(Log::EventLog, "social event {0}", name);
            // The social and attribution wrappers get the name alone; the parameters go to
            // analytics only.
            SocialSdkManager::In()->SendEvent(name);
        }
        if (AttributionSdkManager::IsValid()) {
            LogEx::I(Log::EventLog, "attribution event {0}", name);
            AttributionSdkManager::In()->SendEvent(name);
        }
    }
    // The defaults are the slots' own: the event lets go of them with its list.
    if (row->isDefaultParam)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(kDefaultCount));
}

// Dispatches on this instance, not through In(). The event is disposed as soon as Dispatch
// returns, so an override has to copy what it wants to keep.
void LogMan::SendWith(LogEvent event, std::initializer_list<LogParameterPtr> params, std::string subName) {
    std::shared_ptr<LogData> data = LogDataEx::Create(event, std::move(subName));
    data->AddParametor(params);
    Dispatch(*data);
    data->Dispose();
}

void LogMan::SendStageResult(const std::string& stageId, int32_t /*waveNo*/, int32_t winState, int32_t star) {
    SendWith(LogEvent::Stage_Play_Detail, {LogParameterEx::Create(LogParameterSpecial::StageId, stageId),
                                           LogParameterEx::Create(LogParameterSpecial::StageResult, winState),
                                           LogParameterEx::Create(LogParameterSpecial::StarCount, star)});
}

// Level 10 sends both events, level 11 only the detail one. The detail event is given no level
// here; it carries one only if its row asks for the player's totals, which include it.
void LogMan::SendUserLvAchieve(int32_t lv) {
    if (lv <= 10) SendWith(LogEvent::UserLv_Achieve, {}, std::to_string(lv));
    SendWith(LogEvent::UserLv_Achieve_Detail, {});
}

void LogMan::SendConsumeAsset(UserData::AssetKind kind, int32_t amount, const std::string& contents,
                              const std::string& targetId) {
    // There is no initial value, so each case that goes on to the send must set it. The default
    // case returns first.
    LogEvent event;
    switch (kind) {
        case UserData::AssetKind::key:
            event = LogEvent::Use_Key_Detail;
            break;
        case UserData::AssetKind::diamond:
            event = LogEvent::Use_Diamond_Detail;
            break;
        case UserData::AssetKind::gold:
            event = LogEvent::Use_Gold_Detail;
            break;
        default:
            return;
    }
    SendWith(event, {LogParameterEx::Create(LogParameterSpecial::ConsumeContents, contents),
                     LogParameterEx::Create(LogParameterSpecial::ConsumeAmount, amount),
                     LogParameterEx::Create(LogParameterSpecial::GetTarget, targetId)});
}

// The result and role go out as the numbers given, without a range check.
void LogMan::SendPvpResult(const std::string& league, int32_t result, int32_t role) {
    SendWith(LogEvent::Pvp_Play, {LogParameterEx::Create(LogParameterSpecial::PvpLeague, league),
                                  LogParameterEx::Create(LogParameterSpecial::PvpResult, result),
                                  LogParameterEx::Create(LogParameterSpecial::PvpRole, role)});
}

// The league sent is the one held before the change, with the direction beside it.
void LogMan::SendPvpGradeChange(const std::string& beforeLeague, int32_t changeState) {
    SendWith(LogEvent::Pvp_ChangeRank,
             {LogParameterEx::Create(LogParameterSpecial::PvpLeague, beforeLeague),
              LogParameterEx::Create(LogParameterSpecial::PvpChangeRank, changeState)});
}

void LogMan::SendLogPurchaseIAPFail() {
    // The list is empty, so the event carries parameters only if its row asks for the totals.
    SendWith(LogEvent::Purchase_IAP_FAIL, {});
}

// Prints each parameter's Key() and not the Name() used for the SDKs, so a parameter without a
// name still appears. Null entries are skipped.
std::string LogMan::_SendLocal(const std::string& eventName,
                               const std::vector<LogParameterPtr>& parameterList) {
    const std::string rule(19, '=');
    StringBuilder text = Util::GetStringBuilder();
    text.Append(rule, "\n", eventName, "\n", rule, "\n");
    for (const LogParameterPtr& parameter : parameterList) {
        if (parameter == nullptr) continue;
        std::visit([&](const auto& value) { text.Append(parameter->Key(), " : ", value, "\n"); },
                   parameter->AnyValue());
    }
    return text.ToString();
}

// The named senders inherited from LogMan end here as well, since they go through the virtual
// Dispatch. No row is looked up, so even an unknown key is logged as not sent.
void LogMan::Default::Dispatch(LogData& logData) {
    LogEx::W(Log::EventLog, "LogMan: the analytics dispatcher is not installed in this run: {0} ({1}) not sent", logData.key,
             logData.subName);
}
